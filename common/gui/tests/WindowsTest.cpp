// The shared window behaviour: the splash's time, the background tiling, and the prompts
// shown with the toolkit's dialogs.

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/gui/PictureTile.h"
#include "common/gui/QtPrompts.h"
#include "common/gui/SharedLook.h"
#include "common/gui/SplashWindow.h"
#include "tests/TestSupport.h"

namespace {

// Each case pairs a value of the splash variable with the milliseconds SplashDurationMs is
// expected to give for it.
struct DurationCase {
    const char* value;  // nullptr: not set
    int ms;
};

// Lets a failing case be named by its value (or "unset") instead of by its raw bytes; gtest finds
// this overload because it sits in the same namespace as DurationCase.
void PrintTo(const DurationCase& duration, std::ostream* out) {
    *out << (duration.value ? duration.value : "unset");
}

class SplashDuration : public ::testing::TestWithParam<DurationCase> {};

// The variable's name is handed to SplashDurationMs, so the test sets a variable of its own; a
// null case value is set as an empty string.
TEST_P(SplashDuration, IsTwoSecondsUnlessTheVariableSaysOtherwise) {
    testsupport::ScopedEnv env("SPLASH_TEST_MS", GetParam().value ? GetParam().value : "");
    EXPECT_EQ(common::gui::SplashDurationMs("SPLASH_TEST_MS"), GetParam().ms);
}

// Only a plain non-negative whole number is taken: "0" gives 0 and "150" gives 150. A negative
// number, words, trailing letters and a value too large for an int all fall back to 2000.
INSTANTIATE_TEST_SUITE_P(Values, SplashDuration,
                         ::testing::Values(DurationCase{nullptr, 2000}, DurationCase{"0", 0},
                                           DurationCase{"150", 150}, DurationCase{"-5", 2000},
                                           DurationCase{"soon", 2000}, DurationCase{"10ms", 2000},
                                           DurationCase{"99999999999", 2000}));

// The window tests measure text in the fonts the windows are designed in, on both hosts
// (the tests' font folder): without them every width a test checks is another font's.
// "MS Sans Serif" at the design's size is shown in its successor Tahoma; the AI preview's
// Courier is a fixed-pitch font.
TEST(DesignFonts, TheWindowTestsHaveTheFontsTheWindowsAreDesignedIn) {
    // QFontInfo reports the family actually used, so the check holds only when the substitute font
    // is installed where the tests run.
    QFont dialog = common::gui::DesignFont(QStringLiteral("MS Sans Serif"));
    dialog.setPointSizeF(8.25);
    EXPECT_EQ(QFontInfo(dialog).family(), QStringLiteral("Tahoma"));
    QFont preview = common::gui::DesignFont(QStringLiteral("Courier"));
    preview.setPointSizeF(9.75);
    const QFontInfo courier(preview);
    EXPECT_EQ(courier.family(), QStringLiteral("Courier"));
    EXPECT_TRUE(courier.fixedPitch());
}

// A tick of 60000 ms cannot fire during the test, so only the key closes this splash. open() shows
// it without blocking, so the test carries on while it is up.
TEST(SplashWindow, ClosesAtAKeyAClickOrItsTick) {
    {
        common::gui::SplashWindow splash(60000);
        auto* label = new QLabel(QStringLiteral("text"), &splash);
        splash.open();
        QTest::keyClick(label, Qt::Key_Escape);
        EXPECT_FALSE(splash.isVisible());
        // Escape closes the splash as accepted, not as rejected.
        EXPECT_EQ(splash.result(), QDialog::Accepted);
    }
    // A click of any button, on the window or on one of its controls, closes it too.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        for (const bool onControl : {false, true}) {
            common::gui::SplashWindow splash(60000);
            auto* label = new QLabel(QStringLiteral("text"), &splash);
            splash.open();
            // The cast is needed because both arms of the conditional must have one type; one is a
            // QLabel* and the other a SplashWindow*.
            QTest::mouseClick(onControl ? static_cast<QWidget*>(label) : &splash, button);
            EXPECT_FALSE(splash.isVisible()) << button << " " << onControl;
            EXPECT_EQ(splash.result(), QDialog::Accepted);
            EXPECT_FALSE(splash.CloseTimer()->isActive());
        }
    }
    {
        // With 0 ms the tick fires as soon as exec() starts its loop, so the call returns Accepted
        // without any input.
        common::gui::SplashWindow splash(0);
        EXPECT_EQ(splash.exec(), QDialog::Accepted);
    }
}

