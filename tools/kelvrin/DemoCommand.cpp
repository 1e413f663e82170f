// kelvrin-cli demo DIR: writes a demo TA:Kingdoms installation and a Kelvrin program folder
// beside it, with a profile file a player might have kept ("demo-profile.vuz"): every scan
// starts the store afresh, so the profile comes as a file to import after the first scan.

#include "common/Files.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace kelvrin::cli {

namespace {

constexpr const char* kDemoProfileName = "demo-profile.vuz";

// Some units weighted and limited, a few switched off.
std::string DemoProfile() {
    struct Entry {
        const char* unit;
        const char* weight;
        const char* limit;
        const char* enabled;
    };
    // clang-format off
    const Entry entries[] = {
        {"ARAPEASANT", "3", "6", "Yes"},  {"ARASWORD", "4", "20", "Yes"},
        {"araArcher", "2.5", "12", "Yes"}, {"ARAMAGE", "1.5", "4", "Yes"},
        {"TARIMP", "3", "6", "Yes"},      {"tarskel", "5", "30", "Yes"},
        {"TARWITCH", "1", "3", "Yes"},    {"VERPIKE", "4", "20", "Yes"},
        {"ZONWOLF", "3", "10", "Yes"},    {"ARAMONARCH", "0", "1", "No"},
        {"TARMONARCH", "0", "1", "No"},   {"aragate", "0", "0", "No"},
    };
    // clang-format on
    std::string text;
    for (const Entry& entry : entries) {
        text += std::string("[") + entry.unit + "]\r\nweight=" + entry.weight +
                "\r\nlimit=" + entry.limit + "\r\nenabled=" + entry.enabled + "\r\n";
    }
    return text;
}

}  // namespace

int DemoCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty()) {
        err << "usage: kelvrin-cli demo DIR\n";
        return 1;
    }
    const std::string& dir = args[0];
    std::string error;
    if (!demo::WriteDemoInstallation(dir, error)) return ::cli::Fail(err, dir, error);
    const demo::DemoPaths paths = demo::PathsOf(dir);
    const std::string profile = common::JoinPath(paths.programFolder, kDemoProfileName);
    std::string reason;
    if (!common::WriteFileAtomic(profile, DemoProfile(), &reason))
        return ::cli::Fail(err, profile, reason);
    out << "TA:Kingdoms directory: " << paths.takDirectory << '\n';
    out << "program folder: " << paths.programFolder << " (a scan is due)\n";
    out << "profile to import after the scan: " << profile << '\n';
    return 0;
}

}  // namespace kelvrin::cli
