// The main of the window tests: one QApplication for the whole run, then every test.
// The tests run offscreen (QT_QPA_PLATFORM=offscreen, set by vuz_add_test) and keep their
// settings in a temporary folder of Qt's test mode, never in the user's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen also when run by hand or for the test listing at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef VUZ_TEST_FONT_DIR
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) qputenv("QT_QPA_FONTDIR", VUZ_TEST_FONT_DIR);
#endif
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
