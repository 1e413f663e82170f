// The start of Kelvrin on the demo installation: the splash, the directory chooser on the
// first start, the scan due at start with its progress window, a rescan with the backup of
// the store, and the small windows (splash, about box, chooser, progress).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>

#include "common/MessageText.h"
#include "common/Platform.h"
#include "common/ProfileStore.h"
#include "common/gui/Cp1252.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/shell/AboutBox.h"
#include "kelvrin/shell/DirectoryChooser.h"
#include "kelvrin/shell/ScanProgressWindow.h"
#include "kelvrin/shell/SplashWindow.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace {

namespace fs = std::filesystem;
using kelvrin::shell::DirectoryChooser;
using kelvrin::shell::MainWindow;
using kelvrin::shell::ScanProgressWindow;
using kelvrin::shell::StartupWorker;
using kelvrintest::AnswerModal;
using kelvrintest::Find;
using kelvrintest::KelvrinFixture;

// Compared whole, \r\n breaks included, with the message the program gives before a scan it runs
// at start. The first-start, due-scan and read-only tests use it as it stands, and the rescan
// tests use it through WithBackupNote or as a prefix, so any change to the program's wording must
// be made here too.
const std::string kScanMessage =
    "\r\nYour TA:K folder will now be scanned.... \r\nThis can take up to 2 minutes";

// The rescan's message when the store holds a profile: where its backup goes.
std::string WithBackupNote(const std::string& message, const std::string& programFolder) {
    // Adds a blank line, two \r\n pairs, and then the sentence naming
    // BackupsFolder(programFolder), ending in a period. For message "M" the result is
    // "M\r\n\r\nYour current profile is kept as a backup in " followed by that folder and ".".
    return message + "\r\n\r\nYour current profile is kept as a backup in " +
           kelvrin::BackupsFolder(programFolder) + ".";
}

// Counts the demo units whose listed flag is set. This is the number of rows a finished scan must
// show, so units not marked listed are expected to stay out of the list. If Units() held five
// entries and three were listed, the result is 3.
size_t ListedDemoUnits() {
    size_t listed = 0;
    for (const kelvrin::demo::DemoUnit& unit : kelvrin::demo::Units())
        if (unit.listed) ++listed;
    return listed;
}

// Restores the process's current folder.
class CurrentFolder {
public:
    // Reads the old folder before changing it, so the destructor can go back. EXPECT_TRUE only
    // records a failed change and does not stop the object from being built, so the restore still
    // runs.
    explicit CurrentFolder(const std::string& folder) : old_(common::platform::CurrentFolder()) {
        EXPECT_TRUE(common::platform::SetCurrentFolder(folder));
    }
    // The result of the restore is ignored, since a destructor has no way to report it.
    ~CurrentFolder() { common::platform::SetCurrentFolder(old_); }

private:
    // The process's current folder at construction, set again on destruction.
    std::string old_;
};

