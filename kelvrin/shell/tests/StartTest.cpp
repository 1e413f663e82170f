// The start of Kelvrin on the demo installation: the splash, the directory chooser on the
// first start, the scan due at start with its progress window, a rescan with the backup of
// the store, and the small windows (splash, about box, chooser, progress).

#include <gtest/gtest.h>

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

#include "common/Platform.h"
#include "common/gui/Cp1252.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/shell/Form2.h"
#include "kelvrin/shell/Form5.h"
#include "kelvrin/shell/frmAbout.h"
#include "kelvrin/shell/frmSplash.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace {

namespace fs = std::filesystem;
using kelvrin::shell::Form1;
using kelvrin::shell::Form2;
using kelvrin::shell::Form3;
using kelvrin::shell::Form5;
using kelvrintest::AnswerModal;
using kelvrintest::Find;
using kelvrintest::KelvrinFixture;

const std::string kScanMessage =
    "\r\nYour TA:K folder will now be scanned.... \r\nThis can take up to 2 minutes";

size_t ListedDemoUnits() {
    size_t listed = 0;
    for (const kelvrin::demo::DemoUnit& unit : kelvrin::demo::Units())
        if (unit.listed) ++listed;
    return listed;
}

// Restores the process's current folder.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : old_(common::platform::CurrentFolder()) {
        EXPECT_TRUE(common::platform::SetCurrentFolder(folder));
    }
    ~CurrentFolder() { common::platform::SetCurrentFolder(old_); }

private:
    std::string old_;
};

TEST(Start, FirstStartAsksForTheDirectoryThenScansAndLists) {
    KelvrinFixture fixture;
    fs::remove(kelvrin::SettingsPath(fixture.ProgramFolder()));
    // The chooser starts at the current folder: the game's.
    const CurrentFolder current(fixture.TakDirectory());

    Form1& worker = fixture.NewWorker();
    bool chooserSeen = AnswerModal<Form5>(
        [&] { worker.Form_Load(); },
        [&](Form5& chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Set TA:Kingdoms Directory"));
            EXPECT_EQ(Find<QLabel>(&chooser, "Label1")->text(),
                      QStringLiteral("Browse to your TA:K directory and press 'OK'"));
            EXPECT_GT(Find<QComboBox>(&chooser, "Drive1")->count(), 0);
            EXPECT_EQ(chooser.DirPath(), fixture.TakDirectory());
            // The message came first.
            EXPECT_EQ(fixture.prompts.messages.size(), 1u);
            QTest::mouseClick(Find<QPushButton>(&chooser, "Command1"), Qt::LeftButton);
        });
    EXPECT_TRUE(chooserSeen);
    Form3* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);

    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "TAK Dravik");
    EXPECT_EQ(fixture.prompts.messages[0].text, "Please Select Your TA:Kingdoms Directory");
    EXPECT_EQ(fixture.prompts.messages[1].text, kScanMessage);
    EXPECT_EQ(kelvrin::ReadTakDir(fixture.ProgramFolder()), fixture.TakDirectory());
    EXPECT_EQ(kelvrin::ReadScanDir(fixture.ProgramFolder()), "No");
    for (const char* folder :
         {"profiles", "profiles/units", "profiles/anims", "profiles/anims/buildpic"})
        EXPECT_TRUE(fs::is_directory(fs::path(fixture.ProgramFolder()) / folder)) << folder;
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
    auto* list = Find<QTreeView>(window, "ListView1");
    EXPECT_EQ(list->model()->rowCount(), static_cast<int>(ListedDemoUnits()));
    const QStringList headers{"Unit Name", "Unit Callname", "Side",        "Category",
                              "Weight",    "Limit",         "Build Chance"};
    ASSERT_EQ(list->model()->columnCount(), 7);
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("TA:Kingdoms Dravik Beta-- (Total Weight= 0 , Total Percent = 0% )"));
}

