// The splash, the directory chooser and the progress window.

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "common/Files.h"
#include "common/GameSearch.h"
#include "common/Platform.h"
#include "common/gui/Cp1252.h"
#include "common/gui/tests/WindowTestSupport.h"
#include "vuz/catalogue/Installations.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/ScanProgressWindow.h"
#include "vuz/shell/SplashWindow.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;
using shelltest::Find;
using shelltest::ScriptedPrompts;

// A 60000 ms interval keeps the timer from closing the splash during the test, so only the key
// press can hide it, and the timer must be stopped afterwards.
TEST(Splash, ClosesAtTheFirstKeyPress) {
    vuz::shell::SplashWindow splash(60000);
    splash.open();
    ASSERT_TRUE(splash.isVisible());
    // The assertion stops the test before the later dereferences when no timer of that name is
    // found.
    auto* timer = Find<QTimer>(&splash, "closeTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60000);
    // A key goes to the window before its controls.
    QTest::keyClick(Find<QLabel>(&splash, "titleLabel"), Qt::Key_Space);
    // Closing must also stop the timer, not just hide the window.
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(timer->isActive());
}

// Same long interval as the key test, so only the click on the logo label can close the splash and
// stop its timer.
TEST(Splash, ClosesAtAClickOnItsPicture) {
    vuz::shell::SplashWindow splash(60000);
    splash.open();
    ASSERT_TRUE(splash.isVisible());
    QTest::mouseClick(Find<QLabel>(&splash, "logoPicture"), Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(Find<QTimer>(&splash, "closeTimer")->isActive());
}

// exec() blocks until the splash closes; with 20 ms the 15 ms lower bound shows the close waited
// for the timer rather than coming at once, while allowing for coarse timers.
TEST(Splash, ClosesWhenItsTimeIsUp) {
    vuz::shell::SplashWindow splash(20);
    QElapsedTimer clock;
    clock.start();
    splash.exec();
    EXPECT_GE(clock.elapsed(), 15);
    EXPECT_FALSE(splash.isVisible());
}

// The splash is built but never opened, so the label texts, both pictures and the frameless flag
// must all be set by the constructor; the tile picture must be exactly 80 by 51.
TEST(Splash, ShowsTheProgramAndItsAuthor) {
    vuz::shell::SplashWindow splash(60000);
    EXPECT_EQ(Find<QLabel>(&splash, "titleLabel")->text(),
              QStringLiteral("Total Annihilation  Dravik"));
    EXPECT_EQ(Find<QLabel>(&splash, "versionLabel")->text(), QStringLiteral("Version 1.0 "));
    EXPECT_EQ(Find<QLabel>(&splash, "authorLabel")->text(), QStringLiteral("By: Quellhart"));
    EXPECT_FALSE(Find<QLabel>(&splash, "logoPicture")->pixmap().isNull());
    EXPECT_EQ(Find<QLabel>(&splash, "tilePicture")->pixmap().size(), QSize(80, 51));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
}

// Opens a DirectoryChooser on a start folder and shows it with open(), which does not block, so a
// test can click its controls and read its state directly. prompts is declared before window, so
// it is built first and already exists when window's constructor takes it.
struct Chooser {
    explicit Chooser(const std::string& start) : window(prompts, nullptr) {
        // A failure to open the start folder fails the test, but the window is still shown so the
        // rest of the test can run.
        EXPECT_TRUE(window.OpenFolder(start));
        window.open();
    }
    // The label that shows the folder the chooser is in.
    QLabel* Label() { return Find<QLabel>(&window, "pathLabel"); }
    // Buttons are found by object name and get a left click.
    void Click(const char* name) {
        QTest::mouseClick(Find<QPushButton>(&window, name), Qt::LeftButton);
    }
    // Opens the folder list's line of this text (a double-click on it).
    void Open(const QString& text) {
        // Lines are compared trimmed, so blanks around a line's text do not stop the match.
        auto* list = Find<QListWidget>(&window, "folderList");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().trimmed() != text) continue;
            const QRect rect = list->visualItemRect(list->item(i));
            // The single click selects the line and the double-click opens it; both go to the
            // viewport at the line's centre, because a list view's items take mouse events through
            // its viewport.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            return;
        }
        // Reports a failure without ending the test, so its later expectations still show what the
        // window did.
        ADD_FAILURE() << "no line " << text.toStdString();
    }

    ScriptedPrompts prompts;
    vuz::shell::DirectoryChooser window;
};

