#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Text.h"

namespace common {

// An ordered list whose positions count from 1. An item may carry a text key, unique
// without regard to case; adding under a key already present fails and adds nothing.
//
// Keys are found through an open-addressing table of positions hashed on the case-folded
// key, so a catalogue with tens of thousands of keyed records adds and finds each in
// constant time without an allocation per key beyond the key itself.
template <typename T>
class KeyedList {
public:
    // Appends an item without a key. Always succeeds.
    void Add(T item) {
        items_.push_back(std::move(item));
        keys_.emplace_back();
        keyed_.push_back(false);
    }

    // Appends an item under `key`; false (and nothing added) when the key is present.
    bool Add(T item, std::string_view key) {
        if (2 * (keyCount_ + 1) > slots_.size()) Grow();
        const uint64_t hash = FoldedHash(key);
        size_t slot = SlotFor(key, hash);
        if (slots_[slot] != 0) return false;
        slots_[slot] = static_cast<uint32_t>(items_.size() + 1);
        items_.push_back(std::move(item));
        keys_.emplace_back(key);
        keyed_.push_back(true);
        ++keyCount_;
        return true;
    }

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    // The item at a 1-based position; the position must be valid.
    T& Item(size_t position) { return items_.at(position - 1); }
    const T& Item(size_t position) const { return items_.at(position - 1); }
    // The key the item at a 1-based position was added under (empty when none).
    const std::string& KeyAt(size_t position) const { return keys_.at(position - 1); }

    bool Contains(std::string_view key) const { return PositionOf(key) != 0; }
    // 1-based position of the item under `key`, 0 when there is none.
    size_t PositionOf(std::string_view key) const {
        if (slots_.empty()) return 0;
        return slots_[SlotFor(key, FoldedHash(key))];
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
        keyed_.clear();
        slots_.clear();
        keyCount_ = 0;
    }

private:
    // FNV-1a over the case-folded bytes.
    static uint64_t FoldedHash(std::string_view key) {
        uint64_t hash = 14695981039346656037ull;
        for (char c : key) {
            hash ^= static_cast<unsigned char>(LowerChar(c));
            hash *= 1099511628211ull;
        }
        return hash;
    }

    // The slot holding `key`, or the empty slot where it would go. Needs a free slot.
    size_t SlotFor(std::string_view key, uint64_t hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
            const uint32_t position = slots_[slot];
            if (position == 0 || EqualsNoCase(keys_[position - 1], key)) return slot;
        }
    }

    void Grow() {
        slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, 0);
        const size_t mask = slots_.size() - 1;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!keyed_[i]) continue;
            size_t slot = static_cast<size_t>(FoldedHash(keys_[i])) & mask;
            while (slots_[slot] != 0) slot = (slot + 1) & mask;
            slots_[slot] = static_cast<uint32_t>(i + 1);
        }
    }

    std::vector<T> items_;
    std::vector<std::string> keys_;
    std::vector<bool> keyed_;        // whether the item at that index has a key
    std::vector<uint32_t> slots_;    // 1-based positions of keyed items, 0 = empty
    size_t keyCount_ = 0;
};

}  // namespace common
