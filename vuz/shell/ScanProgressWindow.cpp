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

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    MakeBorderedLabel(status_, Qt::white);
    PlaceControl(status_, {120, 180, 3945, 255});

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    PlaceControl(progress_, {120, 540, 3975, 315});

    common::gui::PictureTile(this, TilePicture());
}

void ScanProgressWindow::SetStatus(const std::string& text) {
    status_->setText(common::gui::FromCp1252(text));
}

void ScanProgressWindow::Update(int64_t value, int64_t max) {
    const int percent = ProgressPercent(value, max);
    if (percent >= 0) progress_->setValue(percent);
    RefreshForm();
}

void ScanProgressWindow::RefreshForm() {
    QCoreApplication::processEvents();
}

void ScanProgressWindow::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

}  // namespace vuz::shell
