#include <string>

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

// Lines are gathered in a text and written out in pieces of about this size: a large
// installation's catalogue is tens of thousands of lines.
constexpr size_t kWritePiece = 64 * 1024;

void WritePiece(std::string& text, std::ostream& out, bool last = false) {
    if (text.size() < kWritePiece && !last) return;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
}

// One line per unit, its fields joined by tabs.
void PrintUnits(const vuz::Catalogue& catalogue, std::string& text, std::ostream& out) {
    // Units of one archive follow each other: its file name is worked out once.
    const vuz::GameArchive* named = nullptr;
    std::string archiveName;
    for (size_t position = 1; position <= catalogue.AllUnits.Count(); ++position) {
        WritePiece(text, out);
        const vuz::UnitRecord& u = *catalogue.AllUnits.Item(position);
        text += u.Name;
        text += std::to_string(position);
        text += '\t';
        if (u.HPI.get() != named || !named) {
            named = u.HPI.get();
            archiveName = named ? common::FileNameOf(named->Filename) : std::string();
        }
        text += archiveName;
        for (const vuz::RecordText* field :
             {&u.Filename, &u.Name, &u.Callname, &u.Description, &u.Class, &u.ID, &u.Side,
              &u.MaxDamage, &u.BuildTime, &u.CostEnergy, &u.CostMetal}) {
            text += '\t';
            text += *field;
        }
        text += u.Enabled() ? "\t1\t" : "\t0\t";
        for (size_t i = 0; i < u.WeaponNames.size(); ++i) {
            if (i) text += '|';
            text += u.WeaponNames[i];
        }
        text += '\n';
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

    std::string text;
    text.reserve(kWritePiece + 4096);
    PrintUnits(catalogue, text, out);
    text += "--\n";
    // Each entry is listed under its key, which the list keeps: written out as it is.
    for (size_t position = 1; position <= catalogue.AllMenuEntries.Count(); ++position) {
        WritePiece(text, out);
        text.append(catalogue.AllMenuEntries.KeyAt(position)).append(1, '\n');
    }
    text += "--\n";
    WritePiece(text, out, true);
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