// An 8 x 5 tile on a 40 x 20 window repeats 5 times across and 4 times down. Both corner pixels,
// (0, 0) and (39, 19), are therefore red only if the tile is repeated, not stretched or drawn
// once.
TEST(PictureTile, TilesThePictureOverTheBackground) {
    QWidget window;
    QPixmap tile(8, 5);
    tile.fill(Qt::red);
    common::gui::PictureTile(&window, tile);
    // Without an automatically filled background the palette's brush would not be painted.
    EXPECT_TRUE(window.autoFillBackground());
    const QBrush brush = window.palette().brush(QPalette::Window);
    EXPECT_EQ(brush.style(), Qt::TexturePattern);
    EXPECT_EQ(brush.texture().size(), QSize(8, 5));
    window.resize(40, 20);
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(39, 19), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
}

// Runs `answer` on the modal box the next prompt opens.
template <typename Box, typename Answer>
void WhenShown(Answer answer) {
    // A zero-delay timer fires only once an event loop runs, which here is the loop of the modal
    // box the prompt opens. It must therefore be queued before the prompt call.
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no dialog shown";
            // With no box of the expected type, any other modal window is closed so that the
            // prompt call returns and the test does not hang.
            if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
            return;
        }
        answer(box);
    });
}

TEST(QtPrompts, MessageShowsTitleTextAndIcon) {
    common::gui::QtPrompts prompts;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    // The text is given in Windows-1252 and must come out as é and curly quotes, as the expected
    // value below shows.
    prompts.Message("Dravik", "Caf\xe9 \x93quoted\x94", common::MessageIcon::Information);
    EXPECT_EQ(title, QStringLiteral("Dravik"));
    EXPECT_EQ(text, QStringLiteral("Caf\u00e9 \u201cquoted\u201d"));
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST(QtPrompts, AskYesNoIsTrueForYesOnly) {
    common::gui::QtPrompts prompts;
    for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No}) {
        // Each pass queues its own answer before its call, because a single-shot answers only one
        // box.
        WhenShown<QMessageBox>([button](QMessageBox* box) { box->button(button)->click(); });
        EXPECT_EQ(prompts.AskYesNo("Dravik", "Sure?"), button == QMessageBox::Yes);
    }
}

TEST(QtPrompts, InputTextGivesWhatWasTypedOrNothingOnCancel) {
    common::gui::QtPrompts prompts;
    // The typed text holds € and Ω, which must come back as their UTF-8 bytes (E2 82 AC and CE
    // A9).
    WhenShown<QInputDialog>([](QInputDialog* box) {
        box->setTextValue(QStringLiteral("Games \u20ac \u03a9"));
        box->accept();
    });
    // The name of a folder: UTF-8, also beyond Windows-1252.
    EXPECT_EQ(prompts.InputText("New Dir", "Enter the name of a new directory"),
              "Games \xE2\x82\xAC \xCE\xA9");
    WhenShown<QInputDialog>([](QInputDialog* box) {
        box->setTextValue(QStringLiteral("typed"));
        // A cancelled box gives an empty answer even though text was typed into it.
        box->reject();
    });
    EXPECT_EQ(prompts.InputText("New Dir", "Enter the name of a new directory"), "");
}

