#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text of one INI file as lines, with an index of its sections and keys, edited in
// place so that every line not edited keeps its bytes.
//
// Reading rules:
//  - A line ends at CR LF, at a lone CR or at a lone LF; the last line may have no end.
//  - A line whose first character other than blanks and tabs is "[" and that holds a "]"
//    opens the section named by the text between them, blanks and tabs around it
//    dropped; the rest of the line is ignored ("[UNITINFO] // unit" opens UNITINFO).
//    It does so wherever it stands: a bracketed block nested in braces is a section of
//    its own, and the lines after its closing brace stay in it.
//  - Any other line holding "=" is a key line: the key is the text before the first "=",
//    the value the text after it, blanks and tabs dropped at both ends of each, nothing
//    else changed ("\tname = Knight;" holds the key name with the value "Knight;").
//    Lines without "=" ("{", "}", comments), lines with nothing before the "=", and key
//    lines above the first section or under "[]" (a header without a name) belong to no
//    key. There is no comment syntax: "; x=1" is the key "; x".
//  - Section and key names match without regard to case (Windows-1252 letters).
//  - All blocks of one section name form one section, in file order; when a key occurs
//    more than once in it, its first line holds the value.
//  - A UTF-8 byte-order mark at the start of the file is passed over (and kept).
//
// Editing rules:
//  - Changing a value rewrites only the key's (first) line: its text up to the "=" and
//    the blanks after it stay, the new value follows; the line keeps its line end.
//  - A new key goes on a new line "key=value" after the last key line of the last block
//    of its section, or after that block's header when the block has no key lines; so
//    it stays inside the braces of a unit file and before the blank lines that
//    separate sections.
//  - A new section goes at the end of the file as "[name]" followed by its key.
//  - New lines end with CR LF; so does a last line without a line end once something is
//    added after it. Every other line keeps its bytes and its own line end.
namespace ini::detail {

class IniDocument {
public:
    // Larger files are no INI files: a profile store of thousands of sections is about a
    // megabyte. The limit keeps a junk file from taking gigabytes for its lines.
    static constexpr size_t kMaxFileSize = size_t{16} << 20;

    // Replaces the content with the bytes of a file; false, leaving the document empty,
    // when they are more than kMaxFileSize.
    bool load(std::string bytes);
    // An empty document (a file that does not exist).
    void clear();

    // Bytes of the document. Equal to what was loaded, or written by compact(), as long
    // as nothing was edited since.
    const std::string& bytes() const { return text_; }
    bool edited() const { return edited_; }

    // The value of a key; empty when the section or key is missing.
    std::string value(std::string_view section, std::string_view key) const;

    // Sets a key's value, creating the key and its section as needed. The names and the
    // value must have passed CheckNames. False when the document already held exactly
    // this line, so nothing changed.
    bool set(std::string_view section, std::string_view key, std::string_view value);

    // Builds the bytes of the whole document into bytes(), dropping the text of
    // replaced lines.
    void compact();

    // Why a section name, key name or value cannot be stored so that it reads back the
    // same; empty when it can.
    static std::string CheckNames(std::string_view section, std::string_view key,
                                  std::string_view value);

private:
    enum class LineEnd : std::uint8_t { None, Lf, Cr, CrLf };
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    struct Line {
        size_t offset = 0;  // into text_
        std::uint32_t length = 0;
        std::uint32_t next = kNone;  // the line that follows in the file
        LineEnd end = LineEnd::None;
    };
    // All blocks of one name. The name is a part of the first block's header line, which
    // is never edited.
    struct Section {
        std::uint32_t header = 0;
        std::uint32_t nameStart = 0;
        std::uint32_t nameLength = 0;
        std::uint32_t end = 0;  // the line after which a new key goes
    };
    // Open-addressing hash tables that hold no names: a slot names a section or a key
    // line, whose name is checked against the text on a hash match. This keeps loading
    // a store of thousands of sections down to a few allocations.
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t item = kNone;     // section index, or key line
        std::uint32_t section = kNone;  // for keys: the key's section
    };

    std::string_view lineText(std::uint32_t line) const {
        return {text_.data() + lines_[line].offset, lines_[line].length};
    }
    std::string_view sectionName(std::uint32_t section) const;
    std::string_view keyName(std::uint32_t line) const;
    std::uint32_t findSection(std::string_view name, std::uint64_t hash) const;
    std::uint32_t findKey(std::uint32_t section, std::string_view name, std::uint64_t hash) const;
    // Adds a slot to a table that holds `count` slots, growing it as needed.
    static void Insert(std::vector<Slot>& table, size_t count, const Slot& slot);
    // Empties a table and sizes it for `count` slots.
    static void Size(std::vector<Slot>& table, size_t count);
    std::uint32_t appendLine(std::string_view text, std::uint32_t after);

    std::string text_;
    // Lines in the order they were made; `next` links them in file order, so a line
    // added in the middle keeps every line number valid.
    std::vector<Line> lines_;
    std::uint32_t first_ = kNone;
    std::uint32_t last_ = kNone;
    bool edited_ = false;
    std::vector<Section> sections_;
    std::vector<Slot> sectionTable_;
    std::vector<Slot> keyTable_;
    size_t keyCount_ = 0;
};

}  // namespace ini::detail
