/*
 * Parses INI bytes into a list of lines plus two open-addressing tables, answers lookups, and
 * edits by appending new text to the end of text_ instead of moving bytes. load splits and
 * classifies the lines, then indexes the first header of each section name and the first line of
 * each key within its section. set either points an existing key line at new text at the tail of
 * text_, or links new lines in after the section's end line. compact then walks the lines in file
 * order to rebuild text_, so bytes() holds the file again. Lookups hash the lower-cased name and
 * confirm a match against the line text, so the tables store no strings.
 */
#include "common/ini/IniDocument.h"

#include <algorithm>
#include <array>

#include "common/Text.h"

namespace ini::detail {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Drops only spaces and tabs, the blanks of the reading rules. CR and LF never occur inside a
// line.
std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// common::LowerChar as a table, so hashing and comparing names stays inline.
const std::array<unsigned char, 256>& LowerTable() {
    // The table is built once, on first use, from common::LowerChar for each of the 256 byte
    // values.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> lower{};
        for (size_t c = 0; c < lower.size(); ++c)
            lower[c] = static_cast<unsigned char>(common::LowerChar(static_cast<char>(c)));
        return lower;
    }();
    return table;
}

bool EqualsLower(std::string_view a, std::string_view b) {
    // The size check comes first, which works because lowering maps each byte to exactly one byte.
    if (a.size() != b.size()) return false;
    const auto& lower = LowerTable();
    for (size_t i = 0; i < a.size(); ++i)
        if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

// FNV-1a of the lower-case name, then a finishing mix so the low bits index a table.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint64_t NameHash(std::string_view name) {
    const auto& lower = LowerTable();
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (char c : name) {
        // Each byte is lowered before it is mixed in, so "Units" and "UNITS" hash alike.
        // findSection and findKey depend on this, because they compare names without regard to
        // case.
        hash ^= lower[static_cast<unsigned char>(c)];
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::uint64_t SectionHash(std::string_view name) {
    return Mix(NameHash(name));
}

std::uint64_t KeyHash(std::uint32_t section, std::string_view name) {
    // Folding in the section index spreads one key name used in many sections over different
    // slots. The +1 keeps section 0 from contributing nothing.
    return Mix(NameHash(name) + 0x9E3779B97F4A7C15ULL * (section + 1ULL));
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// What one line is under the reading rules of IniDocument.h.
struct LineKind {
    enum Kind : std::uint8_t { Nothing, Header, Key };
    Kind kind = Nothing;
    std::string_view name;  // section name or key name, trimmed; a view into the line
};

// A header needs "[" as the first non-blank character and a "]" anywhere after it; otherwise the
// "=" test decides. So "  [ Main ] x=1" is the header Main, "[a=b" is the key "[a", and "=5" is
// nothing.
LineKind Classify(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start < line.size() && line[start] == '[') {
        const size_t close = line.find(']', start + 1);
        if (close != std::string_view::npos)
            return {LineKind::Header, Trim(line.substr(start + 1, close - start - 1))};
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) return {};
    return {LineKind::Key, key};
}

// Where the value of a key line starts: after the first "=" and the blanks that follow.
size_t ValueStart(std::string_view line) {
    // This is only called on key lines, so find never returns npos here.
    size_t pos = line.find('=') + 1;
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos;
}

std::uint32_t ToIndex(size_t n) {
    // Narrows without a check. In load the byte limit keeps line counts and lengths within 32
    // bits.
    return static_cast<std::uint32_t>(n);
}

}  // namespace

void IniDocument::clear() {
    text_.clear();
    lines_.clear();
    // kNone in both first_ and last_ marks an empty line list.
    first_ = last_ = kNone;
    edited_ = false;
    sections_.clear();
    sectionTable_.clear();
    keyTable_.clear();
    keyCount_ = 0;
}

std::string_view IniDocument::sectionName(std::uint32_t section) const {
    const Section& s = sections_[section];
    // The name is sliced from the header line on every call; set never rewrites header lines, so
    // the slice stays where nameStart says.
    return lineText(s.header).substr(s.nameStart, s.nameLength);
}

std::string_view IniDocument::keyName(std::uint32_t line) const {
    const std::string_view text = lineText(line);
    // A rewritten key line keeps its text up to the "=", so its key name reads the same after any
    // number of edits.
    return Trim(text.substr(0, text.find('=')));
}

std::uint32_t IniDocument::findSection(std::string_view name, std::uint64_t hash) const {
    if (sectionTable_.empty()) return kNone;
    // Size keeps table sizes a power of two, so the mask turns a hash into an index. Linear
    // probing stops at the first empty slot. That slot always exists, because tables are never
    // more than half full.
    const size_t mask = sectionTable_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = sectionTable_[i];
        if (slot.item == kNone) return kNone;
        // Comparing the stored hash first skips the text comparison for most slots.
        if (slot.hash == hash && EqualsLower(sectionName(slot.item), name)) return slot.item;
    }
}