// Removing the settings file leaves no stored directory. StartProgram then tells the user and
// opens the chooser, which must start at the game folder because the current folder is set to it.
// Pressing OK stores that folder and lets the due scan run before the main window appears.
TEST(Start, FirstStartAsksForTheDirectoryThenScansAndLists) {
    KelvrinFixture fixture;
    fs::remove(kelvrin::SettingsPath(fixture.ProgramFolder()));
    // The chooser starts at the current folder: the game's.
    const CurrentFolder current(fixture.TakDirectory());

    StartupWorker& worker = fixture.NewWorker();
    // AnswerModal runs the first callable and answers the chooser with the second. It returns
    // whether a chooser came up at all, which is checked below.
    bool chooserSeen = AnswerModal<DirectoryChooser>(
        [&] { worker.StartProgram(); },
        [&](DirectoryChooser& chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Set TA:Kingdoms Directory"));
            EXPECT_EQ(Find<QLabel>(&chooser, "hintLabel")->text(),
                      QStringLiteral("Browse to your TA:K directory and press 'OK'"));
            EXPECT_GT(Find<QComboBox>(&chooser, "driveBox")->count(), 0);
            EXPECT_EQ(chooser.DirPath(), fixture.TakDirectory());
            // The message came first.
            EXPECT_EQ(fixture.prompts.messages.size(), 1u);
            // OK here both stores the directory and ends the modal loop, so the startup can go on
            // to the scan.
            QTest::mouseClick(Find<QPushButton>(&chooser, "okButton"), Qt::LeftButton);
        });
    EXPECT_TRUE(chooserSeen);
    MainWindow* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);

    // Only two messages in all: the request for the directory, then the scan notice given after
    // OK.
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "TAK Dravik");
    EXPECT_EQ(fixture.prompts.messages[0].text, "Please Select Your TA:Kingdoms Directory");
    EXPECT_EQ(fixture.prompts.messages[1].text, kScanMessage);
    EXPECT_EQ(kelvrin::ReadTakDir(fixture.ProgramFolder()), fixture.TakDirectory());
    // A capital "No" is what a completed scan leaves. The chooser's OK writes "yes" and the
    // failure path "no", so the case shows which step wrote last.
    EXPECT_EQ(kelvrin::ReadScanDir(fixture.ProgramFolder()), "No");
    // The scan creates these folders under the program folder; each failure names the missing one.
    for (const char* folder :
         {"profiles", "profiles/units", "profiles/anims", "profiles/anims/buildpic"})
        EXPECT_TRUE(fs::is_directory(fs::path(fixture.ProgramFolder()) / folder)) << folder;
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
    auto* list = Find<QTreeView>(window, "unitList");
    EXPECT_EQ(list->model()->rowCount(), static_cast<int>(ListedDemoUnits()));
    // columnCount is asserted to be 7 before the loop, so headers[column] never reads past the
    // seven names.
    const QStringList headers{"Unit Name", "Unit Callname", "Side",        "Category",
                              "Weight",    "Limit",         "Build Chance"};
    ASSERT_EQ(list->model()->columnCount(), 7);
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
    // Both totals are 0, because a store just written by the scan holds weight "0" for every unit.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("TA:Kingdoms Dravik Beta-- (Total Weight= 0 , Total Percent = 0% )"));
}

