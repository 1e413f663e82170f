/*
 * Drives a Qt program with a seeded random stream of clicks, keys and menu commands, answers its
 * dialogs with random replies, and then checks the INI-style files it left behind. RandomPrompts
 * stands in for the program's dialogs and remembers the paths it handed out for saving, so that
 * later open dialogs can pick them. Monkey::Run starts the program through the Program callbacks
 * whenever it is not running, then runs a nested event loop in which Tick reschedules itself and
 * Step sends one event to the front window. Once the event count, the deadline or the program's
 * end is reached, it winds down by closing popups and modal dialogs until none is left. CheckStore
 * reads each store line by line against a caller's value predicate, and ShortRun and LongRunMain
 * wrap a whole run for the test suite and for a standalone program.
 */
#include "tests/monkey/Monkey.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/Files.h"
#include "common/Text.h"

namespace monkey {

namespace {

// Uniform over the whole vector. Callers make sure it is not empty, since with zero elements
// size() - 1 would wrap around.
template <typename T>
const T& Pick(std::mt19937& random, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

}  // namespace

// --- prompts ---

RandomPrompts::RandomPrompts(std::mt19937& random, std::string scratchFolder)
    : random_(random), scratch_(std::move(scratchFolder)) {}

// Draws one of 0..99 and compares it, so Chance(25) is true for the 25 values 0..24. Chance(0) is
// never true and Chance(100) always is.
bool RandomPrompts::Chance(int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random_) < percent;
}

// A message needs no answer; it only counts as a question.
void RandomPrompts::Message(const std::string&, const std::string&, common::MessageIcon) {
    ++questions;
}

bool RandomPrompts::AskYesNo(const std::string&, const std::string&) {
    ++questions;
    return Chance(50);
}

// The chances apply in turn: 25% cancel, then 10% of the rest a path in a folder that does not
// exist, then a real name.
std::string RandomPrompts::SaveFileName(const common::FileDialogRequest& request) {
    ++questions;
    if (Chance(25)) return {};
    if (Chance(10)) return common::JoinPath(common::JoinPath(scratch_, "missing"), "out");
    // A handful of names for each dialog, so that files are saved over again.
    std::string name;
    // Only ASCII letters of the title are kept. For example, "Save Profile As" with a draw of 3
    // gives "SaveProfileAs3", and then "SaveProfileAs3.ini" 70% of the time when defaultExt is
    // "ini".
    for (const char c : request.title)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) name += c;
    name += std::to_string(std::uniform_int_distribution<int>(1, 4)(random_));
    if (Chance(70) && !request.defaultExt.empty()) name += "." + request.defaultExt;
    const std::string path =
        common::WithDefaultExtension(common::JoinPath(scratch_, name), request.defaultExt);
    // Every name handed out is remembered, whether or not the program then wrote it, so an open
    // dialog may be offered a file that was never written.
    saved_.push_back(path);
    return path;
}

std::string RandomPrompts::OpenFileName(const common::FileDialogRequest& request) {
    ++questions;
    // A request for programs is always cancelled; any other request is cancelled 25% of the time.
    if (request.programsOnly || Chance(25)) return {};
    // What the dialog lists: the files saved with its extension.
    std::vector<std::string> listed;
    for (const std::string& path : saved_)
        if (request.defaultExt.empty() || common::EndsWithNoCase(path, "." + request.defaultExt))
            listed.push_back(path);
    // A path that does not exist is given when nothing matches, and also 10% of the time when
    // something does.
    if (listed.empty() || Chance(10)) return common::JoinPath(scratch_, "no such file");
    return Pick(random_, listed);
}

std::string RandomPrompts::InputText(const std::string&, const std::string&) {
    ++questions;
    // The texts mix empty, integer, decimal, negative, non-numeric, exponent, padded and large
    // inputs, so the program's number parsing sees each kind.
    static const std::vector<std::string> texts = {"",   "0",   "1",   "5",   "12.5",  "100",
                                                   "-3", "abc", "1e3", " 7 ", "999999"};
    return Pick(random_, texts);
}

std::string RandomPrompts::ChooseFolder(const std::vector<std::string>& candidates) {
    ++questions;
    // An empty reply stands for a cancelled chooser, both when there is nothing to choose and 20%
    // of the time otherwise.
    if (candidates.empty() || Chance(20)) return {};
    return Pick(random_, candidates);
}

// --- events ---

Monkey::Monkey(std::mt19937& random, Program program)
    : random_(random), program_(std::move(program)) {}

bool Monkey::Chance(int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random_) < percent;
}

