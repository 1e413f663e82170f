#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace vuz::shell {

// The preview window of "Preview AI": the AI text in a box with both scroll bars in a
// fixed-pitch font on light grey, and "Close". The text can be edited in the box, but
// nothing reads it back. Fixed size, without minimise, maximise or close boxes; placed
// where the system puts new windows.
class AiPreviewWindow : public QDialog {
    Q_OBJECT

public:
    // `text`: the preview text (Windows-1252), with CR LF line ends.
    AiPreviewWindow(QWidget* owner, const std::string& text);

    QPlainTextEdit* PreviewText() const { return previewText_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* previewText_ = nullptr;
    bool closing_ = false;
};

}  // namespace vuz::shell
