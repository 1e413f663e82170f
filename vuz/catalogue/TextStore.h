#pragma once

#include <cstddef>
#include <forward_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The texts of the catalogue's records. A scan makes tens of thousands of records with a
// dozen short texts each; a text that owned its bytes would cost each record hundreds of
// bytes and an allocation per text. Instead every text is one pointer into bytes kept by
// a TextStore, which the records keep alive.
namespace vuz {

class TextStore;

// A text of a catalogue record: a pointer to zero-terminated bytes kept by a TextStore,
// or a string literal. A text holds no zero byte (it ends at the first one); an unset
// text is empty. Texts compare by their bytes.
class RecordText {
public:
    constexpr RecordText() = default;
    // A string literal, which lives as long as the program. Any other text is kept by a
    // TextStore first (TextStore::Keep), so a record never points at a temporary.
    template <size_t N>
    consteval RecordText(const char (&literal)[N]) : text_(literal) {}  // NOLINT: implicit

    std::string_view view() const { return text_ ? std::string_view(text_) : std::string_view(); }
    // The zero-terminated bytes, for copying a text without measuring it first.
    const char* c_str() const { return text_ ? text_ : ""; }
    operator std::string_view() const { return view(); }  // NOLINT: implicit on purpose
    std::string str() const { return std::string(view()); }
    bool empty() const { return text_ == nullptr || *text_ == '\0'; }
    size_t size() const { return view().size(); }

    // Also compares with another RecordText, a std::string or a literal (one operator, so
    // a literal, which converts both ways, is never ambiguous).
    friend bool operator==(const RecordText& a, std::string_view b) { return a.view() == b; }

private:
    friend class TextStore;
    struct Kept {};  // a tag, so a literal never picks this constructor over the one above
    RecordText(const char* kept, Kept) : text_(kept) {}

    const char* text_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const RecordText& text);

// Joins a text to a record text, as for std::string.
inline std::string operator+(std::string left, const RecordText& right) {
    return left.append(right.view());
}
inline std::string operator+(const RecordText& left, std::string_view right) {
    return std::string(left.view()).append(right);
}

// A list of record texts kept by a TextStore: a pointer to the first and a count, so a
// record holding a few names (a unit's weapons) costs no allocation of its own. Empty until
// set from TextStore::KeepList.
class RecordTextList {
public:
    RecordTextList() = default;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const RecordText& operator[](size_t i) const { return items_[i]; }
    const RecordText* begin() const { return items_; }
    const RecordText* end() const { return items_ + count_; }

private:
    friend class TextStore;
    RecordTextList(const RecordText* items, size_t count) : items_(items), count_(count) {}

    const RecordText* items_ = nullptr;
    size_t count_ = 0;
};

// Bytes kept for record texts, never moved or freed before the store. Texts are copied
// end to end into chunks of growing size, so keeping one costs no allocation of its own;
// a file read whole (a fast-load list) can be taken over as it is and its texts handed out
// in place.
class TextStore {
public:
    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // A copy of `text` up to its first zero byte.
    RecordText Keep(std::string_view text);
    // A copy of `count` texts (themselves kept already) as one list; empty for none.
    RecordTextList KeepList(const RecordText* texts, size_t count);

    // Bytes taken over whole; texts are handed out from them by offset.
    class Adopted {
    public:
        std::string_view bytes() const { return *bytes_; }
        // The text from `offset` up to the next zero byte or the end of the bytes; empty
        // at or past the end.
        RecordText TextAt(size_t offset) const;

    private:
        friend class TextStore;
        explicit Adopted(const std::string* bytes) : bytes_(bytes) {}
        const std::string* bytes_;
    };
    Adopted Adopt(std::string bytes);

    // Bytes held, for measuring.
    size_t BytesKept() const { return kept_; }

private:
    // Starts a new chunk with room for at least `size` bytes.
    void AddChunk(size_t size);

    std::vector<std::unique_ptr<char[]>> chunks_;
    char* free_ = nullptr;  // the unused end of the last chunk
    size_t freeSize_ = 0;
    std::forward_list<std::string> adopted_;  // a list never moves what it holds
    size_t kept_ = 0;
};

}  // namespace vuz