// The close box gives the chooser no answer. Nothing is stored, and no scan is started.
TEST(Start, ClosingTheChooserByItsCloseBoxStoresNothing) {
    KelvrinFixture fixture;
    fs::remove(kelvrin::SettingsPath(fixture.ProgramFolder()));
    StartupWorker& worker = fixture.NewWorker();
    AnswerModal<DirectoryChooser>([&] { worker.StartProgram(); },
                                  [](DirectoryChooser& chooser) { chooser.close(); });
    // No directory, no scan due: the window opens on an empty list and the opening's
    // failure path stores "no".
    MainWindow* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(kelvrin::ReadTakDir(fixture.ProgramFolder()), "");
    // The lower-case "no" comes from the opening's failure path, unlike the capital "No" a scan
    // leaves.
    EXPECT_EQ(kelvrin::ReadScanDir(fixture.ProgramFolder()), "no");
    EXPECT_EQ(window->Rows().RowCount(), 0u);
    EXPECT_EQ(Find<QLabel>(window, "unitNameLabel")->text(),
              QStringLiteral("No Picture to Display"));
    EXPECT_TRUE(Find<QLabel>(window, "pictureNotFoundLabel")->isVisible());
    EXPECT_EQ(Find<QLabel>(window, "statusPanel")->text(), QStringLiteral("Ready"));
    EXPECT_EQ(Find<QLabel>(window, "countPanel")->text(), QStringLiteral("Ready"));
    // No row to show: the right button opens no dialog.
    auto* list = Find<QTreeView>(window, "unitList");
    // AnswerModal returns false when no dialog comes up, so a right press on an empty list must
    // open nothing.
    const bool opened = AnswerModal<QDialog>(
        [&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, QPoint(20, 20)); },
        [](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(opened);
}

// The fixture's fresh settings make a scan due at start. StartProgram comes back with the progress
// window on screen and no main window yet. The scan then advances only inside WaitForMainWindow's
// event processing, so the handlers connected below see each of its steps.
TEST(Start, ADueScanRunsBeforeAnyListAndTheBarReachesItsMaximumAtTheLastFile) {
    KelvrinFixture fixture;
    StartupWorker& worker = fixture.NewWorker();
    worker.StartProgram();
    // The message, then the main window closed before it was shown: the progress window.
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "TAK Dravik");
    EXPECT_EQ(fixture.prompts.messages[0].text, kScanMessage);
    EXPECT_EQ(worker.MainWindow(), nullptr);
    // The worker stays hidden.
    EXPECT_EQ(worker.windowTitle(), QStringLiteral("HPI Demo"));
    EXPECT_FALSE(worker.isVisible());
    ScanProgressWindow* progress = worker.ProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Loading Units......"));
    EXPECT_FALSE(progress->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    std::vector<int> values;
    int maximum = -1;
    QStringList captions;
    QProgressBar* bar = progress->ProgressBar();
    // bar is captured by value. The maximum is read again at every change, so the last one
    // recorded is the maximum in force when the final value was set.
    QObject::connect(bar, &QProgressBar::valueChanged, [&, bar](int value) {
        values.push_back(value);
        maximum = bar->maximum();
    });
    QObject::connect(progress, &QWidget::windowTitleChanged,
                     [&](const QString& title) { captions << title; });

    MainWindow* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The expected maximum is the number of entries directly in the game folder, since
    // directory_iterator does not recurse. With 4 entries, the bar's maximum and its last value
    // must both be 4.
    const int files = static_cast<int>(
        std::distance(fs::directory_iterator(fixture.TakDirectory()), fs::directory_iterator()));
    EXPECT_EQ(maximum, files);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), files);
    // Each value once, in order: the maximum only at the last file.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_LT(values[i - 1], values[i]);
    // A caption naming data.hpi must appear, and none may name maps.hpi.
    EXPECT_TRUE(captions.contains(QStringLiteral("Loading Units.......data.hpi")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Loading Units.......maps.hpi")));
    EXPECT_TRUE(captions.filter(QStringLiteral("Extracting......")).size() > 0);
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
    EXPECT_EQ(kelvrin::ReadScanDir(fixture.ProgramFolder()), "No");
    // Once the main window is up, the worker no longer holds a progress window.
    EXPECT_EQ(worker.ProgressWindow(), nullptr);
}

// Start gives a running main window. Writing a weight makes the store hold a profile, so the
// rescan must back it up. before keeps its bytes for comparison with the copy, and the message
// list is cleared so only the rescan's message counts.
TEST(Start, ARescanKeepsABackupOfTheStoreAndStartsItAfresh) {
    KelvrinFixture fixture;
    MainWindow& first = fixture.Start();
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "7"));
    const std::string before = testsupport::readFile(store.Path());
    fixture.prompts.messages.clear();

    // The user's place for the window, on the screen (the first start's window is as wide
    // as the tests' screen).
    first.setGeometry(QRect(QPoint(37, 41), first.size() - QSize(50, 30)));
    // The geometry is read back after setGeometry, so the comparison uses what the window actually
    // took.
    const QRect placed = first.geometry();
    Find<QAction>(&first, "rescanGameDirectoryAction")->trigger();
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].text,
              WithBackupNote(kScanMessage, fixture.ProgramFolder()));
    MainWindow* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // It comes back where the user left it, after the progress window has gone.
    EXPECT_EQ(window->geometry(), placed);
    // The progress window may already be deleted or only hidden; either passes.
    EXPECT_TRUE(fixture.Worker().ProgressWindow() == nullptr ||
                !fixture.Worker().ProgressWindow()->isVisible());

    const fs::path backups = kelvrin::BackupsFolder(fixture.ProgramFolder());
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(backups)) copies.push_back(entry.path());
    // Exactly one backup must exist. It has the .vuz extension and is byte for byte the store as
    // it was before the rescan.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].extension(), ".vuz");
    EXPECT_EQ(testsupport::readFile(copies[0]), before);
    // The status bar names the backup.
    auto* notes = Find<QLabel>(window, "notesPanel");
    EXPECT_TRUE(notes->isVisible());
    // The tooltip must hold the same PathToQString form of the backup's path that the program
    // displays.
    EXPECT_TRUE(notes->toolTip().contains(common::gui::PathToQString(copies[0].string())));
    // The store starts again with the defaults.
    EXPECT_EQ(kelvrin::ProfileStore(fixture.ProgramFolder()).Read("ARASWORD", "weight"), "0");
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
}

