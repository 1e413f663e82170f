#pragma once

#include <functional>
#include <string>
#include <vector>

// Where a program keeps its own files (profile store, settings, fast-load lists, extracted
// units): the one place both programs and both command-line tools decide it.
//
// 1. The override variable (VUZ_HOME, KELVRIN_HOME) when it is set and not empty.
// 2. The executable's folder when it may be written and is no installed copy: a portable
//    copy unpacked somewhere the user owns, with the delivered files beside the program.
// 3. Otherwise the user's own folder (PerUserProgramFolder of Platform.h), created when
//    missing and seeded with the files delivered with the program that are not there yet;
//    a file the user has is never replaced.
//
// An installed copy is one whose executable sits in bin/ next to share/vellumark/ (what
// `cmake --install` and the packages lay out). Even where bin/ may be written (an
// administrator, a prefix in the user's home) the user's data then goes to the per-user
// folder rather than among the installed programs.
namespace common {

// How the folder was chosen.
enum class HomeSource { Variable, ExecutableFolder, PerUser };

// One program's part in the resolution.
struct HomeProgram {
    std::string overrideVariable;             // "VUZ_HOME"
    std::string name;                         // "Vuz": names the per-user and share folders
    std::vector<std::string> deliveredFiles;  // expected in the program folder
};

// The program whose override variable this is (VUZ_HOME: Vuz with its palette and the unit
// viewer's test units; KELVRIN_HOME: Kelvrin, which expects no delivered file). Another
// variable names a program after the variable without "_HOME", with no delivered file.
HomeProgram HomeProgramFor(const std::string& overrideVariable);

// What the resolution asks of the host. RealHomeHost() asks the real one; tests replace
// parts of it.
struct HomeHost {
    std::function<std::string(const char* name)> getEnv;
    std::string executableFolder;  // no trailing separator; empty when the host cannot tell
    std::function<std::string(const std::string& program)> perUserFolder;
    // Whether a new file can be made in an existing folder (tried, not guessed from bits).
    std::function<bool(const std::string& folder)> folderWritable;
};

HomeHost RealHomeHost();

struct ProgramHome {
    std::string folder;  // no trailing separator
    HomeSource source = HomeSource::ExecutableFolder;
    std::vector<std::string> seeded;  // names of the delivered files copied in this time
    // Why the per-user folder could not be made or seeded; empty when all went well. When
    // the folder itself could not be made, `folder` is the executable's folder instead.
    std::string problem;
};

// Resolves, creates and seeds the program folder as described above.
ProgramHome ResolveProgramHome(const HomeProgram& program, const HomeHost& host);

// The folder the program's delivered files are installed to: the executable's folder's
// parent followed by share/vellumark/<name in lower case>.
std::string InstalledShareFolder(const std::string& executableFolder, const std::string& name);

// One line for a tool's help: "program folder: FOLDER (REASON)".
std::string DescribeProgramHome(const ProgramHome& home, const HomeProgram& program);

// The resolution on the real host for `overrideVariable`. The variable is read on every
// call; the rest is decided once per process.
ProgramHome CurrentProgramHome(const char* overrideVariable);

}  // namespace common
