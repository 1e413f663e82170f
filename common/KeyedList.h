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
// constant time. The keys themselves are kept end to end in one text, so adding a key
// costs no allocation of its own; each slot of the table keeps the key's hash, so growing
// the table hashes no key again and most probes compare no text.
template <typename T>
class KeyedList {
public:
    // Appends an item without a key. Always succeeds.
    void Add(T item) {
        items_.push_back(std::move(item));
        keyEnds_.push_back(static_cast<uint32_t>(keyText_.size()));
    }

    // Appends an item under `key`; false (and nothing added) when the key is present, or
    // when all keys together would pass 4 GiB (their ends are kept as 32-bit offsets).
    bool Add(T item, std::string_view key) { return Add(std::move(item), key, HashOf(key)); }
    // The same with the key's HashOf already known, for a key added to several lists.
    bool Add(T item, std::string_view key, uint32_t hash) {
        if (key.size() > UINT32_MAX - keyText_.size()) return false;
        if (2 * (keyCount_ + 1) > slots_.size()) Grow();
        const size_t slot = SlotFor(key, hash);
        if (slots_[slot].position != 0) return false;
        items_.push_back(std::move(item));
        keyText_.append(key);
        keyEnds_.push_back(static_cast<uint32_t>(keyText_.size()));
        slots_[slot] = {static_cast<uint32_t>(items_.size()), hash};
        ++keyCount_;
        return true;
    }

    // Makes room for `count` items in all, keyed or not, and `keyBytes` bytes of keys in
    // all, so adding up to that many allocates nothing (without `keyBytes`, only for the
    // key texts).
    void Reserve(size_t count, size_t keyBytes = 0) {
        if (keyBytes > keyText_.capacity()) keyText_.reserve(keyBytes);
        if (count == 0) return;
        items_.reserve(count);
        keyEnds_.reserve(count);
        size_t size = slots_.empty() ? 16 : slots_.size();
        while (2 * count > size) size *= 2;
        if (size > slots_.size()) Rehash(size);
    }

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    // The bytes of all keys together.
    size_t KeyBytes() const { return keyText_.size(); }

    // The item at a 1-based position; the position must be valid.
    T& Item(size_t position) { return items_.at(position - 1); }
    const T& Item(size_t position) const { return items_.at(position - 1); }
    // The key the item at a 1-based position was added under (empty when none). Valid
    // until the next key is added.
    std::string_view KeyAt(size_t position) const {
        const size_t end = keyEnds_.at(position - 1);
        const size_t begin = position == 1 ? 0 : keyEnds_[position - 2];
        return std::string_view(keyText_).substr(begin, end - begin);
    }

    // Starts fetching the part of the table where a key of `hash` is looked for first, so
    // that adding many keys whose hashes are known ahead overlaps the table's memory reads
    // (a table of tens of thousands of keys lies mostly outside the processor's caches).
    // Only a hint: it changes nothing, and a table that grows meanwhile is no harm.
    void Prefetch(uint32_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

    bool Contains(std::string_view key) const { return PositionOf(key) != 0; }
    bool Contains(std::string_view key, uint32_t hash) const {
        return !slots_.empty() && slots_[SlotFor(key, hash)].position != 0;
    }
    // The hash a key is found by (the same in every KeyedList).
    static uint32_t HashOf(std::string_view key) { return FoldedHash(key); }
    // 1-based position of the item under `key`, 0 when there is none.
    size_t PositionOf(std::string_view key) const {
        if (slots_.empty()) return 0;
        return slots_[SlotFor(key, FoldedHash(key))].position;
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
        keyText_.clear();
        keyEnds_.clear();
        slots_.clear();
        keyCount_ = 0;
    }

private:
    struct Slot {
        uint32_t position = 0;  // 1-based position of a keyed item, 0 = empty
        uint32_t hash = 0;      // FoldedHash of that item's key
    };

    // FNV-1a over the case-folded bytes, cut to 32 bits.
    static uint32_t FoldedHash(std::string_view key) {
        uint64_t hash = 14695981039346656037ull;
        for (char c : key) {
            hash ^= static_cast<unsigned char>(LowerChar(c));
            hash *= 1099511628211ull;
        }
        return static_cast<uint32_t>(hash ^ (hash >> 32));
    }

    // The slot holding `key`, or the empty slot where it would go. Needs a free slot.
    size_t SlotFor(std::string_view key, uint32_t hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot& probe = slots_[slot];
            if (probe.position == 0) return slot;
            if (probe.hash == hash && EqualsNoCase(KeyAt(probe.position), key)) return slot;
        }
    }

    // Doubles the table.
    void Grow() { Rehash(slots_.empty() ? 16 : slots_.size() * 2); }

    // Makes the table `size` slots (a power of two, larger than now) and moves every slot
    // by its kept hash.
    void Rehash(size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& moved : old) {
            if (moved.position == 0) continue;
            size_t slot = moved.hash & mask;
            while (slots_[slot].position != 0) slot = (slot + 1) & mask;
            slots_[slot] = moved;
        }
    }

    std::vector<T> items_;
    std::string keyText_;            // the keys of all items, end to end
    std::vector<uint32_t> keyEnds_;  // where each item's key ends in keyText_
    std::vector<Slot> slots_;
    size_t keyCount_ = 0;
};

}  // namespace common