// Events for a while: long enough for a loop of scans to show itself.
void RunEventsFor(int milliseconds) {
    // Processes events for at most 20 ms per pass until the time has run out. The loop therefore
    // lasts at least milliseconds, plus at most one pass.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// "scandir" = "No" cannot be stored after the scan (a read-only ai.dat): the user is told
// once, naming the file, and the main window lists what was extracted without scanning
// again.
TEST(Start, AScanWhoseEndCannotBeStoredIsToldOnceAndListsWithoutScanningAgain) {
    // Taking the write bits off the settings file makes it impossible to store the scan's end.
    // Permissions are restored right after the events have run and before the first ASSERT, so an
    // early return cannot leave the file read-only.
    KelvrinFixture fixture;
    const std::string settings = kelvrin::SettingsPath(fixture.ProgramFolder());
    ASSERT_TRUE(kelvrin::IsScanDue(fixture.ProgramFolder()));
    fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read);
    StartupWorker& worker = fixture.NewWorker();
    worker.StartProgram();
    MainWindow* window = fixture.WaitForMainWindow();
    // 300 ms of further events give a scan that restarts itself time to show, as a progress window
    // or as another message.
    RunEventsFor(300);
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(worker.MainWindow(), window);
    EXPECT_EQ(worker.ProgressWindow(), nullptr);
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_EQ(fixture.prompts.messages[0].text, kScanMessage);
    EXPECT_EQ(fixture.prompts.messages[1].title, "TAK Dravik");
    // The second message must hold the settings path followed by ": ", which the program puts
    // before the reason.
    EXPECT_NE(fixture.prompts.messages[1].text.find(settings + ": "), std::string::npos)
        << fixture.prompts.messages[1].text;
    // The flag still reads "yes", because the "No" the scan tried to write was never stored.
    EXPECT_EQ(kelvrin::ReadScanDir(fixture.ProgramFolder()), "yes");
}

// A store with content whose backup cannot be made is kept, and the user is told why the
// rescan did not start it afresh.
TEST(Start, ARescanThatKeepsTheStoreSaysWhyOnce) {
    // A plain file where the backups folder would be created makes the copy fail, so the rescan
    // must keep the store and say why.
    KelvrinFixture fixture;
    MainWindow& first = fixture.Start();
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "7"));
    // A file where the backups folder goes: the copy cannot be made.
    testsupport::writeFile(fs::path(fixture.ProgramFolder()) / "backups", "in the way");
    fixture.prompts.messages.clear();

    Find<QAction>(&first, "rescanGameDirectoryAction")->trigger();
    MainWindow* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    // The question before the scan (with its note on the backup), then why the store stays.
    EXPECT_EQ(fixture.prompts.messages[0].text.rfind(kScanMessage, 0), 0u);
    EXPECT_NE(fixture.prompts.messages[1].text.find(store.Path()), std::string::npos)
        << fixture.prompts.messages[1].text;
    EXPECT_NE(fixture.prompts.messages[1].text.find("kept"), std::string::npos);
    // The weight written before the rescan is still there, so the store was kept.
    EXPECT_EQ(kelvrin::ProfileStore(fixture.ProgramFolder()).Read("ARASWORD", "weight"), "7");
}