TEST(Start, ClosingTheChooserByItsCloseBoxStoresNothing) {
    KelvrinFixture fixture;
    fs::remove(kelvrin::SettingsPath(fixture.ProgramFolder()));
    Form1& worker = fixture.NewWorker();
    AnswerModal<Form5>([&] { worker.Form_Load(); }, [](Form5& chooser) { chooser.close(); });
    // No directory, no scan due: the window opens on an empty list and the opening's
    // failure path stores "no".
    Form3* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(kelvrin::ReadTakDir(fixture.ProgramFolder()), "");
    EXPECT_EQ(kelvrin::ReadScanDir(fixture.ProgramFolder()), "no");
    EXPECT_EQ(window->Rows().RowCount(), 0u);
    EXPECT_EQ(Find<QLabel>(window, "Label1")->text(), QStringLiteral("No Picture to Display"));
    EXPECT_TRUE(Find<QLabel>(window, "Label2")->isVisible());
    EXPECT_EQ(Find<QLabel>(window, "Panel1")->text(), QStringLiteral("Ready"));
    EXPECT_EQ(Find<QLabel>(window, "Panel2")->text(), QStringLiteral("Ready"));
    // No row to show: the right button opens no dialog.
    auto* list = Find<QTreeView>(window, "ListView1");
    const bool opened = AnswerModal<QDialog>(
        [&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, QPoint(20, 20)); },
        [](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(opened);
}

TEST(Start, ADueScanRunsBeforeAnyListAndTheBarReachesItsMaximumAtTheLastFile) {
    KelvrinFixture fixture;
    Form1& worker = fixture.NewWorker();
    worker.Form_Load();
    // The message, then the main window closed before it was shown: the progress window.
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "TAK Dravik");
    EXPECT_EQ(fixture.prompts.messages[0].text, kScanMessage);
    EXPECT_EQ(worker.MainWindow(), nullptr);
    // The worker stays hidden.
    EXPECT_EQ(worker.windowTitle(), QStringLiteral("HPI Demo"));
    EXPECT_FALSE(worker.isVisible());
    Form2* progress = worker.ProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Loading Units......"));
    EXPECT_FALSE(progress->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    std::vector<int> values;
    int maximum = -1;
    QStringList captions;
    QProgressBar* bar = progress->ProgressBar1();
    QObject::connect(bar, &QProgressBar::valueChanged, [&, bar](int value) {
        values.push_back(value);
        maximum = bar->maximum();
    });
    QObject::connect(progress, &QWidget::windowTitleChanged,
                     [&](const QString& title) { captions << title; });

    Form3* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    const int files = static_cast<int>(
        std::distance(fs::directory_iterator(fixture.TakDirectory()), fs::directory_iterator()));
    EXPECT_EQ(maximum, files);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), files);
    // Each value once, in order: the maximum only at the last file.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_LT(values[i - 1], values[i]);
    EXPECT_TRUE(captions.contains(QStringLiteral("Loading Units.......data.hpi")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Loading Units.......maps.hpi")));
    EXPECT_TRUE(captions.filter(QStringLiteral("Extracting......")).size() > 0);
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
    EXPECT_EQ(kelvrin::ReadScanDir(fixture.ProgramFolder()), "No");
    EXPECT_EQ(worker.ProgressWindow(), nullptr);
}

TEST(Start, ARescanKeepsABackupOfTheStoreAndStartsItAfresh) {
    KelvrinFixture fixture;
    Form3& first = fixture.Start();
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "7"));
    const std::string before = testsupport::readFile(store.Path());
    fixture.prompts.messages.clear();

    Find<QAction>(&first, "mnuFileSetTAK")->trigger();
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].text, kScanMessage);
    Form3* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);

    const fs::path backups = kelvrin::BackupsFolder(fixture.ProgramFolder());
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(backups)) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].extension(), ".vuz");
    EXPECT_EQ(testsupport::readFile(copies[0]), before);
    // The store starts again with the defaults.
    EXPECT_EQ(kelvrin::ProfileStore(fixture.ProgramFolder()).Read("ARASWORD", "weight"), "0");
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
}

