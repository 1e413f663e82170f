/*
 * Builds the about dialog, a fixed-size dialog whose controls are placed in layout units and given
 * names matching their design names. The credits box can be scrolled and selected but swallows
 * typing keys. The two link labels have no click handling of their own: the dialog installs itself
 * as their event filter and passes a left-button release to the LinkOpener it was given at
 * construction. The dialog frees itself when closed, is centred on its owner every time it is
 * shown, and has the tile picture handed to it only after every control exists.
 */
#include "kelvrin/shell/frmAbout.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/shell/Artwork.h"

namespace kelvrin::shell {

using common::gui::MakeTransparentLabel;
using common::gui::PlaceControl;
using common::gui::SetDesignFont;

namespace {

// The credits box: scrolls and selects, but every character key and Delete are
// swallowed, so its text stays as it is.
class CreditsBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Delete and any key that yields text are accepted and dropped, so typing "a" changes nothing.
    // Four kinds of key still go to the base class: the copy shortcut, so Ctrl+C copies a
    // selection even though it yields text, and Esc, Return and Enter, so the dialog can act on
    // them. Arrow and page keys yield no text, so they still scroll and move the selection.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Delete || !event->text().isEmpty()) &&
            !event->matches(QKeySequence::Copy) && event->key() != Qt::Key_Escape &&
            event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            // Accepting the event marks it handled, so it is not passed on to the dialog either.
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// The label is a child of `owner`, which deletes it. It only looks like a link; the caller must
// install an event filter on it for clicks to do anything.
QLabel* LinkLabel(QWidget* owner, const char* name, const QString& text) {
    auto* label = new QLabel(text, owner);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    MakeTransparentLabel(label, QColor(160, 200, 255));
    return label;
}

}  // namespace

// The lambda returns openUrl's result, but the dialog ignores it.
LinkOpener DesktopLinkOpener() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QUrl frmAbout::WebAddress() {
    return QUrl(QStringLiteral("https://dravik.example.org/"));
}

QUrl frmAbout::MailAddress() {
    return QUrl(QStringLiteral("mailto:support@dravik.example.org"));
}

// Paragraphs are split by CRLF pairs, with an empty line between them.
QString frmAbout::Credits() {
    return QStringLiteral(
        "TAK Dravik, version 1.2\r\n"
        "\r\n"
        "TAK Dravik edits the computer player of TA:Kingdoms: it finds the units in the "
        "game's archives, lets you give each unit a build weight and a limit or switch it "
        "off, shows each unit's build chance, and writes the AI file the game reads.\r\n"
        "\r\n"
        "Written by Quellhart.\r\n"
        "\r\n"
        "TA:Kingdoms is a trademark of its owners; this program is not made or endorsed "
        "by them.\r\n"
        "\r\n"
        "TAK Dravik is free software under the GNU General Public License, version 2 or "
        "later (GPL-2.0-or-later). It comes with no warranty.");
}

frmAbout::frmAbout(QWidget* owner, LinkOpener opener)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), opener_(std::move(opener)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About TAK Vuz"));
    setWindowIcon(ProgramIcon());
    // Closing deletes the dialog, so no caller may use a pointer to it after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // 5700 x 3690 layout units, turned into pixels for this widget's screen.
    setFixedSize(common::gui::PixelSize(this, 5700, 3690));

    // The picture area on the left.
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAlignment(Qt::AlignCenter);
    picture1->setPixmap(ProgramIcon().pixmap(64, 64));
    picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceControl(picture1, {120, 120, 1335, 1335});

    const QColor light(224, 224, 224);
    auto* label1 = new QLabel(QStringLiteral("TAK Dravik"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    SetDesignFont(label1, QStringLiteral("MS Sans Serif"), 12, true);
    MakeTransparentLabel(label1, light);
    PlaceControl(label1, {1620, 120, 3960, 375});

    auto* label2 = new QLabel(QStringLiteral("V 1.2"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    MakeTransparentLabel(label2, light);
    PlaceControl(label2, {1620, 540, 3960, 255});

    label3_ = LinkLabel(this, "Label3", WebAddress().toString());
    PlaceControl(label3_, {1620, 900, 3960, 255});
    // A QLabel has no click signal, so the dialog watches the label's mouse events through
    // eventFilter.
    label3_->installEventFilter(this);
    label4_ = LinkLabel(this, "Label4", QStringLiteral("Support"));
    PlaceControl(label4_, {1620, 1200, 3960, 255});
    label4_->installEventFilter(this);

    auto* text1 = new CreditsBox(Credits(), this);
    text1->setObjectName(QStringLiteral("Text1"));
    // Read-only, together with the two selection flags, lets text be selected and copied but not
    // changed. CreditsBox also drops the typing keys.
    text1->setReadOnly(true);
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = text1->palette();
    palette.setColor(QPalette::Base, QColor(64, 64, 64));
    palette.setColor(QPalette::Text, light);
    text1->setPalette(palette);
    PlaceControl(text1, {120, 1575, 5460, 1410});

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // Being the default button lets Enter press OK. Esc reaches QDialog's own reject; both accept
    // and reject close the box, and the box then deletes itself.
    cmdOK->setAutoDefault(true);
    PlaceControl(cmdOK, {4560, 3120, 1020, 375});
    // Enter presses the default button; Esc rejects: both close the box.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    common::gui::PictureTile(this, TilePicture());
}

// Only a left-button release over one of the two links is handled. It is consumed even when
// opener_ is empty, so the click goes no further. label3_ opens the web address and label4_ the
// mail address. Every other event goes to QDialog.
bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == label3_ || watched == label4_) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (opener_) opener_(watched == label3_ ? WebAddress() : MailAddress());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Centring happens before the base show, on every show, so the box follows its owner if the owner
// has moved.
void frmAbout::showEvent(QShowEvent* event) {
    common::gui::CentreOnOwner(this);
    QDialog::showEvent(event);
}

}  // namespace kelvrin::shell