std::uint32_t IniDocument::findKey(std::uint32_t section, std::string_view name,
                                   std::uint64_t hash) const {
    if (keyTable_.empty()) return kNone;
    const size_t mask = keyTable_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = keyTable_[i];
        if (slot.item == kNone) return kNone;
        // The section is checked too, because two equal key names in different sections may still
        // collide in one probe chain.
        if (slot.hash == hash && slot.section == section && EqualsLower(keyName(slot.item), name))
            return slot.item;
    }
}

void IniDocument::Size(std::vector<Slot>& table, size_t count) {
    // At most half full, so probes stay short.
    size_t size = 16;
    while (size < count * 2) size *= 2;
    table.assign(size, Slot{});
}

void IniDocument::Insert(std::vector<Slot>& table, size_t count, const Slot& slot) {
    // The table grows when one more slot would make it more than half full. For example, with 8
    // slots in a table of 16, the ninth insertion gives 18 > 16, and the table is rebuilt at 32
    // with every old slot probed in again.
    if ((count + 1) * 2 > table.size()) {
        std::vector<Slot> old = std::move(table);
        Size(table, count + 1);
        const size_t mask = table.size() - 1;
        for (const Slot& s : old) {
            if (s.item == kNone) continue;
            size_t i = s.hash & mask;
            while (table[i].item != kNone) i = (i + 1) & mask;
            table[i] = s;
        }
    }
    const size_t mask = table.size() - 1;
    size_t i = slot.hash & mask;
    while (table[i].item != kNone) i = (i + 1) & mask;
    table[i] = slot;
}

