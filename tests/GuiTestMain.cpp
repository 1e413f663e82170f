// The main of the window tests: one QApplication for the whole run, then every test.
// The tests run offscreen (QT_QPA_PLATFORM=offscreen, set by vuz_add_test) and keep their
// settings in a temporary folder of Qt's test mode, never in the user's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>

#include "common/gui/SharedLook.h"

namespace {

// Loads every font of the tests' font folder, so the windows find the fonts they are
// designed in, the same files on both hosts. (On Windows the offscreen platform has read
// the folder already, through QT_QPA_FONTDIR, as its only fonts: loading a file a second
// time is harmless.)
bool LoadTestFonts(const QString& folder) {
    bool loaded = true;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        const QString file = QDir(folder).filePath(name);
        if (QFontDatabase::addApplicationFont(file) >= 0) continue;
        std::fprintf(stderr, "cannot load the test font %s\n", file.toUtf8().constData());
        loaded = false;
    }
    return loaded;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen also when run by hand or for the test listing at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) qputenv("QT_QPA_FONTDIR", VUZ_TEST_FONT_DIR);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (!LoadTestFonts(QString::fromUtf8(VUZ_TEST_FONT_DIR))) return 1;
    // The programs' own font, as both set it at their start (else every control the design
    // gives no font of its own shows in whatever the platform's default resolves to).
    common::gui::UseDesignFont();
    return RUN_ALL_TESTS();
}
