#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;

namespace kelvrin::shell {

// Opens an address with the desktop's own handler (a browser, a mail program); replaced
// in tests. What it returns is not looked at: a failure is not reported.
using LinkOpener = std::function<bool(const QUrl&)>;
LinkOpener DesktopLinkOpener();

// The about box: the program's name "TAK Dravik" and version "V 1.2", its picture, the
// credits in a dark text box that scrolls but cannot be changed, two links (the project's
// web page, and "Support" for mail), and "OK", which answers Enter and Esc. Not modal;
// centred on its owner; closes with it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    // The project's addresses the links open.
    static QUrl WebAddress();
    static QUrl MailAddress();
    // The text of Text1.
    static QString Credits();

    frmAbout(QWidget* owner, LinkOpener opener);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LinkOpener opener_;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
};

}  // namespace kelvrin::shell
