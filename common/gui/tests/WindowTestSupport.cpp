/*
 * Test doubles and helpers for driving the programs' windows. ScriptedPrompts records every
 * message, question, file-dialog request and input box raised by the code under test, and answers
 * each one from queues the test fills beforehand; it fails the test when a queue is empty.
 * AnswerModalWidget and ChooseInFileDialog answer a real modal dialog by polling for it while the
 * opening call runs. The remaining helpers check report lists: column widths against the design,
 * the header and the cells, and the tooltip a cell shows.
 */
#include "common/gui/tests/WindowTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>

#include "common/MessageText.h"
#include "common/gui/Cp1252.h"
#include "common/gui/QtPrompts.h"
#include "common/gui/WindowUnits.h"

namespace guitest {

// Takes the answer at the front of the queue. An empty queue means an unexpected prompt: it is
// recorded as a non-fatal test failure and answered with an empty string.
std::string NextAnswer(std::deque<std::string>& answers, const std::string& what) {
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return {};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedPrompts::Message(const std::string& title, const std::string& text,
                              common::MessageIcon icon) {
    // Keeps the plain text for checks on wording, together with the text as a message box shows
    // it, where each part is decoded from its own kind.
    messages.push_back(
        {title, common::PlainMessage(text), icon, common::gui::MessageToQString(text)});
}

bool ScriptedPrompts::AskYesNo(const std::string& title, const std::string& text) {
    // The question is recorded before the answer is taken, so a test that fails still lists what
    // was asked; a missing answer counts as No.
    questions.push_back({title, common::PlainMessage(text), common::MessageIcon::None,
                         common::gui::MessageToQString(text)});
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::string ScriptedPrompts::SaveFileName(const common::FileDialogRequest& request) {
    saveRequests.push_back(request);
    // With real dialogs the request is still recorded, so a test can check titles and filters
    // either way.
    if (realFileDialogs) return common::gui::QtPrompts().SaveFileName(request);
    const std::string answer = NextAnswer(saveAnswers, "save dialog: " + request.title);
    // The scripted answer goes through the same conversion as a real dialog's, so a save gets the
    // default extension added to a name typed without one; an open does not.
    return common::gui::FileDialogAnswer(common::gui::PathToQString(answer), request, true);
}

std::string ScriptedPrompts::OpenFileName(const common::FileDialogRequest& request) {
    openRequests.push_back(request);
    // Runs before any answer is given, so a test can act while the open dialog would be showing.
    if (whileOpenDialogShown) whileOpenDialogShown();
    if (realFileDialogs) return common::gui::QtPrompts().OpenFileName(request);
    const std::string answer = NextAnswer(openAnswers, "open dialog: " + request.title);
    return common::gui::FileDialogAnswer(common::gui::PathToQString(answer), request, false);
}

std::string ScriptedPrompts::InputText(const std::string& title, const std::string& prompt) {
    inputs.emplace_back(title, prompt);
    return NextAnswer(inputAnswers, "input box: " + prompt);
}

bool AnswerModalWidget(const std::function<void()>& open,
                       const std::function<bool(QWidget*)>& answer) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    // The timer only fires inside an event loop, so it finds the dialog while open() runs the
    // modal's own loop; seen stops answer from running a second time.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (seen) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (answer(modal)) {
            seen = true;
            poll.stop();
        }
    });
    poll.start();
    open();
    // One more pass over pending events before the timer stops; seen then tells whether any modal
    // widget was answered.
    QCoreApplication::processEvents();
    poll.stop();
    return seen;
}

bool ChooseInFileDialog(const std::function<void()>& open, const std::string& path) {
    return AnswerModalWidget(open, [&path](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (dialog == nullptr) return false;
        dialog->selectFile(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
        static_cast<QDialog*>(dialog)->accept();  // the file dialog's own check runs
        return true;
    });
}

// A file failure told to the user is recognised only by these two phrases in the plain text.
void ExpectNoFileFailureTold(const ScriptedPrompts& prompts) {
    for (const ScriptedPrompts::Shown& shown : prompts.messages) {
        EXPECT_EQ(shown.text.find("could not"), std::string::npos) << shown.text;
        EXPECT_EQ(shown.text.find("not exported"), std::string::npos) << shown.text;
    }
}

void CloseActiveModal() {
    // Only a QDialog is closed, with result 0; another modal widget, or none, is left as it is.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(0);
}

// Needs one designed width per header section. Each column must reach its designed width converted
// at the list's DPI and its header's size hint, and must be wide enough for every top-level row's
// cell.
void ExpectColumnsFit(QTreeView* list, const std::vector<int>& designedUnits) {
    QHeaderView* header = list->header();
    ASSERT_EQ(static_cast<size_t>(header->count()), designedUnits.size());
    for (int column = 0; column < header->count(); ++column) {
        const int width = list->columnWidth(column);
        EXPECT_GE(width,
                  common::gui::UnitsToPixelsX(list, designedUnits[static_cast<size_t>(column)]))
            << column;
        EXPECT_GE(width, header->sectionSizeHint(column)) << column;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, column);
            EXPECT_LE(list->sizeHintForIndex(index).width(), width)
                << index.data().toString().toStdString();
        }
    }
}

QString ToolTipOf(QTreeView* view, const QModelIndex& index) {
    // A tooltip shown before fades out on its own time.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    // Scrolled into view first, because a row out of sight has a visual rect outside the viewport
    // and would get no tooltip.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    // Returns the tooltip text only if one appeared; an empty string means the cell gave none, as
    // for a cell shown in full.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace guitest
