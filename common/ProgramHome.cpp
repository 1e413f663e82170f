/*
 * Decides the folder a program keeps its files in. The override environment variable wins; next
 * comes the executable's folder, when it is not an installed copy and a test file can be made
 * there; otherwise the per-user folder is used, which is created and seeded with the delivered
 * files it lacks. ResolveProgramHome makes this choice through the callbacks of a HomeHost, so
 * tests can replace the environment, the folders and the write probe, and RealHomeHost wires those
 * callbacks to the platform. CurrentProgramHome reads the variable on each call but caches the
 * rest per variable, and DescribeProgramHome turns a result into a help line.
 */
#include "common/ProgramHome.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <system_error>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"

namespace common {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
    // Accepts '/' as well as the platform's own separator, so a path that mixes both is still
    // trimmed.
    return c == '/' || c == platform::kPathSeparator;
}

std::string WithoutTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
    return folder;
}

// Makes a file of an unlikely name in `folder` and removes it again. Permission bits say
// nothing for an administrator or on a read-only mount; trying does.
bool TryCreateFileIn(const std::string& folder) {
    // One device serves every probe; the random number keeps the probe's name from clashing with a
    // file the user has.
    static std::random_device rd;
    const fs::path probe = platform::ToPath(folder) / (".vellumark-probe-" + std::to_string(rd()));
    {
        // The inner scope closes the stream before the removal, so the file is no longer open when
        // it is removed.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) return false;
    }
    // A failed removal is ignored, because creating the file already showed that the folder can be
    // written.
    std::error_code ignored;
    fs::remove(probe, ignored);
    return true;
}

// The executable sits in bin/ of an installation (share/vellumark/ beside bin/).
bool IsInstalledCopy(const std::string& executableFolder) {
    // The comparison ignores case, so "BIN" also counts; for "/opt/p/bin" the prefix is "/opt/p",
    // and its share folder is checked.
    if (!EqualsNoCase(FileNameOf(executableFolder), "bin")) return false;
    const std::string prefix = FolderOf(executableFolder);
    return FolderExists(JoinPath(JoinPath(prefix, "share"), "vellumark"));
}

// Copies each delivered file missing from `folder` from the installation's share folder or
// from beside the executable. A file already there, whatever it holds, is left alone.
void Seed(const HomeProgram& program, const std::string& executableFolder, ProgramHome& home) {
    const std::string share = InstalledShareFolder(executableFolder, program.name);
    for (const std::string& name : program.deliveredFiles) {
        const std::string target = JoinPath(home.folder, name);
        std::error_code ec;
        // Any status other than not_found, including an error, skips the file, so a dangling link
        // or an unreadable entry is never overwritten.
        if (fs::symlink_status(platform::ToPath(target), ec).type() != fs::file_type::not_found)
            continue;
        std::string source = JoinPath(share, name);
        if (!FileExists(source)) source = JoinPath(executableFolder, name);
        std::string bytes;
        std::string error;
        // Only the first problem is recorded; later failures still skip their own file.
        if (!FileExists(source) || !ReadFileBytes(source, bytes, &error)) {
            if (home.problem.empty()) home.problem = name + ": not delivered with the program";
            continue;
        }
        if (!WriteFileAtomic(target, bytes, &error)) {
            if (home.problem.empty()) home.problem = target + ": " + error;
            continue;
        }
        // Only the files actually written are listed here.
        home.seeded.push_back(name);
    }
}

}  // namespace

// Other variables take their name by dropping "_HOME" without regard to case, so "foo_home" gives
// "foo"; "_HOME" alone is not shortened, because its size must exceed the suffix's.
HomeProgram HomeProgramFor(const std::string& overrideVariable) {
    if (overrideVariable == "VUZ_HOME")
        return {overrideVariable, "Vuz", {"palette.dat", "armZORVunit.fbi", "corZORVunit.fbi"}};
    if (overrideVariable == "KELVRIN_HOME") return {overrideVariable, "Kelvrin", {}};
    std::string name = overrideVariable;
    constexpr std::string_view kSuffix = "_HOME";
    if (name.size() > kSuffix.size() && EndsWithNoCase(name, kSuffix))
        name.resize(name.size() - kSuffix.size());
    return {overrideVariable, name, {}};
}

HomeHost RealHomeHost() {
    HomeHost host;
    host.getEnv = [](const char* name) { return platform::GetEnv(name); };
    host.executableFolder = FolderOf(platform::ExecutablePath());
    host.perUserFolder = [](const std::string& program) {
        return platform::PerUserProgramFolder(program);
    };
    host.folderWritable = TryCreateFileIn;
    return host;
}