// An open popup wins over a modal dialog, and both win over the program's own window, which may be
// null.
QWidget* Monkey::Front() const {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return program_.window();
}

// The window itself is always the first entry, so Pick never gets an empty list.
QWidget* Monkey::RandomWidget(QWidget* window) {
    std::vector<QWidget*> widgets{window};
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Children that are hidden, disabled, zero-sized or belong to another top-level window are
        // skipped. The size check keeps RandomPoint's range valid.
        if (!child->isVisible() || !child->isEnabled() || child->width() <= 0 ||
            child->height() <= 0 || child->window() != window)
            continue;
        widgets.push_back(child);
        // The rows of lists and trees are where most clicks go.
        if (qobject_cast<QAbstractScrollArea*>(child->parentWidget()) != nullptr)
            for (int extra = 0; extra < 4; ++extra) widgets.push_back(child);
    }
    // A child whose parent is a scroll area is listed 5 times. For example, a window with two
    // buttons and one list viewport gives 1 + 2 + 5 = 8 entries, so the viewport is picked 5 times
    // in 8.
    return Pick(random_, widgets);
}

QPoint Monkey::RandomPoint(QWidget* widget) {
    return {std::uniform_int_distribution<int>(0, widget->width() - 1)(random_),
            std::uniform_int_distribution<int>(0, widget->height() - 1)(random_)};
}

void Monkey::Click(QWidget* window, Qt::MouseButton button, bool twice) {
    // The click can close and delete the widget, so it is held in a QPointer and checked before
    // any further event is sent to it.
    QPointer<QWidget> widget = RandomWidget(window);
    const QPoint point = RandomPoint(widget);
    // A modifier is added 15% of the time, split evenly between Shift and Control (7.5% each).
    const Qt::KeyboardModifiers modifiers =
        Chance(15) ? (Chance(50) ? Qt::ShiftModifier : Qt::ControlModifier) : Qt::NoModifier;
    if (twice) {
        ++stats_.doubleClicks;
        QTest::mouseClick(widget, button, modifiers, point);
        // A double click is sent as a single click followed by a double-click event, the way a
        // real one arrives.
        if (widget) QTest::mouseDClick(widget, button, modifiers, point);
        return;
    }
    if (button == Qt::RightButton) {
        ++stats_.rightClicks;
        QTest::mouseClick(widget, button, modifiers, point);
        if (widget) {
            // After the right click, a context menu event is sent at the same point, with its
            // global position mapped from the widget.
            QContextMenuEvent menu(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point),
                                   modifiers);
            QApplication::sendEvent(widget, &menu);
        }
        return;
    }
    ++stats_.clicks;
    QTest::mouseClick(widget, button, modifiers, point);
}

void Monkey::Key(QWidget* window) {
    static const std::vector<int> keys = {
        Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right,   Qt::Key_PageUp,
        Qt::Key_PageDown,  Qt::Key_Home,   Qt::Key_End,  Qt::Key_Space,   Qt::Key_Return,
        Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Delete,
        Qt::Key_Backspace, Qt::Key_F1,     Qt::Key_F2,   Qt::Key_F5,      Qt::Key_A,
        Qt::Key_C,         Qt::Key_E,      Qt::Key_S,    Qt::Key_W,       Qt::Key_0,
        Qt::Key_1,         Qt::Key_5,      Qt::Key_9,    Qt::Key_Minus,   Qt::Key_Period};
    ++stats_.keys;
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused widget only when it is inside this window; otherwise it goes to
    // the window itself.
    QWidget* to = focus != nullptr && focus->window() == window ? focus : window;
    // The modifiers are drawn independently (Control 10%, Shift 10%, Alt 5%), so they can combine.
    // For example, Control+Shift comes about 1% of the time.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (Chance(10)) modifiers = Qt::ControlModifier;
    if (Chance(10)) modifiers |= Qt::ShiftModifier;
    if (Chance(5)) modifiers |= Qt::AltModifier;
    QTest::keyClick(to, static_cast<Qt::Key>(Pick(random_, keys)), modifiers);
}