// "OK" that cannot store the directory says so, naming ai.dat, and the chooser stays open.
TEST(DirectoryChooser, OkThatCannotStoreSaysSoAndStaysOpen) {
    // The settings file is created empty and then left without write bits. OK cannot store the
    // folder, and ChooseTakDirectory is called directly so its false result can be seen.
    KelvrinFixture fixture;
    const std::string settings = kelvrin::SettingsPath(fixture.ProgramFolder());
    testsupport::writeFile(settings, "");
    fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read);
    bool stayed = false;
    bool stored = true;
    const bool seen = AnswerModal<DirectoryChooser>(
        [&] {
            stored = kelvrin::shell::ChooseTakDirectory(fixture.prompts, fixture.ProgramFolder(),
                                                        nullptr);
        },
        [&](DirectoryChooser& chooser) {
            QTest::mouseClick(Find<QPushButton>(&chooser, "okButton"), Qt::LeftButton);
            // Visibility is read right after the click: the chooser must still be open after the
            // failed store. The test then closes it itself to end the modal loop.
            stayed = chooser.isVisible();
            chooser.close();
        });
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(stored);
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_EQ(fixture.prompts.messages[0].text, "Please Select Your TA:Kingdoms Directory");
    EXPECT_NE(fixture.prompts.messages[1].text.find(settings + ": "), std::string::npos)
        << fixture.prompts.messages[1].text;
    // The file is still empty, so nothing was partly written.
    EXPECT_EQ(testsupport::readFile(settings), "");
}

// Choosing a new directory from the menu rescans even when the chooser is closed without OK. The
// notice here ends in "Please be patient..." instead of the start's wording, and carries the
// backup note.
TEST(Start, SelectingTheDirectoryRescansEvenWhenTheChooserIsClosed) {
    KelvrinFixture fixture;
    MainWindow& first = fixture.Start();
    fixture.prompts.messages.clear();
    AnswerModal<DirectoryChooser>(
        [&] { Find<QAction>(&first, "chooseGameDirectoryAction")->trigger(); },
        [](DirectoryChooser& chooser) { chooser.close(); });
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_EQ(fixture.prompts.messages[0].text, "Please Select Your TA:Kingdoms Directory");
    EXPECT_EQ(
        fixture.prompts.messages[1].text,
        WithBackupNote("\r\nYour TA:K folder will now be scanned.... \r\nPlease be patient...",
                       fixture.ProgramFolder()));
    MainWindow* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The directory stored before is the one scanned.
    EXPECT_EQ(kelvrin::ReadTakDir(fixture.ProgramFolder()), fixture.TakDirectory());
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
}

// A scan that opened no archive says so, naming the folder, and offers the chooser; a
// folder chosen there is scanned next.
TEST(Start, AScanThatOpensNoArchiveSaysSoAndOffersTheChooser) {
    // An empty folder is stored as the game directory, so the scan finds no archive.
    KelvrinFixture fixture;
    const std::string empty = fixture.TempFile("no-game");
    fs::create_directory(empty);
    ASSERT_TRUE(kelvrin::WriteTakDir(fixture.ProgramFolder(), empty));
    StartupWorker& worker = fixture.NewWorker();
    size_t toldBefore = 0;
    bool answered = false;
    const bool chooserSeen = AnswerModal<DirectoryChooser>(
        [&] {
            // The chooser comes up only after the failed scan, from the event loop, so the trigger
            // waits for the answer. The flag ends the wait early; the 20000 ms timeout result is
            // ignored because chooserSeen is checked after.
            worker.StartProgram();
            (void)QTest::qWaitFor([&] { return answered; }, 20000);
        },
        [&](DirectoryChooser& chooser) {
            answered = true;
            // Counts the messages given before the chooser: the scan notice and the no-archive
            // message.
            toldBefore = fixture.prompts.messages.size();
            // The progress window has gone; no main window yet.
            EXPECT_TRUE(worker.ProgressWindow() == nullptr ||
                        !worker.ProgressWindow()->isVisible());
            EXPECT_EQ(worker.MainWindow(), nullptr);
            // An ASSERT failing in this lambda returns only from the lambda, skipping the OK
            // click.
            ASSERT_TRUE(chooser.OpenFolder(fixture.TakDirectory()));
            QTest::mouseClick(Find<QPushButton>(&chooser, "okButton"), Qt::LeftButton);
        });
    EXPECT_TRUE(chooserSeen);
    ASSERT_EQ(toldBefore, 2u);
    EXPECT_EQ(fixture.prompts.messages[1].text,
              "No TA:Kingdoms archives were found in " + empty + ".");
    MainWindow* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
    EXPECT_EQ(kelvrin::ReadTakDir(fixture.ProgramFolder()), fixture.TakDirectory());
}

