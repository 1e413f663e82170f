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

char* TextStore::Take(size_t size, size_t alignment) {
    const size_t padding = (alignment - reinterpret_cast<uintptr_t>(free_) % alignment) % alignment;
    if (size + padding > freeSize_) {
        // Each new chunk is a quarter of what the store holds so far, between
        // kSmallestChunk and kLargestChunk: a small store stays small, and the unused end
        // of the last chunk is never more than a quarter of the rest (chunks that doubled
        // left up to half of a store unused: a scan keeps a store per archive, hundreds of
        // them); a longer text gets a chunk of its own size. A new chunk is aligned for
        // any object.
        const size_t chunk = std::max(size, std::clamp(kept_ / 4, kSmallestChunk, kLargestChunk));
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(chunk));
        free_ = chunks_.back().get();
        freeSize_ = chunk;
        kept_ += chunk;
    } else {
        free_ += padding;
        freeSize_ -= padding;
    }
    char* taken = free_;
    free_ += size;
    freeSize_ -= size;
    return taken;
}

RecordText TextStore::Keep(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (text.empty()) return {};
    char* kept = Take(text.size() + 1, 1);
    std::memcpy(kept, text.data(), text.size());
    kept[text.size()] = '\0';
    return RecordText(kept, RecordText::Kept{});
}

RecordTextList TextStore::KeepList(const RecordText* texts, size_t count) {
    if (count == 0) return {};
    auto* kept =
        reinterpret_cast<RecordText*>(Take(count * sizeof(RecordText), alignof(RecordText)));
    std::uninitialized_copy_n(texts, count, kept);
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