TEST(DirectoryChooser, OpensAFolderAndOkGivesItWithATrailingSeparator) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "Cavedog");
    Chooser chooser(dir.path().string());
    EXPECT_EQ(chooser.window.windowTitle(), QStringLiteral("Select a directory"));
    // The label shows the start folder exactly as given, converted for display.
    EXPECT_EQ(chooser.Label()->text(), common::gui::PathToQString(dir.path().string()));

    // Opening a subfolder must change both DirPath and the label; OK then hides the window and
    // gives the folder with the separator added.
    chooser.Open(QStringLiteral("Cavedog"));
    const std::string cavedog = (dir.path() / "Cavedog").string();
    EXPECT_EQ(chooser.window.DirPath(), cavedog);
    EXPECT_EQ(chooser.Label()->text(), common::gui::PathToQString(cavedog));
    chooser.Click("okButton");
    EXPECT_FALSE(chooser.window.isVisible());
    EXPECT_EQ(chooser.window.SelectedDirectory(), common::WithTrailingSeparator(cavedog));
}

// A root path such as "/" already ends in a separator, so OK must give it unchanged rather than
// with a second separator.
TEST(DirectoryChooser, TheRootKeepsItsOneSeparator) {
    const std::string root = fs::current_path().root_path().string();
    Chooser chooser(root);
    chooser.Click("okButton");
    EXPECT_EQ(chooser.window.SelectedDirectory(), root);
}

// Each chooser lives in its own block, so the first window is destroyed before the second is made.
TEST(DirectoryChooser, CancelAndTheCloseBoxGiveNothing) {
    testsupport::TempDir dir;
    {
        Chooser chooser(dir.path().string());
        chooser.Click("cancelButton");
        EXPECT_FALSE(chooser.window.isVisible());
        EXPECT_EQ(chooser.window.SelectedDirectory(), "");
    }
    {
        Chooser chooser(dir.path().string());
        // close() acts like the close box: no button is pressed and the selection stays empty.
        chooser.window.close();
        EXPECT_EQ(chooser.window.SelectedDirectory(), "");
    }
}

// A home folder with the game in a Wine prefix (whose drives C: and Z: are linked) and in
// Steam's own library. The home folder is named by the host's own variable (HOME, or
// USERPROFILE on Windows). The drive links are made where the host can make them: Windows
// names no file "c:" and Wine makes no symbolic link, so there the prefix has no drives
// and the case checks the rest.
struct FoundHome {
    // home is declared first, so it exists before the initializers below use home.path(). HOME and
    // USERPROFILE both point at it for any host, and the two data variables are set to empty so
    // values from the host running the tests cannot send the search elsewhere.
    FoundHome()
        : homeVar("HOME", home.path().string()),
          profileVar("USERPROFILE", home.path().string()),
          data("XDG_DATA_HOME", ""),
          prefix("WINEPREFIX", ""),
          wine((home.path() / ".wine" / "drive_c" / "Program Files (x86)" / "Cavedog" /
                "Total Annihilation")
                   .string()),
          steam((home.path() / ".local" / "share" / "Steam" / "steamapps" / "common" /
                 "Total Annihilation")
                    .string()) {
        // Both game folders get an empty totala1.hpi, the only file placed in either.
        for (const std::string& game : {wine, steam}) {
            fs::create_directories(game);
            testsupport::writeFile(fs::path(game) / "totala1.hpi", "");
        }
        const fs::path devices = home.path() / ".wine" / "dosdevices";
        fs::create_directories(devices);
        std::error_code error;
        // The error_code overloads report failure instead of throwing. "../drive_c" is relative to
        // dosdevices, so c: leads to the prefix's drive_c; z: is tried only after c: worked, so
        // error holds the first failure and drivesLinked is true only when both links exist.
        fs::create_directory_symlink("../drive_c", devices / "c:", error);
        if (!error) fs::create_directory_symlink("/", devices / "z:", error);
        drivesLinked = !error;
        if (!drivesLinked)
            std::cout << "[   NOTE   ] the prefix's drive links were not made here ("
                      << error.message() << "): its drives are not checked\n";
        // canonical resolves any links in the temporary home path, so the value can be compared
        // with the folder the chooser reaches through the c: link.
        driveC = fs::canonical(home.path() / ".wine" / "drive_c").string();
    }
    // How the drive list names a place of this home: "~/.wine" where the host shortens it.
    std::string Shown(const std::string& place) const {
        // make_preferred turns the '/' in a relative place like ".local/share/..." into the host
        // separator before the home prefix is shortened.
        return common::ShortenHome((home.path() / place).make_preferred().string(),
                                   home.path().string());
    }
    testsupport::TempDir home;
    testsupport::ScopedEnv homeVar, profileVar, data, prefix;
    std::string wine, steam, driveC;
    // Always set by the constructor; the false default only holds until then.
    bool drivesLinked = false;
};