// A store that cannot be written is told once at the start, naming the file and why;
// the opening's own writes are not told again.
TEST(Start, AStoreThatCannotBeWrittenIsToldOnceAtTheStart) {
    // After a first Start has written the store, renaming one section leaves ARASWORD without
    // stored values. The next opening then wants to write its defaults into a store with no write
    // bits.
    KelvrinFixture fixture;
    fixture.Start();
    const std::string store = kelvrin::StorePath(fixture.ProgramFolder());
    // A unit without stored values makes the opening write its defaults.
    std::string text = testsupport::readFile(store);
    // 10 is the length of "[ARASWORD]": one bracket, eight letters, one bracket.
    text.replace(text.find("[ARASWORD]"), 10, "[OTHER]");
    testsupport::writeFile(store, text);
    fs::permissions(store, fs::perms::owner_read | fs::perms::group_read);
    fixture.prompts.messages.clear();
    MainWindow& window = fixture.Start();
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    // Exactly one message, built the way the program builds it: "cannot write <store>: " followed
    // by the system's text for permission denied, passed through StoreNotWritable and
    // PlainMessage.
    EXPECT_EQ(fixture.prompts.messages[0].text,
              common::PlainMessage(common::StoreNotWritable(
                  "cannot write " + store + ": " +
                  std::make_error_code(std::errc::permission_denied).message())));
    EXPECT_EQ(window.Rows().RowCount(), ListedDemoUnits());
    // The store's text is unchanged, so no partial write went through.
    EXPECT_EQ(testsupport::readFile(store), text);
    fs::permissions(store, fs::perms::owner_all);
}

// A 60000 ms close timer keeps the splash from closing by itself during the test, so only the key
// can have hidden it.
TEST(Splash, ShowsTheProgramAndClosesAtTheFirstKey) {
    kelvrin::shell::SplashWindow splash(60000);
    EXPECT_EQ(Find<QLabel>(&splash, "titleLabel")->text(), QStringLiteral("TA:Kingdoms Dravik"));
    EXPECT_EQ(Find<QLabel>(&splash, "versionLabel")->text(), QStringLiteral("Version 1.2"));
    EXPECT_EQ(Find<QLabel>(&splash, "authorLabel")->text(), QStringLiteral("By: Quellhart"));
    EXPECT_EQ(Find<QLabel>(&splash, "tilePicture")->pixmap().size(), QSize(96, 96));
    EXPECT_FALSE(Find<QLabel>(&splash, "logoPicture")->pixmap().isNull());
    EXPECT_EQ(Find<QTimer>(&splash, "closeTimer")->interval(), 60000);
    splash.open();
    ASSERT_TRUE(splash.isVisible());
    QTest::keyClick(Find<QLabel>(&splash, "titleLabel"), Qt::Key_A);
    EXPECT_FALSE(splash.isVisible());
}

// Setting both variables to an empty value leaves the built-in durations in force: 2000 ms for the
// splash and 1000 ms for the progress window's delay.
TEST(Splash, StaysTwoSecondsAndTheProgressWindowOneUnlessTold) {
    testsupport::ScopedEnv splash("KELVRIN_SPLASH_MS", "");
    testsupport::ScopedEnv delay("KELVRIN_SCAN_DELAY_MS", "");
    EXPECT_EQ(kelvrin::shell::SplashWindow::DurationMs(), 2000);
    EXPECT_EQ(ScanProgressWindow::DelayMs(), 1000);
}

