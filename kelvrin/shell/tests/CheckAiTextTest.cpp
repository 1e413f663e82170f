// "Check AI Text..." in Kelvrin's File menu on the demo installation: the text "Save AI"
// wrote says nothing, a hand-edited one shows its findings (where the game stops reading
// among them) beside the text, and a double click or Enter on a finding selects its line.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdlib>

#include "common/gui/AiCheckDialog.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/shell/MainWindow.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"
#include "tests/TestSupport.h"

namespace {

using common::gui::AiCheckDialog;
using kelvrintest::Find;
using kelvrintest::KelvrinFixture;

// Returns the 1-based line number of the block holding the text view's cursor, and the selected
// text. When a finding selects one whole line, this gives that line's number and exactly its text.
std::pair<int, QString> SelectedLine(const AiCheckDialog& dialog) {
    const QTextCursor cursor = dialog.TextView()->textCursor();
    return {cursor.block().blockNumber() + 1, cursor.selectedText()};
}

// Saves the dialog's picture where CHECK_AI_SCREENSHOT_DIR names a folder, to look at it.
void SaveScreenshot(QWidget& dialog, const char* name) {
    // Does nothing unless the variable is set. The picture is saved as folder/name.
    if (const char* folder = std::getenv("CHECK_AI_SCREENSHOT_DIR"))
        dialog.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name));
}

TEST(CheckAiText, SitsAfterSaveAiAndTheSavedTextHasNothingToReport) {
    KelvrinFixture fixture;
    kelvrin::shell::MainWindow& window = fixture.Start();
    const QList<QAction*> file = Find<QMenu>(&window, "fileMenu")->actions();
    const auto save = std::find_if(file.begin(), file.end(), [](QAction* action) {
        return action->objectName() == QStringLiteral("saveAiAction");
    });
    // Asserted, so that dereferencing save + 1 below cannot run past the end when Save AI is last
    // or missing.
    ASSERT_TRUE(save != file.end() && save + 1 != file.end());
    EXPECT_EQ((*(save + 1))->objectName(), QStringLiteral("checkAiTextFileAction"));

    const std::string saved = fixture.TempFile("saved.txt");
    // The prompt stub answers the next save dialog with this path, so Save AI writes there without
    // a real file dialog.
    fixture.prompts.saveAnswers.push_back(saved);
    Find<QAction>(&window, "saveAiAction")->trigger();
    // The profile store is read after saving and before checking, so the final comparison shows
    // that checking writes nothing to it.
    const std::string store =
        testsupport::readFile(kelvrin::ProfileStore(fixture.ProgramFolder()).Path());
    fixture.prompts.openAnswers.push_back(saved);
    // The handler returns true whenever it runs, so `listed` stays false only if no modal window
    // opened. That means a clean file gives a message box instead of the findings dialog.
    const bool listed = kelvrintest::AnswerModalWidget(
        [&] { Find<QAction>(&window, "checkAiTextFileAction")->trigger(); },
        [](QWidget* widget) {
            widget->close();
            return true;
        });
    EXPECT_FALSE(listed);
    ASSERT_FALSE(fixture.prompts.messages.empty());
    EXPECT_EQ(fixture.prompts.messages.back().title, "TAK Dravik");
    EXPECT_EQ(fixture.prompts.messages.back().text,
              "Nothing to report in " + saved +
                  ": the game reads every line, knows every name and takes every value as it "
                  "is written.");
    EXPECT_EQ(testsupport::readFile(kelvrin::ProfileStore(fixture.ProgramFolder()).Path()), store);
}

TEST(CheckAiText, TheStopAndTheOtherFindingsAreListedAndShowTheirLines) {
    KelvrinFixture fixture;
    kelvrin::shell::MainWindow& window = fixture.Start();
    const std::string edited = fixture.TempFile("edited.txt");
    // UTF-16, as Notepad's "Unicode" saves it.
    std::string bytes = "\xFF\xFE";
    for (const char c : std::string_view("//TA:Kingdoms Dravik by Quellhart\r\n"
                                         "limit  ARASWORD 5\r\n"
                                         "limit  ARASWORD -2\r\n"
                                         "weight arasord 1\r\n"
                                         "weight ARASWORD 1..5\r\n"
                                         "weight ARAMAGE 3\r\n")) {
        bytes += c;
        bytes += '\0';
    }
    testsupport::writeFile(edited, bytes);
    fixture.prompts.openAnswers.push_back(edited);
    const bool listed = kelvrintest::AnswerModalWidget(
        [&] { Find<QAction>(&window, "checkAiTextFileAction")->trigger(); },
        [&](QWidget* widget) {
            auto* dialog = qobject_cast<AiCheckDialog*>(widget);
            // Any other modal widget is left alone, and the handler returns false for it.
            if (dialog == nullptr) return false;
            QListWidget* findings = dialog->Findings();
            const QStringList expected = {
                QStringLiteral(
                    "Line 3: again: a second limit for ARASWORD (the first is on line 2)"),
                QStringLiteral("Line 3: range: the limit -2 of ARASWORD is below -1 (-1 means no "
                               "limit)"),
                QStringLiteral("Line 4: unknown: arasord is no unit; did you mean ARASWORD?"),
                QStringLiteral("Line 5: unreadable: the weight is no number; the game stops "
                               "reading here, so line 6 is never read")};
            QStringList shown;
            for (int i = 0; i < findings->count(); ++i) shown << findings->item(i)->text();
            EXPECT_EQ(shown, expected);

            // Row 3 is the line-5 finding. A single click first makes it current, then the double
            // click on the same spot selects its line.
            const QRect rect = findings->visualItemRect(findings->item(3));
            QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(findings->viewport(), Qt::LeftButton, {}, rect.center());
            EXPECT_EQ(SelectedLine(*dialog), std::pair(5, QStringLiteral("weight ARASWORD 1..5")));
            findings->setFocus();
            findings->setCurrentRow(2);
            QTest::keyClick(findings, Qt::Key_Enter);
            EXPECT_EQ(SelectedLine(*dialog), std::pair(4, QStringLiteral("weight arasord 1")));
            // Selecting a line leaves the dialog open.
            EXPECT_TRUE(dialog->isVisible());
            SaveScreenshot(*dialog, "kelvrin-check-ai.png");
            // Esc closes it.
            QTest::keyClick(findings, Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
            return true;
        });
    EXPECT_TRUE(listed);
}

// TempFile gives a path that is never written, so reading it fails. rfind with position 0 only
// tests whether the message starts with the prefix, because the reason after the colon is not
// fixed. On failure, the whole message is printed.
TEST(CheckAiText, AFileThatCannotBeReadIsTold) {
    KelvrinFixture fixture;
    kelvrin::shell::MainWindow& window = fixture.Start();
    const std::string missing = fixture.TempFile("missing.txt");
    fixture.prompts.openAnswers.push_back(missing);
    // Triggered directly, not through AnswerModalWidget, because only a message box is expected.
    Find<QAction>(&window, "checkAiTextFileAction")->trigger();
    ASSERT_FALSE(fixture.prompts.messages.empty());
    EXPECT_EQ(fixture.prompts.messages.back().text.rfind(
                  "The AI text " + missing + " could not be read: ", 0),
              0u)
        << fixture.prompts.messages.back().text;
}

}  // namespace