// Events for a while: long enough for a loop of scans to show itself.
void RunEventsFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// "scandir" = "No" cannot be stored after the scan (a read-only ai.dat): the user is told
// once, naming the file, and the main window lists what was extracted without scanning
// again.
TEST(Start, AScanWhoseEndCannotBeStoredIsToldOnceAndListsWithoutScanningAgain) {
    KelvrinFixture fixture;
    const std::string settings = kelvrin::SettingsPath(fixture.ProgramFolder());
    ASSERT_TRUE(kelvrin::IsScanDue(fixture.ProgramFolder()));
    fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read);
    Form1& worker = fixture.NewWorker();
    worker.Form_Load();
    Form3* window = fixture.WaitForMainWindow();
    RunEventsFor(300);
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(worker.MainWindow(), window);
    EXPECT_EQ(worker.ProgressWindow(), nullptr);
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_EQ(fixture.prompts.messages[0].text, kScanMessage);
    EXPECT_EQ(fixture.prompts.messages[1].title, "TAK Dravik");
    EXPECT_NE(fixture.prompts.messages[1].text.find(settings + ": "), std::string::npos)
        << fixture.prompts.messages[1].text;
    EXPECT_EQ(kelvrin::ReadScanDir(fixture.ProgramFolder()), "yes");
}

// A store with content whose backup cannot be made is kept, and the user is told why the
// rescan did not start it afresh.
TEST(Start, ARescanThatKeepsTheStoreSaysWhyOnce) {
    KelvrinFixture fixture;
    Form3& first = fixture.Start();
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "7"));
    // A file where the backups folder goes: the copy cannot be made.
    testsupport::writeFile(fs::path(fixture.ProgramFolder()) / "backups", "in the way");
    fixture.prompts.messages.clear();

    Find<QAction>(&first, "mnuFileSetTAK")->trigger();
    Form3* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_EQ(fixture.prompts.messages[0].text, kScanMessage);
    EXPECT_NE(fixture.prompts.messages[1].text.find(store.Path()), std::string::npos)
        << fixture.prompts.messages[1].text;
    EXPECT_NE(fixture.prompts.messages[1].text.find("kept"), std::string::npos);
    EXPECT_EQ(kelvrin::ProfileStore(fixture.ProgramFolder()).Read("ARASWORD", "weight"), "7");
}