void Monkey::Menu(QWidget* window) {
    // Every command of the window's menus, hidden entries included (they answer their
    // shortcut keys all the same).
    std::vector<QAction*> actions;
    // Separators and entries that only open a submenu are left out, since triggering them runs no
    // command.
    for (QAction* action : window->findChildren<QAction*>())
        if (action->isEnabled() && !action->isSeparator() && action->menu() == nullptr)
            actions.push_back(action);
    if (auto* menu = qobject_cast<QMenu*>(window))
        for (QAction* action : menu->actions())
            if (action->isEnabled() && !action->isSeparator()) actions.push_back(action);
    // With no command available, the turn becomes a key press instead; it counts as a key, not as
    // a menu command.
    if (actions.empty()) return Key(window);
    ++stats_.menuCommands;
    QAction* action = Pick(random_, actions);
    if (auto* menu = qobject_cast<QMenu*>(window)) {
        // A command of an open menu is chosen as the user does: the menu closes first.
        menu->close();
    }
    // The command may open a modal dialog whose own loop runs inside this call; Tick's
    // rescheduling keeps events coming to it.
    action->trigger();
}

// Each call closes one thing at most: the popup if there is one, otherwise the modal widget. A
// QDialog is ended with done(Rejected) so that its exec returns as if it were cancelled.
void Monkey::WindDown() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        ++stats_.modalsClosed;
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        ++stats_.modalsClosed;
    }
}

void Monkey::Step() {
    // Once winding down starts, every later step only closes things until Run's loop ends.
    if (windingDown_) return WindDown();
    if (stats_.events >= target_ || std::chrono::steady_clock::now() >= deadline_ ||
        program_.ended()) {
        windingDown_ = true;
        return WindDown();
    }
    QWidget* window = Front();
    // No window while the program works between two of them: its own timers go on.
    if (window == nullptr || !window->isVisible()) return;
    // Dialogs opened from dialogs: close the innermost now and then, and always when the
    // stack grows deep, as a user would.
    const bool dialog =
        window == QApplication::activeModalWidget() || window == QApplication::activePopupWidget();
    // depth_ counts the Steps still running, which nest when an event opens a modal loop that
    // ticks again. When more than 6 are nested the innermost window is closed, and a dialog is
    // also closed on 3% of steps.
    if (depth_ > 6 || (dialog && Chance(3))) return WindDown();
    ++stats_.events;
    ++depth_;
    // The draw gives 35% left clicks, 10% double clicks, 10% right clicks, 30% keys and 15% menu
    // commands.
    const int kind = std::uniform_int_distribution<int>(0, 99)(random_);
    if (kind < 35)
        Click(window, Qt::LeftButton, false);
    else if (kind < 45)
        Click(window, Qt::LeftButton, true);
    else if (kind < 55)
        Click(window, Qt::RightButton, false);
    else if (kind < 85)
        Key(window);
    else
        Menu(window);
    --depth_;
}

// One event per turn of the event loop. The next turn is asked for before this one's event
// is sent, so that it comes also while the event runs a modal dialog's or menu's own loop
// (a timer is not fired again while its own handler runs).
void Monkey::Tick() {
    // loop_ is null outside Run's loop, so a tick still queued after the loop has ended does
    // nothing.
    if (loop_ == nullptr) return;
    // The loop is quit only when nothing is open and no Step is on the stack. Quitting from inside
    // a nested modal loop would leave that dialog without ticks.
    if (windingDown_ && QApplication::activePopupWidget() == nullptr &&
        QApplication::activeModalWidget() == nullptr && depth_ == 0) {
        loop_->quit();
        return;
    }
    QTimer::singleShot(0, loop_, [this] { Tick(); });
    Step();
}

Stats Monkey::Run(long events, std::chrono::steady_clock::time_point deadline) {
    // The target is counted from the events already sent, so a second Run on the same Monkey adds
    // to the count.
    target_ = stats_.events + events;
    deadline_ = deadline;
    while (stats_.events < target_ && std::chrono::steady_clock::now() < deadline_) {
        // Each turn of this loop is one lifetime of the program. A start that fails counts as a
        // start and is tried again until the count or the deadline is reached.
        if (!running_ || program_.ended()) {
            ++stats_.starts;
            running_ = program_.start();
            if (!running_) continue;
        }
        windingDown_ = false;
        // loop_ points at this stack object only while exec runs; it is reset to null right after.
        QEventLoop loop;
        loop_ = &loop;
        QTimer::singleShot(0, &loop, [this] { Tick(); });
        // Once the loop is told to end, an event already queued may still open a modal
        // dialog (a scan's end asking for another folder): its own loop then runs inside
        // this one, with no more ticks to answer it. The sweeper closes such a dialog.
        QTimer sweeper;
        QObject::connect(&sweeper, &QTimer::timeout, [this] {
            if (windingDown_ && (QApplication::activePopupWidget() != nullptr ||
                                 QApplication::activeModalWidget() != nullptr))
                WindDown();
        });
        sweeper.start(50);
        loop.exec();
        sweeper.stop();
        loop_ = nullptr;
        // Whatever is still open when the program ended or the stream ran out.
        while (QApplication::activePopupWidget() != nullptr ||
               QApplication::activeModalWidget() != nullptr) {
            WindDown();
            QApplication::processEvents();
        }
    }
    return stats_;
}