// AnswerModal runs the first function, which opens the modal chooser, and calls the second with
// that window while it is open; its result, checked at the end, says whether the window appeared.
TEST(DirectoryChooser, OpensAtTheFirstInstallationFoundAndListsTheOthersInTheDriveBox) {
    FoundHome found;
    // Each installation line in the drive box reads as the game name, an em dash, the kind of
    // place, a space and the shortened place.
    const QString winePlace = QStringLiteral("Total Annihilation \u2014 Wine prefix ") +
                              common::gui::PathToQString(found.Shown(".wine"));
    const QString steamPlace = QStringLiteral("Total Annihilation \u2014 Steam library ") +
                               common::gui::PathToQString(found.Shown(".local/share/Steam"));
    ScriptedPrompts prompts;
    vuz::shell::DialogFolderAsker chooser(prompts);
    std::string chosen;
    const bool shown = guitest::AnswerModal<vuz::shell::DirectoryChooser>(
        [&] { chosen = chooser.ChooseGameDirectory(nullptr); },
        [&](vuz::shell::DirectoryChooser& window) {
            EXPECT_EQ(window.DirPath(), found.wine);
            auto* drive = Find<QComboBox>(&window, "driveBox");
            EXPECT_EQ(drive->currentText(), winePlace);
            if (found.drivesLinked) {
                // The root "/" is one of the drive box's lines.
                EXPECT_GE(drive->findText(QStringLiteral("/")), 0);
                // The prefix's C: is listed; its Z: is the root, listed already.
                const int driveC = drive->findText(QStringLiteral("C: (Wine ~/.wine)"));
                EXPECT_GE(driveC, 0);
                // Z: links to the root, which has its own line already, so no separate Z: line is
                // expected.
                EXPECT_EQ(drive->findText(QStringLiteral("Z: (Wine ~/.wine)")), -1);
                if (driveC >= 0) {
                    drive->setCurrentIndex(driveC);
                    EXPECT_EQ(window.DirPath(), found.driveC);
                }
            }
            // Picking the other installation goes to it; OK gives it.
            const int steam = drive->findText(steamPlace);
            ASSERT_GE(steam, 0);
            drive->setCurrentIndex(steam);
            EXPECT_EQ(window.DirPath(), found.steam);
            QTest::mouseClick(Find<QPushButton>(&window, "okButton"), Qt::LeftButton);
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(chosen, common::WithTrailingSeparator(found.steam));
}

// ShowInstallations with false fills the drive box with the installations found but must leave the
// chooser in the folder it started in.
TEST(DirectoryChooser, SetTaLocationListsTheInstallationsButStartsAtTheCurrentFolder) {
    FoundHome found;
    ScriptedPrompts prompts;
    vuz::shell::DirectoryChooser window(prompts, nullptr);
    const std::string start = window.DirPath();
    window.ShowInstallations(vuz::FindInstallations({}), false);
    EXPECT_EQ(window.DirPath(), start);
    auto* drive = Find<QComboBox>(&window, "driveBox");
    EXPECT_GE(drive->findText(QStringLiteral("Total Annihilation \u2014 Wine prefix ") +
                              common::gui::PathToQString(found.Shown(".wine"))),
              0);
}

// The scripted prompt answers the name question with "New TA"; each question is recorded as a pair
// of title and prompt text.
TEST(DirectoryChooser, CreateMakesAndOpensTheNewFolder) {
    testsupport::TempDir dir;
    Chooser chooser(dir.path().string());
    chooser.prompts.inputAnswers.push_back("New TA");
    chooser.Click("createFolderButton");
    ASSERT_EQ(chooser.prompts.inputs.size(), 1u);
    EXPECT_EQ(chooser.prompts.inputs[0].first, "New Dir");
    EXPECT_EQ(chooser.prompts.inputs[0].second, "Enter the name of a new directory");
    const std::string made = (dir.path() / "New TA").string();
    EXPECT_TRUE(fs::is_directory(made));
    // The new folder is also opened, so the label moves to it, and no message is given.
    EXPECT_EQ(chooser.Label()->text(), common::gui::PathToQString(made));
    EXPECT_TRUE(chooser.prompts.messages.empty());
}

// The expected path is built with ToPath and shown with PathText, so the comparison does not
// depend on how the host encodes narrow strings for a name beyond the single-byte code page.
TEST(DirectoryChooser, CreateMakesAFolderNamedBeyondWindows1252) {
    testsupport::TempDir dir;
    Chooser chooser(dir.path().string());
    chooser.prompts.inputAnswers.push_back(guitest::kFolderBeyondAscii);
    chooser.Click("createFolderButton");
    const fs::path made = common::platform::ToPath(dir.path().string()) /
                          common::platform::ToPath(guitest::kFolderBeyondAscii);
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(chooser.Label()->text(),
              common::gui::PathToQString(common::platform::PathText(made)));
    EXPECT_TRUE(chooser.prompts.messages.empty());
}

// An existing name gives one "Dir Error" message and the chooser stays where it was.
TEST(DirectoryChooser, CreateWithAFolderThatExistsSaysSo) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "TA");
    Chooser chooser(dir.path().string());
    chooser.prompts.inputAnswers.push_back("TA");
    chooser.Click("createFolderButton");
    ASSERT_EQ(chooser.prompts.messages.size(), 1u);
    EXPECT_EQ(chooser.prompts.messages[0].title, "Dir Error");
    EXPECT_EQ(chooser.prompts.messages[0].text, "Directory already exists.");
    EXPECT_EQ(chooser.Label()->text(), common::gui::PathToQString(dir.path().string()));
}

