/*
 * Builds the scan's progress dialog at a fixed size: a bordered white status label above a bar,
 * over the tiled picture. SetStatus converts the core's Windows-1252 text for the label. Update
 * turns a position and a total into a percent, moves the bar, then runs the pending events, so the
 * dialog can repaint between the scan's steps.
 */
#include "vuz/shell/ScanProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "common/gui/Cp1252.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "vuz/catalogue/ScanHost.h"
#include "vuz/profile/Names.h"
#include "vuz/shell/Artwork.h"

namespace vuz::shell {

using common::gui::CentreOnScreen;
using common::gui::MakeBorderedLabel;
using common::gui::PixelSize;
using common::gui::PlaceControl;

ScanProgressWindow::ScanProgressWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ScanProgressWindow"));
    setWindowTitle(common::gui::FromCp1252(kProgramTitle));
    setWindowIcon(ProgramIcon());
    setFixedSize(PixelSize(this, 4200, 1020));

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    MakeBorderedLabel(statusLabel_, Qt::white);
    PlaceControl(statusLabel_, {120, 180, 3945, 255});

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    // The range matches the percent that Update computes, so the percent is set on the bar as it
    // is, with no scaling.
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    PlaceControl(progressBar_, {120, 540, 3975, 315});

    common::gui::PictureTile(this, TilePicture());
}

void ScanProgressWindow::SetStatus(const std::string& text) {
    statusLabel_->setText(common::gui::FromCp1252(text));
}

void ScanProgressWindow::Update(int64_t value, int64_t max) {
    const int percent = ProgressPercent(value, max);
    // A negative percent marks a value that cannot be shown; the events still run.
    if (percent >= 0) progressBar_->setValue(percent);
    RunPendingEvents();
}

void ScanProgressWindow::RunPendingEvents() {
    QCoreApplication::processEvents();
}

void ScanProgressWindow::showEvent(QShowEvent* event) {
    // A non-spontaneous show event comes just before the widget appears, so the dialog shows
    // already centred each time.
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

}  // namespace vuz::shell
