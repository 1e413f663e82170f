/*
 * Runs the Check AI Text command and shows its result. CheckAiTextCommand asks for a file, reads
 * it, gathers the known names and calls CheckAiText. A read failure, an empty name list or a file
 * with no findings is reported in a message; only findings open AiCheckDialog. The dialog lists
 * the findings, each item carrying its line number, beside a read-only fixed-width view of the
 * file, and activating a finding selects its line in that view. File texts are decoded from
 * Windows-1252 for display.
 */
#include "common/gui/AiCheckDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/Text.h"
#include "common/gui/Cp1252.h"

namespace common::gui {

namespace {

// The item data role holding a finding's 1-based line; UserRole cannot clash with Qt's own roles.
constexpr int kLineRole = Qt::UserRole;

// "1 finding in …:" for one, "3 findings in …:" for three.
QString Heading(std::string_view path, size_t count) {
    return QStringLiteral("%1 %2 in %3:")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("finding") : QStringLiteral("findings"))
        .arg(PathToQString(path));
}

}  // namespace

AiCheckDialog::AiCheckDialog(QWidget* parent, std::string_view path,
                             const std::vector<std::string>& lines,
                             const std::vector<AiFinding>& findings)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AiCheckDialog"));
    // The caption names only the file; the heading below gives the full path.
    setWindowTitle(QStringLiteral("Check AI Text - ") + PathToQString(FileNameOf(path)));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(Heading(path, findings.size()), this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    findings_ = new QListWidget(this);
    findings_->setObjectName(QStringLiteral("findings"));
    for (const AiFinding& finding : findings) {
        auto* item = new QListWidgetItem(
            QStringLiteral("Line %1: ").arg(finding.Line) + FromCp1252(finding.Text), findings_);
        // The line is stored apart from the text so ShowLine need not parse "Line n:" back out; it
        // is read back with toULongLong.
        item->setData(kLineRole, QVariant::fromValue<qulonglong>(finding.Line));
        // A long finding cut off by the list's width can still be read in full in the tooltip.
        item->setToolTip(item->text());
    }
    // Stretch 2 against the text view's 3: the list gets two fifths of the spare height.
    layout->addWidget(findings_, 2);

    auto* hint = new QLabel(
        QStringLiteral("Double-click a finding, or press Enter, to see its line:"), this);
    layout->addWidget(hint);

    textView_ = new QPlainTextEdit(this);
    textView_->setObjectName(QStringLiteral("aiText"));
    textView_->setReadOnly(true);
    // Without wrapping, each file line stays one text block, which ShowLine relies on to find a
    // line by block number.
    textView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textView_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) shown << FromCp1252(line);
    // Joining with '\n' makes line n of the file block n - 1 of the document.
    textView_->setPlainText(shown.join(QLatin1Char('\n')));
    layout->addWidget(textView_, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("closeButton"));
    // Enter in the list shows a finding's line; it must not press Close.
    close->setAutoDefault(false);
    close->setDefault(false);
    // Close emits rejected; Esc rejects through QDialog as well.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Activated is a double click, and Enter on the current finding.
    connect(findings_, &QListWidget::itemActivated, this, &AiCheckDialog::onFindingActivated);
    // With the first finding current, Enter works at once without a click.
    if (findings_->count() > 0) findings_->setCurrentRow(0);
    findings_->setFocus();
    resize(640, 480);
}

void AiCheckDialog::onFindingActivated(QListWidgetItem* item) {
    if (item) ShowLine(static_cast<size_t>(item->data(kLineRole).toULongLong()));
}

void AiCheckDialog::ShowLine(size_t line) {
    const QTextBlock block = textView_->document()->findBlockByNumber(static_cast<int>(line) - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    // Anchored at the block's start and moved to its end, the cursor selects the whole line so it
    // shows highlighted.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    textView_->setTextCursor(cursor);
    // The line is scrolled to mid-view, and focus moves to the text so the selection shows as
    // active.
    textView_->centerCursor();
    textView_->setFocus();
}

FileDialogRequest CheckAiTextDialog() {
    FileDialogRequest request;
    request.title = "Check AI Text";
    // Pairs of a description and a pattern, separated by '|'.
    request.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
    request.defaultExt = "txt";
    return request;
}

void CheckAiTextCommand(QWidget* parent, Prompts& prompts, std::string_view programTitle,
                        const AiCheckRules& rules, const std::function<AiNames()>& names) {
    const std::string chosen = prompts.OpenFileName(CheckAiTextDialog());
    // An empty name means the user cancelled the file dialog; nothing is said.
    if (chosen.empty()) return;
    const std::string title(programTitle);
    std::string bytes;
    std::string error;
    if (!ReadChosenFile(chosen, bytes, &error)) {
        prompts.Message(
            title,
            "The AI text " + MessagePath(chosen) + " could not be read: " + MessageUtf8(error),
            MessageIcon::Information);
        return;
    }
    // Names are gathered only after the file was read, so an unreadable file costs no name lookup.
    const AiNames known = names();
    if (known.Empty()) {
        // Every name would be told unknown: say why nothing can be checked instead.
        prompts.Message(title,
                        "The AI text " + MessagePath(chosen) +
                            " cannot be checked yet: no unit of the game has been read.",
                        MessageIcon::Information);
        return;
    }
    const std::vector<AiFinding> findings = CheckAiText(bytes, rules, known);
    if (findings.empty()) {
        prompts.Message(title,
                        "Nothing to report in " + MessagePath(chosen) +
                            ": the game reads every line, knows every name and takes every "
                            "value as it is written.",
                        MessageIcon::Information);
        return;
    }
    // Modal; the lines come from AiTextLinesOf, and ShowLine matches the findings' line numbers
    // against them.
    AiCheckDialog dialog(parent, chosen, AiTextLinesOf(bytes), findings);
    dialog.exec();
}

}  // namespace common::gui
