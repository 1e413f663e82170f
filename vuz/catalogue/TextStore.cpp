#include "vuz/catalogue/TextStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>

namespace vuz {

namespace {

constexpr size_t kSmallestChunk = 1024;
constexpr size_t kLargestChunk = 64 * 1024;

}  // namespace

std::ostream& operator<<(std::ostream& out, const RecordText& text) {
    return out << text.view();
}

void TextStore::AddChunk(size_t size) {
    // Each new chunk is a quarter of what the store holds so far, between kSmallestChunk
    // and kLargestChunk: a small store stays small, and the unused end of the last chunk
    // is never more than a quarter of the rest (chunks that doubled left up to half of a
    // store unused: a scan keeps a store per archive, hundreds of them); a longer text
    // gets a chunk of its own size. A new chunk is aligned for any object.
    const size_t chunk = std::max(size, std::clamp(kept_ / 4, kSmallestChunk, kLargestChunk));
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(chunk));
    free_ = chunks_.back().get();
    freeSize_ = chunk;
    kept_ += chunk;
}

RecordText TextStore::Keep(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (text.empty()) return {};
    const size_t needed = text.size() + 1;
    if (needed > freeSize_) AddChunk(needed);
    char* kept = free_;
    std::memcpy(kept, text.data(), text.size());
    kept[text.size()] = '\0';
    free_ += needed;
    freeSize_ -= needed;
    return RecordText(kept, RecordText::Kept{});
}

RecordTextList TextStore::KeepList(const RecordText* texts, size_t count) {
    if (count == 0) return {};
    const size_t size = count * sizeof(RecordText);
    size_t padding =
        (alignof(RecordText) - reinterpret_cast<uintptr_t>(free_) % alignof(RecordText)) %
        alignof(RecordText);
    if (padding + size > freeSize_) {
        AddChunk(size);
        padding = 0;
    }
    auto* kept = reinterpret_cast<RecordText*>(free_ + padding);
    std::uninitialized_copy_n(texts, count, kept);
    free_ += padding + size;
    freeSize_ -= padding + size;
    return RecordTextList(kept, count);
}

TextStore::Adopted TextStore::Adopt(std::string bytes) {
    kept_ += bytes.size() + 1;
    return Adopted(&adopted_.emplace_front(std::move(bytes)));
}

RecordText TextStore::Adopted::TextAt(size_t offset) const {
    // A std::string is followed by a zero byte, so the last text ends even without one.
    if (offset >= bytes_->size()) return {};
    return RecordText(bytes_->c_str() + offset, RecordText::Kept{});
}

}  // namespace vuz
