#pragma once

#include <QEventLoop>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/Prompts.h"

// A seeded stream of random user input for a program's windows: clicks, double clicks,
// right clicks, key presses and menu commands on whatever window is in front (a popup menu,
// a modal dialog, else the main window), and random answers to every modal question. The
// same seed gives the same stream on the same program.
namespace monkey {

// Answers the program's questions from the random stream. Files chosen to save go to
// `scratchFolder` (or, now and then, to a folder that does not exist); files chosen to open
// are ones saved there before, or a name that does not exist. Programs are never chosen.
class RandomPrompts : public common::Prompts {
public:
    RandomPrompts(std::mt19937& random, std::string scratchFolder);

    void Message(const std::string& title, const std::string& text,
                 common::MessageIcon icon) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    std::string SaveFileName(const common::FileDialogRequest& request) override;
    std::string OpenFileName(const common::FileDialogRequest& request) override;
    std::string InputText(const std::string& title, const std::string& prompt) override;

    // A folder the user chose in a folder chooser: `candidates` at random, or cancelled.
    std::string ChooseFolder(const std::vector<std::string>& candidates);

    long questions = 0;

private:
    bool Chance(int percent);

    std::mt19937& random_;
    std::string scratch_;
    std::vector<std::string> saved_;
};

struct Stats {
    long events = 0;
    long clicks = 0;
    long doubleClicks = 0;
    long rightClicks = 0;
    long keys = 0;
    long menuCommands = 0;
    long starts = 0;  // main windows started (the first and each after the program ended)
    long modalsClosed = 0;
};

// The program under test, as the monkey sees it.
struct Program {
    // Starts the program (its windows are made and shown); false when it ended during its
    // start. Called again whenever the program has ended. Owns what it makes and may delete
    // the windows of the previous start.
    std::function<bool()> start;
    // The program's window in front when no dialog or menu is open (its main window, or a
    // progress window while it works); null while none is shown.
    std::function<QWidget*()> window;
    // Whether the program has ended (its last window closed).
    std::function<bool()> ended;
};

class Monkey {
public:
    Monkey(std::mt19937& random, Program program);

    // Sends `events` events, or as many as fit before `deadline`, then closes every
    // dialog and menu still open.
    Stats Run(long events, std::chrono::steady_clock::time_point deadline);

private:
    void Tick();
    void Step();
    void WindDown();
    QWidget* Front() const;
    QWidget* RandomWidget(QWidget* window);
    QPoint RandomPoint(QWidget* widget);
    void Click(QWidget* window, Qt::MouseButton button, bool twice);
    void Key(QWidget* window);
    void Menu(QWidget* window);
    bool Chance(int percent);

    std::mt19937& random_;
    Program program_;
    bool running_ = false;
    Stats stats_;
    long target_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    QEventLoop* loop_ = nullptr;
    int depth_ = 0;
    bool windingDown_ = false;
};

// One line of figures: "WHAT (seed S): N events in T s: ...".
void PrintStats(const char* what, unsigned seed, const Stats& stats, long questions, double seconds,
                size_t storesChecked);

// Whether `bytes` read as an INI store whose every value is one the program writes:
// blank lines, "[section]" lines and "key=value" lines only; `valueOk` judges each key's
// value (and refuses keys the program never writes). False with `why` set otherwise.
bool IsWellFormedStore(
    const std::string& bytes,
    const std::function<bool(const std::string& key, const std::string& value)>& valueOk,
    std::string& why);

// What one run found: its figures, the questions answered, the store files checked and
// the ones that are not well formed ("FILE: why").
struct Outcome {
    Stats stats;
    long questions = 0;
    std::vector<std::string> badFiles;
    size_t storesChecked = 0;
};

// Checks one store file with IsWellFormedStore into `outcome`. A file that is not there
// is a fault when `mustExist`; else it is passed over (a store made by its first write).
void CheckStore(
    const std::string& path, bool mustExist,
    const std::function<bool(const std::string& key, const std::string& value)>& valueOk,
    Outcome& outcome);

// Runs a program's monkey for `events` events or until `limit` has passed.
using Runner = std::function<Outcome(unsigned seed, long events, std::chrono::seconds limit)>;

// The short run of the test suite: a fixed seed and a few thousand events; fails the
// current test when the run ended early or a store is not well formed.
void ShortRun(const char* what, const Runner& run);

// The main of a long run: `PROGRAM SECONDS [SEED]`. 0 when every store stayed well formed.
int LongRunMain(int argc, char** argv, const char* program, const Runner& run);

}  // namespace monkey
