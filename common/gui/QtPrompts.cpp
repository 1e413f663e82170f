#include "common/gui/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "common/gui/Cp1252.h"
#include "common/gui/HostFolders.h"

namespace common::gui {

namespace {

// A file dialog set up from a request. The proposed name is shown only when it is a name
// (a wildcard such as "*.vuz" is what the filter already says).
void SetUp(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(FromCp1252(request.title));
    dialog.setNameFilter(FromCp1252(ToolkitFilter(request.filter)));
    // Only a name typed for a new file takes the default extension: an open dialog gives
    // the file chosen, which may have none.
    const bool saving = dialog.acceptMode() == QFileDialog::AcceptSave;
    if (saving && !request.defaultExt.empty())
        dialog.setDefaultSuffix(FromCp1252(request.defaultExt));
    // Where programs carry no telling extension, the dialog lists the runnable files.
    if (request.programsOnly)
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (!request.startFolder.empty())
        dialog.setDirectory(PathToQString(HostFolder(request.startFolder)));
    const std::string name = HostFolder(request.fileName);
    if (!name.empty() && name.find_first_of("*?") == std::string::npos)
        dialog.selectFile(PathToQString(name));
}

std::string ChosenFile(QFileDialog& dialog, const FileDialogRequest& request) {
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return {};
    return FileDialogAnswer(files.first(), request, dialog.acceptMode() == QFileDialog::AcceptSave);
}

}  // namespace

std::string FileDialogAnswer(const QString& chosen, const FileDialogRequest& request, bool saving) {
    const std::string path = PathFromQString(chosen);
    if (!saving || path.empty()) return path;
    return common::WithDefaultExtension(path, request.defaultExt);
}

QWidget* QtPrompts::Owner() const {
    if (owner_) return owner_.data();
    return QApplication::activeWindow();
}

void QtPrompts::Message(const std::string& title, const std::string& text, MessageIcon icon) {
    QMessageBox box(
        icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
        FromCp1252(title), MessageToQString(text), QMessageBox::Ok, Owner());
    box.exec();
}

bool QtPrompts::AskYesNo(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, FromCp1252(title), MessageToQString(text),
                    QMessageBox::Yes | QMessageBox::No, Owner());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::string QtPrompts::SaveFileName(const FileDialogRequest& request) {
    QFileDialog dialog(Owner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The programs replace a chosen file without asking, as their save dialogs always did.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    SetUp(dialog, request);
    return ChosenFile(dialog, request);
}

std::string QtPrompts::OpenFileName(const FileDialogRequest& request) {
    QFileDialog dialog(Owner());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetUp(dialog, request);
    return ChosenFile(dialog, request);
}

std::string QtPrompts::InputText(const std::string& title, const std::string& prompt) {
    bool ok = false;
    const QString text = QInputDialog::getText(Owner(), FromCp1252(title), FromCp1252(prompt),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok) return {};
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace common::gui
