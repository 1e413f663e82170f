/*
 * Builds the about dialog from plain Qt widgets: the icon, a bold title, the author line, a
 * read-only credits box and OK. Everything is placed in design units over the tiled background.
 * The dialog centres on its owner each time it is shown. The credits box is a local QPlainTextEdit
 * subclass. It lets the dialog handle Enter and Escape, swallows Delete and text-producing keys
 * except Copy, and passes other keys on, so scrolling and selection still work.
 */
#include "vuz/shell/FrmAbout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "vuz/shell/Artwork.h"

namespace vuz::shell {

using common::gui::CentreOnOwner;
using common::gui::MakeTransparentLabel;
using common::gui::PixelSize;
using common::gui::PlaceControl;
using common::gui::SetDesignFont;
using common::gui::UnitsToPixelsX;
using common::gui::UnitsToPixelsY;

namespace {

// The credits box: scrolls and selects, but every character key and Delete are
// swallowed, so its text stays as it is.
class CreditsBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Keys are checked in order: dialog keys first, then editing keys, then everything else goes
    // to the base editor.
    void keyPressEvent(QKeyEvent* event) override {
        // Enter and Esc belong to the dialog: OK and closing.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
            event->key() == Qt::Key_Escape) {
            // ignore() lets the key travel on to the dialog, where Enter clicks the default OK and
            // Escape closes.
            event->ignore();
            return;
        }
        // Keys with no text, such as arrows and Page Up, skip this test and reach the base class,
        // so caret movement and selection work.
        if (event->key() == Qt::Key_Delete || !event->text().isEmpty()) {
            // Copying the selection is no change; let that one through.
            if (!event->matches(QKeySequence::Copy)) {
                // accept() marks the key handled, so it reaches neither the editor nor the dialog.
                event->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

}  // namespace

// The same text as AboutBox::Credits, with CR LF between paragraphs.
QString FrmAbout::Credits() {
    return QStringLiteral(
        "Dravik edits the computer player of Total Annihilation: give every unit a build "
        "weight and a limit, switch units on and off, see each unit's build chance, and "
        "write the AI file the game reads.\r\n"
        "\r\n"
        "Written by Quellhart.\r\n"
        "\r\n"
        "The game palette comes from the Spring RTS engine's base content "
        "(GPL-2.0-or-later).\r\n"
        "\r\n"
        "Total Annihilation is a trademark of its owners; this program is not made or "
        "endorsed by them.\r\n"
        "\r\n"
        "This program is free software under the GNU General Public License, version 2 "
        "or later.");
}

FrmAbout::FrmAbout(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("About Tolvane"));
    setWindowIcon(ProgramIcon());
    setFixedSize(PixelSize(this, 4290, 2625));

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(ProgramIcon().pixmap(32, 32));
    // The position is in design units, while the size is fixed at 32 pixels to match the pixmap.
    image1->setGeometry(UnitsToPixelsX(this, 120), UnitsToPixelsY(this, 120), 32, 32);

    auto* label6 = new QLabel(QStringLiteral("Dravik 1.0"), this);
    label6->setObjectName(QStringLiteral("Label6"));
    SetDesignFont(label6, QStringLiteral("MS Sans Serif"), 8.25, true);
    MakeTransparentLabel(label6, Qt::black);
    PlaceControl(label6, {900, 120, 3255, 255});

    auto* label7 = new QLabel(QStringLiteral("By Quellhart"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    MakeTransparentLabel(label7, Qt::black);
    PlaceControl(label7, {900, 360, 3255, 255});

    // CreditsBox inherits QPlainTextEdit's constructors, so the text is passed in directly.
    auto* txtInfo = new CreditsBox(Credits(), this);
    txtInfo->setObjectName(QStringLiteral("TxtInfo"));
    // Read-only mode together with the selection flags below allows selecting and copying but not
    // editing; CreditsBox's key filter is a second guard.
    txtInfo->setReadOnly(true);
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = txtInfo->palette();
    palette.setColor(QPalette::Base, QColor(128, 128, 128));
    palette.setColor(QPalette::Text, Qt::white);
    txtInfo->setPalette(palette);
    PlaceControl(txtInfo, {120, 720, 3975, 1215});

    auto* btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("BtnOK"));
    // As the default button, OK is clicked when the credits box passes Enter up to the dialog.
    btnOk->setDefault(true);
    SetDesignFont(btnOk, QStringLiteral("Tahoma"), 8.25);
    PlaceControl(btnOk, {3240, 2160, 855, 350});
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    common::gui::PictureTile(this, TilePicture());
}

void FrmAbout::showEvent(QShowEvent* event) {
    // Centring here rather than in the constructor uses the owner's position at show time.
    CentreOnOwner(this);
    QDialog::showEvent(event);
}

}  // namespace vuz::shell