std::string InstalledShareFolder(const std::string& executableFolder, const std::string& name) {
    // Trailing separators are stripped first so that FolderOf returns bin's parent: "/opt/p/bin/"
    // becomes "/opt/p", then "/opt/p/share/…/vuz" for the name "Vuz".
    const std::string prefix = FolderOf(WithoutTrailingSeparators(executableFolder));
    return JoinPath(JoinPath(JoinPath(prefix, "share"), "vellumark"), ToLower(name));
}

ProgramHome ResolveProgramHome(const HomeProgram& program, const HomeHost& host) {
    ProgramHome home;
    const std::string variable = program.overrideVariable.empty()
                                     ? std::string()
                                     : host.getEnv(program.overrideVariable.c_str());
    // A set but empty variable counts as unset; a set folder is used as given, neither created nor
    // seeded.
    if (!variable.empty()) {
        home.folder = WithoutTrailingSeparators(variable);
        home.source = HomeSource::Variable;
        return home;
    }
    std::string executableFolder = WithoutTrailingSeparators(host.executableFolder);
    // An executable folder the host cannot tell falls back to the current directory.
    if (executableFolder.empty()) executableFolder = ".";
    // The installed check comes first, so an installed copy goes to the per-user folder even when
    // bin/ can be written, and the probe file is never made among installed programs.
    if (!IsInstalledCopy(executableFolder) && host.folderWritable(executableFolder)) {
        home.folder = executableFolder;
        home.source = HomeSource::ExecutableFolder;
        return home;
    }
    const std::string perUser = WithoutTrailingSeparators(host.perUserFolder(program.name));
    std::error_code ec;
    // The error_code form does not throw; existence is checked afterwards because
    // create_directories reports no error for a folder that already exists.
    fs::create_directories(platform::ToPath(perUser), ec);
    if (!FolderExists(perUser)) {
        // Reading still works from the executable's folder; every write names the folder
        // it could not write.
        home.folder = executableFolder;
        home.source = HomeSource::ExecutableFolder;
        // When creation reported no error but the folder is still missing, a general message
        // stands in.
        home.problem = perUser + ": " + (ec ? ec.message() : std::string("cannot create folder"));
        return home;
    }
    home.folder = perUser;
    home.source = HomeSource::PerUser;
    // Seeding happens only on the per-user path.
    Seed(program, executableFolder, home);
    return home;
}

std::string DescribeProgramHome(const ProgramHome& home, const HomeProgram& program) {
    std::string line = "program folder: " + home.folder + " (";
    switch (home.source) {
        case HomeSource::Variable:
            line += "from " + program.overrideVariable;
            break;
        case HomeSource::ExecutableFolder:
            line += "the program's own folder; " + program.overrideVariable + " names another";
            break;
        case HomeSource::PerUser:
            line +=
                "the user's folder, as the program is installed or its own folder may "
                "not be written; " +
                program.overrideVariable + " names another";
            break;
    }
    line += ")";
    if (!home.problem.empty()) line += "\nwarning: " + home.problem;
    return line;
}

ProgramHome CurrentProgramHome(const char* overrideVariable) {
    const std::string variable = overrideVariable ? overrideVariable : "";
    const HomeProgram program = HomeProgramFor(variable);
    // The variable is read before the cache is consulted, so setting it later takes effect on the
    // next call.
    const std::string named = variable.empty() ? std::string() : platform::GetEnv(variable.c_str());
    if (!named.empty()) {
        ProgramHome home;
        home.folder = WithoutTrailingSeparators(named);
        home.source = HomeSource::Variable;
        return home;
    }
    // Probing, creating and seeding happen once per program and process.
    static std::mutex mutex;
    static std::map<std::string, ProgramHome> resolved;
    const std::lock_guard<std::mutex> lock(mutex);
    // The lock is held through the whole resolution, so concurrent first calls never probe, create
    // or seed twice.
    const auto it = resolved.find(variable);
    if (it != resolved.end()) return it->second;
    HomeHost host = RealHomeHost();
    // The variable was already found empty, so ResolveProgramHome goes straight to choosing the
    // folder.
    host.getEnv = [](const char*) { return std::string(); };
    return resolved.emplace(variable, ResolveProgramHome(program, host)).first->second;
}

}  // namespace common
