#include "vuz/catalogue/ArchiveContents.h"

#include <algorithm>

#include "common/LineReader.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "vuz/catalogue/ArchiveRecord.h"

namespace vuz {

void ReadArchiveContents(const std::vector<ListedEntry>& listing, const ExtractEntry& extract,
                         const std::shared_ptr<TextStore>& texts, ArchiveContents& contents) {
    std::string path;  // each entry's path is made in the same storage
    std::string text;  // every file is extracted into the same storage
    size_t definitions = 0;
    for (const ListedEntry& entry : listing)
        if (common::EndsWithNoCase(entry.name, "fbi")) ++definitions;
    RecordBlocks<UnitRecord> units(definitions, texts);
    contents.units.reserve(contents.units.size() + definitions);
    contents.named.reserve(contents.named.size() + definitions);
    for (size_t position = 0; position < listing.size(); ++position) {
        const ListedEntry& entry = listing[position];
        path.assign(entry.folder).append(1, '\\').append(entry.name);
        if (common::StartsWithNoCase(path, "units") && common::EndsWithNoCase(path, "fbi")) {
            if (!extract(position, path, text)) continue;
            auto unit = units.Next();
            const bool named = ParseFbi(text, *unit, *texts);
            unit->Filename = texts->Keep(path);
            contents.units.push_back(std::move(unit));
            contents.named.push_back(named ? 1 : 0);
        } else if (common::StartsWithNoCase(path, "download") &&
                   common::EndsWithNoCase(path, "tdf")) {
            // A build-menu file that cannot be read is passed over; the scan goes on.
            if (!extract(position, path, text)) continue;
            ParseMenuEntries(text, texts, contents.entries);
        }
    }
}

namespace {

// The characters from position 10 through the next-to-last one (1-based); empty for a
// line of 10 characters or fewer.
std::string_view NameField(std::string_view line) {
    return line.size() <= 10 ? std::string_view() : line.substr(9, line.size() - 10);
}

// The one character at a 1-based position; empty when the line is too short.
std::string_view CharField(std::string_view line, size_t position) {
    return line.size() < position ? std::string_view() : line.substr(position - 1, 1);
}

}  // namespace

void ParseMenuEntries(std::string_view text, const std::shared_ptr<TextStore>& texts,
                      std::vector<MenuEntryPtr>& entries) {
    common::LineReader lines(text);
    std::string_view line;
    // Reading past the end fails and leaves the previous line in place, so a block cut off
    // by the end of the file takes its missing values from the last line read.
    auto readLine = [&]() {
        lines.Next(line);
        line = RemovePreBlanks(line);
    };
    // Every block opens with a "{".
    RecordBlocks<MenuEntryRecord> blocks(
        static_cast<size_t>(std::count(text.begin(), text.end(), '{')), texts);
    TextStore& kept = *texts;
    while (!lines.AtEnd()) {
        readLine();
        if (line != "{") continue;
        auto entry = blocks.Next();
        readLine();
        entry->BuilderUnit = kept.Keep(NameField(line));
        readLine();
        entry->Menu = kept.Keep(CharField(line, 6));
        readLine();
        entry->Button = kept.Keep(CharField(line, 8));
        readLine();
        entry->Unit = kept.Keep(NameField(line));
        entries.push_back(std::move(entry));
    }
}

void ReadArchiveApart(const std::string& path, const std::vector<std::string>& folders,
                      const std::shared_ptr<TextStore>& texts, ArchiveReading& reading) {
    std::string error;
    const std::unique_ptr<hpi::Archive> archive = hpi::Archive::Open(path, error);
    if (!archive) return;
    // Entries are told from sub-folders by the dot in their name alone, as the listing
    // through the archive library's handles tells them. Names are read in place from the
    // archive's entries, and each file is extracted by its index: no name is copied or
    // looked up again.
    const std::vector<hpi::Entry>& entries = archive->Entries();
    std::vector<ListedEntry> listing;
    std::vector<size_t> indexes;  // in entries, per listed entry
    for (const std::string& folder : folders) {
        for (const size_t index : archive->ListIndexes(common::ToLower(folder))) {
            const std::string_view inner = entries[index].path;
            const std::string_view name = inner.substr(inner.rfind('\\') + 1);
            if (name.find('.') == std::string_view::npos) continue;
            listing.push_back({folder, name});
            indexes.push_back(index);
        }
    }
    reading.listed = listing.size();
    if (listing.empty()) return;
    hpi::ExtractSpace space;  // this thread's alone, for every file of the archive
    ReadArchiveContents(
        listing,
        [&](size_t position, const std::string&, std::string& out) {
            std::string ignored;
            return archive->ExtractEntry(indexes[position], out, ignored, space);
        },
        texts, reading.contents);
}

}  // namespace vuz
