#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/Text.h"
#include "tools/CatalogueSetup.h"

namespace cli {

namespace {

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// The catalogue's lines gathered in a buffer and written out in pieces of about
// kWritePiece bytes: a large installation's catalogue is tens of thousands of lines of a
// dozen short texts each. A record text is measured and copied by the C library, which
// reads many bytes at a time (a copy byte by byte up to the zero byte took twice as long).
class LineWriter {
public:
    explicit LineWriter(std::ostream& out) : out_(out), buffer_(new char[kSize]) {}
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    ~LineWriter() { Flush(); }

    void Append(std::string_view text) {
        while (!text.empty()) {
            if (used_ == kSize) Flush();
            const size_t part = std::min(text.size(), kSize - used_);
            std::memcpy(buffer_.get() + used_, text.data(), part);
            used_ += part;
            text.remove_prefix(part);
        }
    }
    void Append(char c) {
        if (used_ == kSize) Flush();
        buffer_[used_++] = c;
    }
    void AppendText(const vuz::RecordText& text) { Append(text.view()); }
    void Append(size_t number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        Append(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    // Writes the buffer out once it holds a piece.
    void WritePiece() {
        if (used_ >= kWritePiece) Flush();
    }
    void Flush() {
        out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    static constexpr size_t kWritePiece = 64 * 1024;
    static constexpr size_t kSize = kWritePiece + 4096;
    std::ostream& out_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

// One line per unit, its fields joined by tabs.
void PrintUnits(const vuz::Catalogue& catalogue, LineWriter& text) {
    // Units of one archive follow each other: its file name is worked out once.
    const vuz::GameArchive* named = nullptr;
    std::string archiveName;
    for (size_t position = 1; position <= catalogue.AllUnits.Count(); ++position) {
        text.WritePiece();
        const vuz::UnitRecord& u = *catalogue.AllUnits.Item(position);
        text.AppendText(u.Name);
        text.Append(position);
        text.Append('\t');
        if (u.HPI.get() != named || !named) {
            named = u.HPI.get();
            archiveName = named ? common::FileNameOf(named->Filename) : std::string();
        }
        text.Append(archiveName);
        for (const vuz::RecordText* field :
             {&u.Filename, &u.Name, &u.Callname, &u.Description, &u.Class, &u.ID, &u.Side,
              &u.MaxDamage, &u.BuildTime, &u.CostEnergy, &u.CostMetal}) {
            text.Append('\t');
            text.AppendText(*field);
        }
        text.Append(u.Enabled() ? "\t1\t" : "\t0\t");
        for (size_t i = 0; i < u.WeaponNames.size(); ++i) {
            if (i) text.Append('|');
            text.AppendText(u.WeaponNames[i]);
        }
        text.Append('\n');
    }
}

// A new, empty catalogue for the `catalogue` command, deliberately never freed before the
// process ends: freeing tens of thousands of records one by one is a noticeable share of
// the command's run, and the system takes the memory back at exit at once. The pointer
// keeps the memory reachable; a later command in the same process (the tests run many)
// frees the one before.
vuz::Catalogue& CatalogueKeptUntilExit() {
    static vuz::Catalogue* kept = nullptr;
    delete kept;
    kept = new vuz::Catalogue;
    return *kept;
}

}  // namespace

// vuz-cli catalogue [--game-dir DIR]: the catalogue as the program's startup builds it.
int CatalogueCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    if (!args.empty()) {
        err << "usage: vuz-cli catalogue [--game-dir DIR]\n";
        return 1;
    }
    vuz::Catalogue& catalogue = CatalogueKeptUntilExit();
    if (!ScanForCli(gameDir, catalogue, err)) return 1;

    {
        LineWriter text(out);
        PrintUnits(catalogue, text);
        text.Append("--\n");
        // Each entry is listed under its key, which the list keeps: written out as it is.
        for (size_t position = 1; position <= catalogue.AllMenuEntries.Count(); ++position) {
            text.WritePiece();
            text.Append(catalogue.AllMenuEntries.KeyAt(position));
            text.Append('\n');
        }
        text.Append("--\n");
    }
    for (const auto& group : catalogue.SideGroups) {
        std::vector<std::string> keywords(group->Keywords.begin(), group->Keywords.end());
        out << group->Name << '\t' << Join(keywords, '|') << '\n';
    }
    out << "--\n";
    for (const auto& archive : catalogue.Archives) {
        out << common::FileNameOf(archive->HPI->Filename) << '\t' << archive->Units.size() << '\t'
            << archive->Weapons.size() << '\t' << archive->MenuEntries.Count() << '\n';
    }
    return 0;
}

// vuz-cli save-list ARCHIVE_FILE_NAME OUT_FILE [--game-dir DIR]: the fast-load list of one
// scanned archive.
int SaveListCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    if (args.size() != 2) {
        err << "usage: vuz-cli save-list ARCHIVE_FILE_NAME OUT_FILE [--game-dir DIR]\n";
        return 1;
    }
    vuz::Catalogue catalogue;
    if (!ScanForCli(gameDir, catalogue, err)) return 1;
    for (const auto& archive : catalogue.Archives) {
        if (!common::EqualsNoCase(common::FileNameOf(archive->HPI->Filename), args[0])) continue;
        std::string error;
        if (!archive->SaveList(args[1], error)) return Fail(err, args[1], error);
        out << "saved " << archive->Units.size() << " units of " << args[0] << " to " << args[1]
            << '\n';
        return 0;
    }
    return Fail(err, args[0], "no such archive in the catalogue");
}

}  // namespace cli