bool IniDocument::load(std::string bytes) {
    clear();
    // clear runs first, so a refused file leaves the document empty, as the header promises.
    if (bytes.size() > kMaxFileSize) return false;
    text_ = std::move(bytes);
    const std::string_view text(text_);

    // Size everything once, from counts that bound the lines, sections and keys: growing
    // tables costs more than the count (fresh memory is slow to touch on some hosts).
    size_t lineEnds = 0, brackets = 0, equals = 0;
    // Every line except possibly the last ends in a CR or an LF, so there are at most lineEnds+1
    // lines; a CR LF pair counts twice, which only overestimates. Sections are bounded by the "["
    // count and keys by the "=" count, so no Insert during load ever grows a table.
    for (char c : text) {
        lineEnds += c == '\n' || c == '\r';
        brackets += c == '[';
        equals += c == '=';
    }
    lines_.reserve(lineEnds + 1);
    Size(sectionTable_, std::min(brackets, lineEnds + 1));
    Size(keyTable_, std::min(equals, lineEnds + 1));

    std::uint32_t section = kNone;  // the section the current line is in
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        Line line;
        line.offset = pos;
        line.length = ToIndex(end - pos);
        // The four line-end cases, for example with "a\r\r\nb": "a" gets Cr, the empty line gets
        // CrLf, and "b" at the end of the text gets None.
        if (end == text.size()) {
            pos = end;
        } else if (text[end] == '\n') {
            line.end = LineEnd::Lf;
            pos = end + 1;
        } else if (end + 1 < text.size() && text[end + 1] == '\n') {
            line.end = LineEnd::CrLf;
            pos = end + 2;
        } else {
            line.end = LineEnd::Cr;
            pos = end + 1;
        }
        const std::uint32_t index = ToIndex(lines_.size());
        // During load, creation order is file order, so each line simply links to the one made
        // next.
        if (index > 0) lines_.back().next = index;
        lines_.push_back(line);

        std::string_view content = text.substr(line.offset, line.length);
        if (index == 0 && content.starts_with(kUtf8Mark)) content.remove_prefix(kUtf8Mark.size());
        const LineKind kind = Classify(content);
        if (kind.kind == LineKind::Header) {
            // "[]" ends the section above it but opens none: no name can reach it.
            section = kNone;
            // "[ ]" also trims to empty. Key lines that follow belong to no section until the next
            // named header.
            if (kind.name.empty()) continue;
            const std::uint64_t hash = SectionHash(kind.name);
            // A repeated header joins the existing section. Its name stays the slice of the first
            // header.
            section = findSection(kind.name, hash);
            if (section == kNone) {
                section = ToIndex(sections_.size());
                Section s;
                s.header = index;
                // The name view points into text_, so subtracting the line's offset gives its
                // position within the line. For example, "  [ Main ]" at offset 100 gives
                // nameStart 4 and nameLength 4.
                s.nameStart =
                    ToIndex(static_cast<size_t>(kind.name.data() - text.data()) - line.offset);
                s.nameLength = ToIndex(kind.name.size());
                sections_.push_back(s);
                Insert(sectionTable_, sections_.size() - 1, {hash, section, kNone});
            }
            // end advances to the latest header or key line of the section, so a new key lands in
            // the last block.
            sections_[section].end = index;
        } else if (kind.kind == LineKind::Key && section != kNone) {
            // The first line of a key holds its value; later ones are passed over.
            const std::uint64_t hash = KeyHash(section, kind.name);
            // A later duplicate of a key is not indexed, but it still moves end below.
            if (findKey(section, kind.name, hash) == kNone)
                Insert(keyTable_, keyCount_++, {hash, index, section});
            sections_[section].end = index;
        }
    }
    // Empty bytes make no lines, so first_ and last_ stay kNone.
    if (!lines_.empty()) {
        first_ = 0;
        last_ = ToIndex(lines_.size() - 1);
    }
    return true;
}

std::string IniDocument::value(std::string_view section, std::string_view key) const {
    // The arguments are trimmed as load trims names. A missing section or key and a present empty
    // value both return an empty string.
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    const std::uint32_t s = findSection(sectionName, SectionHash(sectionName));
    if (s == kNone) return {};
    const std::uint32_t line = findKey(s, keyName, KeyHash(s, keyName));
    if (line == kNone) return {};
    const std::string_view text = lineText(line);
    return std::string(Trim(text.substr(text.find('=') + 1)));
}

std::string IniDocument::CheckNames(std::string_view section, std::string_view key,
                                    std::string_view value) {
    // Each refusal keeps a name or value from reading back differently: a "]" would end the header
    // early, an "=" would split the key, a leading "[" could turn the key line into a header, and
    // a line break would split the line.
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    if (sectionName.empty()) return "empty section name";
    if (sectionName.find(']') != std::string_view::npos) return "section name holds \"]\"";
    if (HasLineBreak(sectionName)) return "section name holds a line break";
    if (keyName.empty()) return "empty key name";
    if (keyName.find('=') != std::string_view::npos) return "key name holds \"=\"";
    if (keyName.front() == '[') return "key name starts with \"[\"";
    if (HasLineBreak(keyName)) return "key name holds a line break";
    if (HasLineBreak(value)) return "value holds a line break";
    // Bounds what one edit can add to text_ by the same limit that load applies.
    if (sectionName.size() + keyName.size() + value.size() > kMaxFileSize) return "value too long";
    return {};
}