// The callable given to the box stands in for opening links. It records each URL and reports
// success, so clicking the links opens nothing outside the test. The box is made on the heap
// because closing it may delete it.
TEST(AboutBox, ShowsTheProgramAndOpensItsLinksThroughTheSeam) {
    std::vector<QUrl> opened;
    auto* about = new kelvrin::shell::AboutBox(nullptr, [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    about->show();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About TAK Vuz"));
    EXPECT_EQ(Find<QLabel>(about, "titleLabel")->text(), QStringLiteral("TAK Dravik"));
    EXPECT_EQ(Find<QLabel>(about, "versionLabel")->text(), QStringLiteral("V 1.2"));
    EXPECT_EQ(Find<QLabel>(about, "supportLink")->text(), QStringLiteral("Support"));
    const QString credits = kelvrin::shell::AboutBox::Credits();
    EXPECT_TRUE(credits.contains(QStringLiteral("TAK Dravik")));
    EXPECT_TRUE(credits.contains(QStringLiteral("1.2")));
    EXPECT_TRUE(credits.contains(QStringLiteral("GPL-2.0-or-later")));
    QTest::mouseClick(Find<QLabel>(about, "webLink"), Qt::LeftButton);
    QTest::mouseClick(Find<QLabel>(about, "supportLink"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    // The web link is clicked first and the support link second, so the schemes come in that
    // order.
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
    // Esc closes it (and deletes it).
    QPointer<QWidget> alive(about);
    QTest::keyClick(about, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    // delete on the QPointer's data is a no-op if the box already deleted itself, and frees it if
    // it did not.
    delete alive.data();
}

TEST(AboutBox, EnterPressesOk) {
    // An empty callable is given, since no link is clicked here.
    auto* about = new kelvrin::shell::AboutBox(nullptr, {});
    about->show();
    QPointer<QWidget> alive(about);
    QTest::keyClick(Find<QPushButton>(about, "okButton"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    delete alive.data();
}

// A temporary tree with a Kingdoms folder and a separate program folder keeps the chooser's writes
// away from the fixture.
TEST(DirectoryChooser, OkStoresTheFolderThenTheScanFlag) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "Kingdoms");
    const std::string program = (dir.path() / "program").string();
    fs::create_directory(program);
    DirectoryChooser chooser(program, nullptr);
    ASSERT_TRUE(chooser.OpenFolder(dir.path().string()));
    chooser.open();
    auto* list = Find<QListWidget>(&chooser, "folderList");
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().trimmed() != QStringLiteral("Kingdoms")) continue;
        const QRect rect = list->visualItemRect(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        // The single click picks the folder, and the double click enters it; either way DirPath
        // must end up at Kingdoms.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    const std::string kingdoms = (dir.path() / "Kingdoms").string();
    EXPECT_EQ(chooser.DirPath(), kingdoms);
    // Choosing a drive moves the folder list to it; the first folder chosen again after.
    auto* drives = Find<QComboBox>(&chooser, "driveBox");
    // Only where the drive box lists "/" is the drive change tried. findText returns -1 otherwise,
    // and the step is skipped.
    const int root = drives->findText(QStringLiteral("/"));
    if (root >= 0 && drives->currentIndex() != root) {
        drives->setCurrentIndex(root);
        EXPECT_EQ(chooser.DirPath(), "/");
        ASSERT_TRUE(chooser.OpenFolder(kingdoms));
    }
    // A drive that cannot be opened leaves the list where it was.
    EXPECT_FALSE(chooser.OpenFolder((dir.path() / "missing").string()));
    EXPECT_EQ(chooser.DirPath(), kingdoms);
    QTest::mouseClick(Find<QPushButton>(&chooser, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(kelvrin::ReadTakDir(program), kingdoms);
    EXPECT_EQ(kelvrin::ReadScanDir(program), "yes");
    const std::string settings = testsupport::readFile(kelvrin::SettingsPath(program));
    // In the settings file, TAKDir= must come before scandir=yes, the order in which OK stores
    // them.
    EXPECT_LT(settings.find("TAKDir="), settings.find("scandir=yes"));
}

// A single click on a folder makes it the one "OK" uses, shown in words above "OK"; the
// keyboard focus starts in the folder list.
TEST(DirectoryChooser, AClickChoosesTheFolderAndTheLabelSaysWhich) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "Kingdoms");
    const std::string program = (dir.path() / "program").string();
    fs::create_directory(program);
    DirectoryChooser chooser(program, nullptr);
    ASSERT_TRUE(chooser.OpenFolder(dir.path().string()));
    chooser.show();
    // Makes the chooser the active window so its focus widget can be compared.
    QApplication::setActiveWindow(&chooser);
    auto* list = Find<QListWidget>(&chooser, "folderList");
    EXPECT_EQ(chooser.focusWidget(), list);
    auto* label = Find<QLabel>(&chooser, "pathLabel");
    EXPECT_EQ(label->text(), common::gui::PathToQString(dir.path().string()));
    const std::string kingdoms = (dir.path() / "Kingdoms").string();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().trimmed() != QStringLiteral("Kingdoms")) continue;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(i)).center());
    }
    EXPECT_EQ(label->text(), common::gui::PathToQString(kingdoms));
    EXPECT_EQ(chooser.DirPath(), kingdoms);
    // Above "OK".
    EXPECT_LT(label->geometry().bottom(),
              Find<QPushButton>(&chooser, "okButton")->geometry().top());
    QTest::mouseClick(Find<QPushButton>(&chooser, "okButton"), Qt::LeftButton);
    EXPECT_EQ(kelvrin::ReadTakDir(program), kingdoms);
}

}  // namespace