void PrintStats(const char* what, unsigned seed, const Stats& s, long questions, double seconds,
                size_t storesChecked) {
    std::printf(
        "%s (seed %u): %ld events in %.1f s: %ld clicks, %ld double clicks, %ld right clicks, "
        "%ld keys, %ld menu commands, %ld questions answered, %ld starts, %ld dialogs closed; "
        "%zu store files checked\n",
        what, seed, s.events, seconds, s.clicks, s.doubleClicks, s.rightClicks, s.keys,
        s.menuCommands, questions, s.starts, s.modalsClosed, storesChecked);
    std::fflush(stdout);
}

// --- store check ---

bool IsWellFormedStore(
    const std::string& bytes,
    const std::function<bool(const std::string& key, const std::string& value)>& valueOk,
    std::string& why) {
    // Lines are numbered from 1 for the message, and empty lines are skipped.
    size_t lineNumber = 0;
    for (const std::string& line : common::SplitLines(bytes)) {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + " \"" + line + "\": ";
        if (line.empty()) continue;
        if (line.front() == '[') {
            // A line that starts with '[' must also end with ']'. For example, "[General" fails.
            if (line.back() != ']' || line.size() < 2) {
                why = where + "not a section";
                return false;
            }
            continue;
        }
        const size_t equals = line.find('=');
        // The key is everything before the first '=' and must not be empty; the value is the rest
        // and may itself contain '='. For example, "weight=2.5" gives the key "weight" and the
        // value "2.5".
        if (equals == std::string::npos || equals == 0) {
            why = where + "neither a section nor key=value";
            return false;
        }
        if (!valueOk(line.substr(0, equals), line.substr(equals + 1))) {
            why = where + "not a value the program writes";
            return false;
        }
    }
    return true;
}

// --- runs ---

void CheckStore(
    const std::string& path, bool mustExist,
    const std::function<bool(const std::string& key, const std::string& value)>& valueOk,
    Outcome& outcome) {
    std::string bytes;
    // An unreadable file is a failure only when it must exist; otherwise it is skipped and not
    // counted as checked.
    if (!common::ReadFileBytes(path, bytes)) {
        if (mustExist) outcome.badFiles.push_back(path + ": cannot be read");
        return;
    }
    std::string why;
    if (!IsWellFormedStore(bytes, valueOk, why)) outcome.badFiles.push_back(path + ": " + why);
    // A file that was read counts as checked even when it is bad.
    ++outcome.storesChecked;
}

namespace {

double SecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

void ShortRun(const char* what, const Runner& run) {
    // A fixed seed with 3000 events and a 50 s limit. At least 1000 events are expected, so a run
    // that keeps ending or failing to start shows up as a failure.
    const unsigned seed = 1213;
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = run(seed, 3000, std::chrono::seconds(50));
    PrintStats(what, seed, outcome.stats, outcome.questions, SecondsSince(started),
               outcome.storesChecked);
    EXPECT_GE(outcome.stats.events, 1000) << "the run ended early";
    EXPECT_GE(outcome.storesChecked, 1u);
    for (const std::string& bad : outcome.badFiles) ADD_FAILURE() << bad;
}

int LongRunMain(int argc, char** argv, const char* program, const Runner& run) {
    // The argument count is checked before InitGoogleTest, which can remove its own flags from
    // argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SECONDS [SEED]\n", program);
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    // The offscreen platform is used unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // A SECONDS that is not a number parses as 0. The run then sends no events, and the exit code
    // is 1.
    const long seconds = std::strtol(argv[1], nullptr, 10);
    const unsigned seed =
        argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261213u;
    const auto started = std::chrono::steady_clock::now();
    // No count limit: the time limit ends the run.
    const Outcome outcome =
        run(seed, std::numeric_limits<long>::max(), std::chrono::seconds(seconds));
    const std::string what = std::string(program) + ", long run";
    PrintStats(what.c_str(), seed, outcome.stats, outcome.questions, SecondsSince(started),
               outcome.storesChecked);
    for (const std::string& bad : outcome.badFiles) std::fprintf(stderr, "BAD: %s\n", bad.c_str());
    // The exit code is 0 only when no file was bad and at least one event was sent.
    return outcome.badFiles.empty() && outcome.stats.events > 0 ? 0 : 1;
}

}  // namespace monkey