TEST(QtPrompts, SaveFileNameAddsTheDefaultExtension) {
    testsupport::TempDir dir;
    common::gui::QtPrompts prompts;
    common::FileDialogRequest request{"Export AI Profile", "*.vuz", "*.vuz", "vuz",
                                      dir.path().string()};
    QString title;
    // Only "mine" is chosen; the request's default suffix "vuz" must turn it into mine.vuz.
    WhenShown<QFileDialog>([&title, &dir](QFileDialog* box) {
        title = box->windowTitle();
        box->selectFile(QString::fromStdString((dir.path() / "mine").string()));
        static_cast<QDialog*>(box)->accept();  // the file dialog's own check runs
    });
    EXPECT_EQ(prompts.SaveFileName(request), (dir.path() / "mine.vuz").string());
    EXPECT_EQ(title, QStringLiteral("Export AI Profile"));

    // Rejecting the dialog gives an empty path.
    WhenShown<QFileDialog>([](QFileDialog* box) { box->reject(); });
    EXPECT_EQ(prompts.SaveFileName(request), "");
}

TEST(QtPrompts, OpenFileNameGivesAnExistingFile) {
    testsupport::TempDir dir;
    // The file is written first, so the open dialog has an existing file to choose.
    testsupport::writeFile(dir.path() / "old.vuz", "[tapath]\r\n");
    common::gui::QtPrompts prompts;
    common::FileDialogRequest request{"Import AI Profile", "*.vuz", "*.vuz", "vuz",
                                      dir.path().string()};
    WhenShown<QFileDialog>([&dir](QFileDialog* box) {
        box->selectFile(QString::fromStdString((dir.path() / "old.vuz").string()));
        static_cast<QDialog*>(box)->accept();
    });
    EXPECT_EQ(prompts.OpenFileName(request), (dir.path() / "old.vuz").string());
}

// The default extension goes only to a name typed in a save dialog without one; an open
// dialog gives the file chosen, with or without an extension, even when a file of that
// name with the default extension exists beside it.
TEST(QtPrompts, OnlyASaveDialogAddsTheDefaultExtension) {
    struct Case {
        bool save;
        const char* typed;
        const char* result;
    };
    // In open mode the chosen name comes back unchanged: "myprofile" stays as it is even though
    // myprofile.vuz lies beside it. In save mode a name with its own extension keeps it, and
    // "myprofile" gains .vuz even though a file without the extension exists.
    const Case cases[] = {
        {false, "myprofile", "myprofile"}, {false, "old.vuz", "old.vuz"},
        {false, "notes.txt", "notes.txt"}, {true, "mine", "mine.vuz"},
        {true, "mine.txt", "mine.txt"},    {true, "myprofile", "myprofile.vuz"},
    };
    testsupport::TempDir dir;
    // All four files exist before any case runs, so every open case picks an existing file.
    for (const char* name : {"myprofile", "myprofile.vuz", "old.vuz", "notes.txt"})
        testsupport::writeFile(dir.path() / name, "[tapath]\r\n");
    common::gui::QtPrompts prompts;
    for (const Case& c : cases) {
        // Only the mode and title differ between the cases; each one queues its answer before its
        // prompt call.
        common::FileDialogRequest request{c.save ? "Export AI Profile" : "Import AI Profile",
                                          "*.vuz", "*.vuz", "vuz", dir.path().string()};
        WhenShown<QFileDialog>([&dir, &c](QFileDialog* box) {
            box->selectFile(QString::fromStdString((dir.path() / c.typed).string()));
            static_cast<QDialog*>(box)->accept();
        });
        const std::string chosen =
            c.save ? prompts.SaveFileName(request) : prompts.OpenFileName(request);
        // On failure, the message names the mode and the typed name.
        EXPECT_EQ(chosen, (dir.path() / c.result).string())
            << (c.save ? "save " : "open ") << c.typed;
    }
}

}  // namespace
