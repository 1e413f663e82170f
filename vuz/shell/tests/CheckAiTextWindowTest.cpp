// "Check AI Text..." in Vuz's File menu on the demo installation: the text "Save AI" wrote
// says nothing, a hand-edited one shows its findings in a list beside the text, and a
// double click or Enter on a finding selects its line.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <cstdlib>

#include "common/gui/AiCheckDialog.h"
#include "common/gui/tests/WindowTestSupport.h"
#include "tests/TestSupport.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

using common::gui::AiCheckDialog;
using shelltest::Find;
using shelltest::ShellFixture;

// The line (from 1) the text view has selected, and the selected text.
std::pair<int, QString> SelectedLine(const AiCheckDialog& dialog) {
    // blockNumber counts from 0, hence the + 1.
    const QTextCursor cursor = dialog.TextView()->textCursor();
    return {cursor.block().blockNumber() + 1, cursor.selectedText()};
}

// Saves the dialog's picture where CHECK_AI_SCREENSHOT_DIR names a folder, to look at it.
void SaveScreenshot(QWidget& dialog, const char* name) {
    // Without the variable, nothing is saved and the test is unaffected.
    if (const char* folder = std::getenv("CHECK_AI_SCREENSHOT_DIR"))
        dialog.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name));
}

TEST(CheckAiTextWindow, SitsAfterImportAiTextInTheFileMenu) {
    ShellFixture fixture;
    auto& window = fixture.Start();
    const QList<QAction*> file = Find<QMenu>(&window, "fileMenu")->actions();
    ASSERT_GE(file.size(), 2);
    // The new action must come last, right after importAiTextAction.
    EXPECT_EQ(file[file.size() - 2]->objectName(), QStringLiteral("importAiTextAction"));
    EXPECT_EQ(file.back()->objectName(), QStringLiteral("checkAiTextFileAction"));
    EXPECT_EQ(file.back()->text(), QStringLiteral("Check AI Text..."));
}

TEST(CheckAiTextWindow, TheSavedTextHasNothingToReport) {
    ShellFixture fixture;
    auto& window = fixture.Start();
    const std::string saved = fixture.TempFile("saved.txt");
    // The queued answer makes the save dialog write to the temporary file. The store's bytes are
    // then kept so the check can be shown to leave them unchanged.
    fixture.prompts.saveAnswers.push_back(saved);
    Find<QAction>(&window, "saveAiAction")->trigger();
    const std::string store = testsupport::readFile(fixture.StorePath());

    fixture.prompts.openAnswers.push_back(saved);
    // For a clean text, no list is expected: listed stays false, and the outcome arrives as a
    // message instead.
    const bool listed = guitest::AnswerModal<AiCheckDialog>(
        [&] { Find<QAction>(&window, "checkAiTextFileAction")->trigger(); },
        [](AiCheckDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(listed);
    ASSERT_EQ(fixture.prompts.openRequests.size(), 1u);
    EXPECT_EQ(fixture.prompts.openRequests[0].title, "Check AI Text");
    ASSERT_FALSE(fixture.prompts.messages.empty());
    EXPECT_EQ(fixture.prompts.messages.back().text,
              "Nothing to report in " + saved +
                  ": the game reads every line, knows every name and takes every value as it "
                  "is written.");
    // A check changes nothing.
    EXPECT_EQ(testsupport::readFile(fixture.StorePath()), store);
}

TEST(CheckAiTextWindow, FindingsAreListedAndShowTheirLines) {
    ShellFixture fixture;
    auto& window = fixture.Start();
    const std::string edited = fixture.TempFile("edited.txt");
    testsupport::writeFile(edited,
                           "//Dravik by Quellhart\r\n"
                           "weight ARMCMO 2\r\n"
                           "weight armcom 3\r\n"
                           "weight ARMCOM 4\r\n"
                           "limit  Cnstr -1\r\n"
                           "weight CORCOM\r\n");
    fixture.prompts.openAnswers.push_back(edited);
    const size_t told = fixture.prompts.messages.size();
    const bool listed = guitest::AnswerModal<AiCheckDialog>(
        [&] { Find<QAction>(&window, "checkAiTextFileAction")->trigger(); },
        [&](AiCheckDialog& dialog) {
            QListWidget* findings = dialog.Findings();
            ASSERT_EQ(findings->count(), 4);
            EXPECT_EQ(findings->item(0)->text(),
                      QStringLiteral("Line 2: unknown: ARMCMO is no unit and no category; did "
                                     "you mean ARMCOM?"));
            EXPECT_EQ(findings->item(1)->text(),
                      QStringLiteral("Line 4: again: a second weight for ARMCOM (the first is "
                                     "on line 3)"));
            EXPECT_EQ(findings->item(2)->text(),
                      QStringLiteral("Line 5: range: the limit -1 of Cnstr is below 0"));
            // Only the start is fixed for the unreadable line, so its wording after that may vary.
            EXPECT_TRUE(findings->item(3)->text().startsWith(QStringLiteral("Line 6: unreadable")));
            EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral("edited.txt")));

            // A double click on a finding selects its line in the text.
            const QRect rect = findings->visualItemRect(findings->item(2));
            // The single click makes the item current before the double click acts on it.
            QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(findings->viewport(), Qt::LeftButton, {}, rect.center());
            // The selection is the line as written, double blank included, without its line break.
            EXPECT_EQ(SelectedLine(dialog), std::pair(5, QStringLiteral("limit  Cnstr -1")));
            // Enter on another does the same, and leaves the dialog open.
            findings->setFocus();
            findings->setCurrentRow(1);
            QTest::keyClick(findings, Qt::Key_Return);
            EXPECT_EQ(SelectedLine(dialog), std::pair(4, QStringLiteral("weight ARMCOM 4")));
            // Enter must not close the dialog, even though a dialog normally takes Enter for its
            // default button.
            EXPECT_TRUE(dialog.isVisible());
            SaveScreenshot(dialog, "vuz-check-ai.png");
            Find<QPushButton>(&dialog, "closeButton")->click();
        });
    EXPECT_TRUE(listed);
    // Findings go only to the list; no message box is added.
    EXPECT_EQ(fixture.prompts.messages.size(), told);
}

TEST(CheckAiTextWindow, AFileThatCannotBeReadIsToldAndCancellingDoesNothing) {
    ShellFixture fixture;
    auto& window = fixture.Start();
    // A folder is answered as the chosen file, so reading fails with "not a file".
    fixture.prompts.openAnswers.push_back(fixture.Folder());
    Find<QAction>(&window, "checkAiTextFileAction")->trigger();
    ASSERT_FALSE(fixture.prompts.messages.empty());
    EXPECT_EQ(fixture.prompts.messages.back().text,
              "The AI text " + fixture.Folder() + " could not be read: not a file");

    const size_t told = fixture.prompts.messages.size();
    // An empty answer is a cancelled dialog: nothing is told.
    fixture.prompts.openAnswers.push_back("");
    Find<QAction>(&window, "checkAiTextFileAction")->trigger();
    EXPECT_EQ(fixture.prompts.messages.size(), told);
}

}  // namespace