namespace {

// HOME and WINEPREFIX point into the temporary tree, and XDG_DATA_HOME is empty. The game folder
// in the prefix holds two empty archive files, and the stored directory points at a folder that
// does not exist. The chooser is expected to open at the installation found and name it in its
// drive box.
TEST(DirectoryChooser, OpensAtTheInstallationFoundWhenTheStoredFolderIsGone) {
    testsupport::TempDir root;
    const testsupport::ScopedEnv home("HOME", (root.path() / "home").string());
    const testsupport::ScopedEnv data("XDG_DATA_HOME", "");
    const testsupport::ScopedEnv prefix("WINEPREFIX", (root.path() / "prefix").string());
    const fs::path game = root.path() / "prefix" / "drive_c" / "Program Files" / "TA Kingdoms";
    fs::create_directories(game);
    testsupport::writeFile(game / "DATA.HPI", "");
    testsupport::writeFile(game / "english.hpi", "");
    const std::string program = (root.path() / "program").string();
    fs::create_directories(program);
    ASSERT_TRUE(kelvrin::WriteTakDir(program, (root.path() / "gone").string()));
    // The drive box's text for the installation: the title, an em dash, "Wine prefix" and the
    // prefix's path.
    const QString listed = QStringLiteral("TA:Kingdoms \u2014 Wine prefix ") +
                           common::gui::PathToQString((root.path() / "prefix").string());

    guitest::ScriptedPrompts prompts;
    bool stored = false;
    EXPECT_TRUE(AnswerModal<DirectoryChooser>(
        [&] { stored = kelvrin::shell::ChooseTakDirectory(prompts, program, nullptr); },
        [&](DirectoryChooser& chooser) {
            EXPECT_EQ(chooser.DirPath(), game.string());
            EXPECT_EQ(Find<QComboBox>(&chooser, "driveBox")->currentText(), listed);
            QTest::mouseClick(Find<QPushButton>(&chooser, "okButton"), Qt::LeftButton);
        }));
    // OK stored the found folder. The only message given was the request for the directory.
    EXPECT_TRUE(stored);
    EXPECT_EQ(kelvrin::ReadTakDir(program), game.string());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Please Select Your TA:Kingdoms Directory");

    // With a stored folder that is there, the chooser starts at the current folder and
    // lists the installation in its drive list; picking it goes there.
    const CurrentFolder current(root.path().string());
    // The second call's result is ignored, because the chooser is closed without OK.
    EXPECT_TRUE(AnswerModal<DirectoryChooser>(
        [&] { kelvrin::shell::ChooseTakDirectory(prompts, program, nullptr); },
        [&](DirectoryChooser& chooser) {
            EXPECT_EQ(chooser.DirPath(), root.path().string());
            auto* drives = Find<QComboBox>(&chooser, "driveBox");
            const int item = drives->findText(listed);
            EXPECT_GE(item, 0);
            drives->setCurrentIndex(item);
            EXPECT_EQ(chooser.DirPath(), game.string());
            chooser.close();
        }));
}

}  // namespace
