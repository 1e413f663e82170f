#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QProgressBar;

namespace vuz::shell {

// The progress window of the installation scan: a status line and a bar from 0 to 100,
// centred on the screen, without a close box. Shown without blocking; the scan sets its
// caption and status and closes it.
class ScanProgressWindow : public QDialog {
    Q_OBJECT

public:
    explicit ScanProgressWindow(QWidget* owner);

    void SetStatus(const std::string& text);
    // The bar at value / max x 100, rounded (halves to even); a value it cannot show (a
    // max of 0) leaves the bar as it was. Then lets pending window events run.
    void Update(int64_t value, int64_t max);
    // Lets pending window events run.
    void RunPendingEvents();

    QLabel* StatusLabel() const { return statusLabel_; }
    QProgressBar* ProgressBar() const { return progressBar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* statusLabel_;
    QProgressBar* progressBar_;
};

}  // namespace vuz::shell
