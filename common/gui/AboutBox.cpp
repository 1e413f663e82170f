/*
 * Builds the about dialogs both programs share. The constructor fixes the size, title, icon and
 * tiled background, and a subclass then places its pieces with AddLabel, AddLink, AddCredits and
 * AddOk. Links are kept in links_ with their address and opener. The dialog filters its own link
 * labels' events, so a left-button release on one calls that link's opener. The credits use a
 * private QPlainTextEdit subclass that drops editing keys, and showEvent centres the box each time
 * it is shown.
 */
#include "common/gui/AboutBox.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"

namespace common::gui {

namespace {

// The credits box: scrolls and selects, but every character key and Delete are
// swallowed, so its text stays as it is.
class CreditsBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter and Esc belong to the dialog: OK and closing.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
            event->key() == Qt::Key_Escape) {
            // ignore() rather than accept() makes Qt pass the key up to the dialog, where Return
            // presses the default button and Esc rejects.
            event->ignore();
            return;
        }
        // Copying the selection is no change; let that one through.
        if ((event->key() == Qt::Key_Delete || !event->text().isEmpty()) &&
            !event->matches(QKeySequence::Copy)) {
            // Accepted without calling the base class, so neither the text box nor the dialog acts
            // on the key.
            event->accept();
            return;
        }
        // Keys without text, such as the arrows and Page Down, scroll and move the selection as
        // usual.
        QPlainTextEdit::keyPressEvent(event);
    }
};

}  // namespace

LinkOpener DesktopLinkOpener() {
    // The lambda captures nothing, so the opener does not depend on any dialog still existing.
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

AboutBox::AboutBox(QWidget* owner, const char* objectName, const QString& caption, int width,
                   int height, const QIcon& icon, const QPixmap& tile)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setWindowIcon(icon);
    // width and height are layout units; PixelSize turns them into pixels for this widget.
    setFixedSize(PixelSize(this, width, height));
    PictureTile(this, tile);
}

QLabel* AboutBox::AddLabel(const char* name, const QString& text, const UnitRect& place,
                           const QColor& colour) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    MakeTransparentLabel(label, colour);
    PlaceControl(label, place);
    return label;
}

QLabel* AboutBox::AddLink(const char* name, const QString& text, const UnitRect& place,
                          const QUrl& address, LinkOpener opener) {
    // A link is an ordinary label from AddLabel; only its colour, underline and cursor differ.
    QLabel* label = AddLabel(name, text, place, QColor(160, 200, 255));
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    // The dialog watches the label instead of subclassing QLabel; eventFilter matches the label
    // against links_.
    label->installEventFilter(this);
    links_.push_back({label, address, std::move(opener)});
    return label;
}

QPlainTextEdit* AboutBox::AddCredits(const char* name, const QString& text, const UnitRect& place,
                                     const QColor& base, const QColor& ink) {
    auto* box = new CreditsBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Set after setReadOnly, which resets the interaction flags; this adds keyboard selection back
    // to mouse selection.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, ink);
    box->setPalette(palette);
    PlaceControl(box, place);
    return box;
}

QPushButton* AboutBox::AddOk(const char* name, const UnitRect& place) {
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::fromLatin1(name));
    // As the default button, OK is pressed by Return anywhere in the dialog.
    ok->setDefault(true);
    PlaceControl(ok, place);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    return ok;
}

void AboutBox::showEvent(QShowEvent* event) {
    // Runs on every show, before the base handling, so the box is centred on its owner wherever
    // the owner now is.
    CentreOnOwner(this);
    QDialog::showEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only left-button releases are handled here; any other event, or a release on an unwatched
    // object, goes to the base filter.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const Link& link : links_) {
            if (watched != link.label) continue;
            if (link.opener) link.opener(link.address);
            // true even when the opener is empty, so the click is consumed either way.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace common::gui