// The two answers are taken in order, one per click: first a name that belongs to a file, then an
// empty name. Neither gives a message, changes folder or adds an entry, so the folder still holds
// only "notes".
TEST(DirectoryChooser, CreateWithTheNameOfAFileOrNoNameDoesNothing) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "notes", "x");
    Chooser chooser(dir.path().string());
    chooser.prompts.inputAnswers = {"notes", ""};
    chooser.Click("createFolderButton");
    chooser.Click("createFolderButton");
    EXPECT_TRUE(chooser.prompts.messages.empty());
    EXPECT_EQ(chooser.Label()->text(), common::gui::PathToQString(dir.path().string()));
    EXPECT_EQ(shelltest::FileNames(dir.path().string()), (std::vector<std::string>{"notes"}));
}

// A progress step and the percentage the bar must show after it.
struct ProgressCase {
    int64_t value;
    int64_t max;
    int shown;
};

// Names each case "value/max" in the test output.
void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.value << "/" << c.max;
}

class ProgressUpdate : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressUpdate, ShowsTheRoundedPercentage) {
    vuz::shell::ScanProgressWindow progress(nullptr);
    // The bar starts at 40, so a case that leaves it alone (max of 0) can be told apart from one
    // that sets it to 0.
    progress.ProgressBar()->setValue(40);
    progress.Update(GetParam().value, GetParam().max);
    EXPECT_EQ(progress.ProgressBar()->value(), GetParam().shown);
}

// Worked values: 1/3 is 33.3 and shows 33, 1/8 is 12.5 and shows 12, 3/8 is 37.5 and shows 38, so
// a half goes to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Values, ProgressUpdate,
                         ::testing::Values(ProgressCase{1, 3, 33}, ProgressCase{1, 8, 12},
                                           ProgressCase{3, 8, 38}, ProgressCase{8, 8, 100},
                                           ProgressCase{0, 5, 0},
                                           // A max of 0 leaves the bar as it was.
                                           ProgressCase{5, 0, 40}));

// The progress window has no close button, shows the status text as given, and its bar runs from 0
// to 100.
TEST(ProgressWindow, HasNoCloseBoxAndShowsTheStatus) {
    vuz::shell::ScanProgressWindow progress(nullptr);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Dravik"));
    EXPECT_FALSE(progress.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    progress.SetStatus("Finding files... totala1.hpi");
    EXPECT_EQ(Find<QLabel>(&progress, "statusLabel")->text(),
              QStringLiteral("Finding files... totala1.hpi"));
    EXPECT_EQ(progress.ProgressBar()->minimum(), 0);
    EXPECT_EQ(progress.ProgressBar()->maximum(), 100);
}

}  // namespace
