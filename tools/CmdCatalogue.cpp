/*
 * Builds the catalogue the way the program's startup scan does and either prints it or saves the
 * fast-load list of one of its archives. Both commands first take `--game-dir` out of a copy of
 * the arguments, then check what is left, then scan. A failed option or scan ends with status 1.
 * The catalogue printout has four sections separated by `--` lines: units, menu entry keys, side
 * groups with their keywords, and archives with their counts.
 */
#include <string>

#include "common/Text.h"
#include "tools/CatalogueSetup.h"

namespace cli {

namespace {

// The separator goes only between parts, so {"a","b","c"} with '|' gives "a|b|c", one part comes
// back unchanged, and no parts give an empty string.
std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

void PrintUnits(const vuz::Catalogue& catalogue, std::ostream& out) {
    // Positions run from 1 to Count() inclusive, so an empty unit list prints no lines.
    for (size_t position = 1; position <= catalogue.AllUnits.Count(); ++position) {
        const vuz::clsUnit& u = *catalogue.AllUnits.Item(position);
        // Fifteen tab-separated fields per unit. The archive column is empty for a unit without an
        // HPI, Enabled() prints as 1 or 0, and the weapon names are joined with '|'.
        const std::vector<std::string> fields{
            catalogue.AllUnits.KeyOf(position),
            common::FileNameOf(u.HPI ? u.HPI->Filename : std::string()),
            u.Filename, u.Name, u.Callname, u.Description, u.Class, u.ID, u.Side, u.MaxDamage,
            u.BuildTime, u.CostEnergy, u.CostMetal, u.Enabled() ? "1" : "0",
            Join(u.WeaponNames, '|')};
        out << Join(fields, '\t') << '\n';
    }
}

}  // namespace

// vuz-cli catalogue [--game-dir DIR]: the catalogue as the program's startup builds it.
int CmdCatalogue(const Args& arguments, std::ostream& out, std::ostream& err) {
    // The arguments are const, and the option is removed from them, so a copy is worked on.
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    if (!args.empty()) {
        err << "usage: vuz-cli catalogue [--game-dir DIR]\n";
        return 1;
    }
    vuz::Catalogue catalogue;
    if (!ScanForCli(gameDir, catalogue, err)) return 1;

    PrintUnits(catalogue, out);
    out << "--\n";
    for (const auto& entry : catalogue.AllMenuEntries) out << entry->Key() << '\n';
    out << "--\n";
    for (const auto& group : catalogue.SideGroups) {
        // The keywords are copied into a vector only to reuse Join, and they keep the order in
        // which the group's container yields them.
        std::vector<std::string> keywords(group->Keywords.begin(), group->Keywords.end());
        out << group->Name << '\t' << Join(keywords, '|') << '\n';
    }
    out << "--\n";
    for (const auto& archive : catalogue.Archives) {
        // For each archive: its file name, then the number of units, weapons and menu entries it
        // holds.
        out << common::FileNameOf(archive->HPI->Filename) << '\t' << archive->Units.size() << '\t'
            << archive->Weapons.size() << '\t' << archive->MenuEntries.Count() << '\n';
    }
    return 0;
}

// vuz-cli save-list ARCHIVE_FILE_NAME OUT_FILE [--game-dir DIR]: the fast-load list of one
// scanned archive.
int CmdSaveList(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    // After `--game-dir` is removed, exactly two arguments must remain: the archive's file name
    // and the output file.
    if (args.size() != 2) {
        err << "usage: vuz-cli save-list ARCHIVE_FILE_NAME OUT_FILE [--game-dir DIR]\n";
        return 1;
    }
    vuz::Catalogue catalogue;
    if (!ScanForCli(gameDir, catalogue, err)) return 1;
    for (const auto& archive : catalogue.Archives) {
        // Archives match by file name alone, without regard to case, so the folder part is ignored
        // and the first match in the catalogue's order is the one saved.
        if (!common::EqualsNoCase(common::FileNameOf(archive->HPI->Filename), args[0])) continue;
        std::string error;
        if (!archive->SaveList(args[1], error)) return Fail(err, args[1], error);
        out << "saved " << archive->Units.size() << " units of " << args[0] << " to " << args[1]
            << '\n';
        return 0;
    }
    // Reached only when no scanned archive has the name, so the error line names what was asked
    // for.
    return Fail(err, args[0], "no such archive in the catalogue");
}

}  // namespace cli
