#include "vuz/catalogue/TextStore.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace vuz {

namespace {

constexpr size_t kSmallestChunk = 1024;
constexpr size_t kLargestChunk = 64 * 1024;

}  // namespace

std::ostream& operator<<(std::ostream& out, const RecordText& text) {
    return out << text.view();
}

RecordText TextStore::Keep(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (text.empty()) return {};
    const size_t needed = text.size() + 1;
    if (needed > freeSize_) {
        // Each new chunk is a quarter of what the store holds so far, between
        // kSmallestChunk and kLargestChunk: a small store stays small, and the unused end
        // of the last chunk is never more than a quarter of the rest (chunks that doubled
        // left up to half of a store unused: a scan keeps a store per archive, hundreds of
        // them); a longer text gets a chunk of its own size.
        const size_t size = std::max(needed, std::clamp(kept_ / 4, kSmallestChunk, kLargestChunk));
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        free_ = chunks_.back().get();
        freeSize_ = size;
        kept_ += size;
    }
    char* kept = free_;
    std::memcpy(kept, text.data(), text.size());
    kept[text.size()] = '\0';
    free_ += needed;
    freeSize_ -= needed;
    return RecordText(kept, RecordText::Kept{});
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
