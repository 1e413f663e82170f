#include "vuz/shell/AiPreviewWindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/gui/Cp1252.h"
#include "common/gui/PictureTile.h"
#include "common/gui/WindowUnits.h"
#include "vuz/shell/Artwork.h"

namespace vuz::shell {

using common::gui::PixelSize;
using common::gui::PlaceControl;

namespace {

// "Courier" at 9.75 points, or the system's fixed-pitch font at that size where no
// Courier is installed: the columns of the text only line up in a fixed pitch.
QFont PreviewFont() {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(9.75);
    }
    return font;
}

}  // namespace

AiPreviewWindow::AiPreviewWindow(QWidget* owner, const std::string& text)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AiPreviewWindow"));
    setWindowTitle(QStringLiteral("Preview"));
    setModal(true);
    setFixedSize(PixelSize(this, 6240, 7425));

    previewText_ = new QPlainTextEdit(this);
    previewText_->setObjectName(QStringLiteral("previewText"));
    previewText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    previewText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    previewText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    previewText_->setFont(PreviewFont());
    QPalette palette = previewText_->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::Text, Qt::black);
    previewText_->setPalette(palette);
    // The box shows lines; CR LF becomes one line break.
    previewText_->setPlainText(common::gui::FromCp1252Lines(text));
    PlaceControl(previewText_, {0, 0, 6240, 6840});

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);
    PlaceControl(closeButton, {2520, 6945, 1200, 375});
    connect(closeButton, &QPushButton::clicked, this, [this] {
        closing_ = true;
        accept();
    });

    common::gui::PictureTile(this, TilePicture());
}

void AiPreviewWindow::closeEvent(QCloseEvent* event) {
    // Only "Close" (or Escape) ends the window; it has no close box.
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
}

}  // namespace vuz::shell
