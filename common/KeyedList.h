#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Text.h"

namespace common {

// An ordered list whose positions count from 1. An item may carry a text key, unique
// without regard to case; adding under a key already present fails and adds nothing.
// Lookups by key go through an index, so large catalogues stay fast.
template <typename T>
class KeyedList {
public:
    // Appends an item without a key. Always succeeds.
    void Add(T item) {
        items_.push_back(std::move(item));
        keys_.emplace_back();
    }

    // Appends an item under `key`; false (and nothing added) when the key is present.
    bool Add(T item, std::string_view key) {
        std::string folded = ToLower(key);
        if (!index_.try_emplace(std::move(folded), items_.size()).second) return false;
        items_.push_back(std::move(item));
        keys_.emplace_back(key);
        return true;
    }

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    // The item at a 1-based position; the position must be valid.
    T& Item(size_t position) { return items_.at(position - 1); }
    const T& Item(size_t position) const { return items_.at(position - 1); }
    // The key the item at a 1-based position was added under (empty when none).
    const std::string& KeyAt(size_t position) const { return keys_.at(position - 1); }

    bool Contains(std::string_view key) const { return index_.contains(ToLower(key)); }
    // 1-based position of the item under `key`, 0 when there is none.
    size_t PositionOf(std::string_view key) const {
        const auto it = index_.find(ToLower(key));
        return it == index_.end() ? 0 : it->second + 1;
    }
    // The item under `key`, or nullptr.
    T* Find(std::string_view key) {
        const size_t pos = PositionOf(key);
        return pos == 0 ? nullptr : &items_[pos - 1];
    }
    const T* Find(std::string_view key) const {
        const size_t pos = PositionOf(key);
        return pos == 0 ? nullptr : &items_[pos - 1];
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Clear() {
        items_.clear();
        keys_.clear();
        index_.clear();
    }

private:
    std::vector<T> items_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace common