// "OK" that cannot store the directory says so, naming ai.dat, and the chooser stays open.
TEST(DirectoryChooser, OkThatCannotStoreSaysSoAndStaysOpen) {
    KelvrinFixture fixture;
    const std::string settings = kelvrin::SettingsPath(fixture.ProgramFolder());
    testsupport::writeFile(settings, "");
    fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read);
    bool stayed = false;
    bool stored = true;
    const bool seen = AnswerModal<Form5>(
        [&] {
            stored = kelvrin::shell::ChooseTakDirectory(fixture.prompts, fixture.ProgramFolder(),
                                                        nullptr);
        },
        [&](Form5& chooser) {
            QTest::mouseClick(Find<QPushButton>(&chooser, "Command1"), Qt::LeftButton);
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
    EXPECT_EQ(testsupport::readFile(settings), "");
}

TEST(Start, SelectingTheDirectoryRescansEvenWhenTheChooserIsClosed) {
    KelvrinFixture fixture;
    Form3& first = fixture.Start();
    fixture.prompts.messages.clear();
    AnswerModal<Form5>([&] { Find<QAction>(&first, "mnuseltakdir")->trigger(); },
                       [](Form5& chooser) { chooser.close(); });
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_EQ(fixture.prompts.messages[0].text, "Please Select Your TA:Kingdoms Directory");
    EXPECT_EQ(fixture.prompts.messages[1].text,
              "\r\nYour TA:K folder will now be scanned.... \r\nPlease be patient...");
    Form3* window = fixture.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The directory stored before is the one scanned.
    EXPECT_EQ(kelvrin::ReadTakDir(fixture.ProgramFolder()), fixture.TakDirectory());
    EXPECT_EQ(window->Rows().RowCount(), ListedDemoUnits());
}

TEST(Splash, ShowsTheProgramAndClosesAtTheFirstKey) {
    kelvrin::shell::frmSplash splash(60000);
    EXPECT_EQ(Find<QLabel>(&splash, "Label1")->text(), QStringLiteral("TA:Kingdoms Dravik"));
    EXPECT_EQ(Find<QLabel>(&splash, "Label3")->text(), QStringLiteral("Version 1.2"));
    EXPECT_EQ(Find<QLabel>(&splash, "Label2")->text(), QStringLiteral("By: Quellhart"));
    EXPECT_EQ(Find<QLabel>(&splash, "Picture1")->pixmap().size(), QSize(96, 96));
    EXPECT_FALSE(Find<QLabel>(&splash, "imgLogo")->pixmap().isNull());
    EXPECT_EQ(Find<QTimer>(&splash, "Timer1")->interval(), 60000);
    splash.open();
    ASSERT_TRUE(splash.isVisible());
    QTest::keyClick(Find<QLabel>(&splash, "Label1"), Qt::Key_A);
    EXPECT_FALSE(splash.isVisible());
}

TEST(Splash, StaysTwoSecondsAndTheProgressWindowOneUnlessTold) {
    testsupport::ScopedEnv splash("KELVRIN_SPLASH_MS", "");
    testsupport::ScopedEnv delay("KELVRIN_SCAN_DELAY_MS", "");
    EXPECT_EQ(kelvrin::shell::frmSplash::DurationMs(), 2000);
    EXPECT_EQ(Form2::DelayMs(), 1000);
}

TEST(AboutBox, ShowsTheProgramAndOpensItsLinksThroughTheSeam) {
    std::vector<QUrl> opened;
    auto* about = new kelvrin::shell::frmAbout(nullptr, [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    about->show();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About TAK Vuz"));
    EXPECT_EQ(Find<QLabel>(about, "Label1")->text(), QStringLiteral("TAK Dravik"));
    EXPECT_EQ(Find<QLabel>(about, "Label2")->text(), QStringLiteral("V 1.2"));
    EXPECT_EQ(Find<QLabel>(about, "Label4")->text(), QStringLiteral("Support"));
    const QString credits = kelvrin::shell::frmAbout::Credits();
    EXPECT_TRUE(credits.contains(QStringLiteral("TAK Dravik")));
    EXPECT_TRUE(credits.contains(QStringLiteral("1.2")));
    EXPECT_TRUE(credits.contains(QStringLiteral("GPL-2.0-or-later")));
    QTest::mouseClick(Find<QLabel>(about, "Label3"), Qt::LeftButton);
    QTest::mouseClick(Find<QLabel>(about, "Label4"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
    // Esc closes it (and deletes it).
    QPointer<QWidget> alive(about);
    QTest::keyClick(about, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    delete alive.data();
}

TEST(AboutBox, EnterPressesOk) {
    auto* about = new kelvrin::shell::frmAbout(nullptr, {});
    about->show();
    QPointer<QWidget> alive(about);
    QTest::keyClick(Find<QPushButton>(about, "cmdOK"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    delete alive.data();
}

TEST(DirectoryChooser, OkStoresTheFolderThenTheScanFlag) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "Kingdoms");
    const std::string program = (dir.path() / "program").string();
    fs::create_directory(program);
    Form5 chooser(program, nullptr);
    ASSERT_TRUE(chooser.OpenFolder(dir.path().string()));
    chooser.open();
    auto* list = Find<QListWidget>(&chooser, "Dir1");
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().trimmed() != QStringLiteral("Kingdoms")) continue;
        const QRect rect = list->visualItemRect(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    const std::string kingdoms = (dir.path() / "Kingdoms").string();
    EXPECT_EQ(chooser.DirPath(), kingdoms);
    // Choosing a drive moves the folder list to it; the first folder chosen again after.
    auto* drives = Find<QComboBox>(&chooser, "Drive1");
    const int root = drives->findText(QStringLiteral("/"));
    if (root >= 0 && drives->currentIndex() != root) {
        drives->setCurrentIndex(root);
        EXPECT_EQ(chooser.DirPath(), "/");
        ASSERT_TRUE(chooser.OpenFolder(kingdoms));
    }
    // A drive that cannot be opened leaves the list where it was.
    EXPECT_FALSE(chooser.OpenFolder((dir.path() / "missing").string()));
    EXPECT_EQ(chooser.DirPath(), kingdoms);
    QTest::mouseClick(Find<QPushButton>(&chooser, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(kelvrin::ReadTakDir(program), kingdoms);
    EXPECT_EQ(kelvrin::ReadScanDir(program), "yes");
    const std::string settings = testsupport::readFile(kelvrin::SettingsPath(program));
    EXPECT_LT(settings.find("TAKDir="), settings.find("scandir=yes"));
}

}  // namespace