std::uint32_t IniDocument::appendLine(std::string_view text, std::uint32_t after) {
    // A new line takes the next index and its text goes at the tail of text_. It always ends in CR
    // LF, even when it becomes the last line.
    const std::uint32_t index = ToIndex(lines_.size());
    Line line;
    line.offset = text_.size();
    line.length = ToIndex(text.size());
    line.end = LineEnd::CrLf;
    text_.append(text);
    if (after == kNone) {
        // With no predecessor, the line becomes the head of the list.
        line.next = first_;
        first_ = index;
        if (last_ == kNone) last_ = index;
    } else {
        // Only the last line can lack a line end; it needs one now that a line follows.
        if (lines_[after].end == LineEnd::None) lines_[after].end = LineEnd::CrLf;
        line.next = lines_[after].next;
        lines_[after].next = index;
        // Keeps last_ on the final line, so a new section appended later goes to the end of the
        // file.
        if (last_ == after) last_ = index;
    }
    lines_.push_back(line);
    return index;
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    const std::uint64_t sectionHash = SectionHash(sectionName);
    std::uint32_t s = findSection(sectionName, sectionHash);

    if (s != kNone) {
        const std::uint64_t keyHash = KeyHash(s, keyName);
        if (const std::uint32_t found = findKey(s, keyName, keyHash); found != kNone) {
            const std::string_view old = lineText(found);
            const size_t start = ValueStart(old);
            // The comparison uses the raw text after the blanks. For example, for "name = Knight",
            // setting "Knight" finds start at the K, returns false, and appends nothing.
            if (old.substr(start) == value) return false;
            // Copy the kept part first: appending to text_ may move it.
            std::string replaced(old.substr(0, start));
            replaced.append(value);
            // The line is repointed at the copy at the tail of text_. The old bytes stay there
            // unreferenced until compact drops them.
            lines_[found].offset = text_.size();
            lines_[found].length = ToIndex(replaced.size());
            text_.append(replaced);
            edited_ = true;
            return true;
        }
    }

    std::string keyLine(keyName);
    keyLine.push_back('=');
    keyLine.append(value);
    if (s == kNone) {
        std::string header = "[";
        header.append(sectionName);
        header.push_back(']');
        // last_ places the header at the end of the file. Since the header is "[" followed by the
        // trimmed name, nameStart is 1.
        const std::uint32_t headerLine = appendLine(header, last_);
        s = ToIndex(sections_.size());
        Section added;
        added.header = headerLine;
        added.nameStart = 1;
        added.nameLength = ToIndex(sectionName.size());
        added.end = headerLine;
        sections_.push_back(added);
        Insert(sectionTable_, sections_.size() - 1, {sectionHash, s, kNone});
    }
    // For a new section, end is its header line, so the key follows it directly.
    const std::uint32_t line = appendLine(keyLine, sections_[s].end);
    sections_[s].end = line;
    Insert(keyTable_, keyCount_++, {KeyHash(s, keyName), line, s});
    edited_ = true;
    return true;
}

void IniDocument::compact() {
    std::string out;
    out.reserve(text_.size());
    // Following next visits lines in file order and skips the unreferenced text of replaced lines.
    // Each offset is rewritten so lineText stays valid on the new text.
    for (std::uint32_t i = first_; i != kNone; i = lines_[i].next) {
        Line& line = lines_[i];
        const size_t offset = out.size();
        out.append(text_, line.offset, line.length);
        line.offset = offset;
        // Each line gets back its own kind of line end, so unedited lines keep their exact bytes.
        switch (line.end) {
            case LineEnd::None:
                break;
            case LineEnd::Lf:
                out.push_back('\n');
                break;
            case LineEnd::Cr:
                out.push_back('\r');
                break;
            case LineEnd::CrLf:
                out.append("\r\n");
                break;
        }
    }
    text_ = std::move(out);
    // bytes() now equals the text to write, until the next set.
    edited_ = false;
}

}  // namespace ini::detail
