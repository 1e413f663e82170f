/*
 * Builds the about box on the shared about-box base. The base receives the object name, the
 * caption, a 4290 by 2625 design size, the program icon and the background tile. The constructor
 * then adds the 32-pixel icon, a bold title, the author line, the credits box and OK, each placed
 * in design units. Credits supplies the credits text, with paragraphs separated by CR LF pairs.
 */
#include "vuz/shell/AboutBox.h"

#include <QLabel>
#include <QPushButton>

#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "vuz/shell/Artwork.h"

namespace vuz::shell {

using common::gui::SetDesignFont;

// Returns the same text as FrmAbout::Credits, with empty CR LF lines between paragraphs.
QString AboutBox::Credits() {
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

AboutBox::AboutBox(QWidget* owner)
    : common::gui::AboutBox(owner, "AboutBox", QStringLiteral("About Tolvane"), 4290, 2625,
                            ProgramIcon(), TilePicture()) {
    auto* logoPicture = new QLabel(this);
    logoPicture->setObjectName(QStringLiteral("logoPicture"));
    logoPicture->setPixmap(ProgramIcon().pixmap(32, 32));
    // The position is converted from design units, but the size stays at 32 by 32 pixels to match
    // the pixmap, so the icon does not scale with the dialog's units.
    logoPicture->setGeometry(common::gui::UnitsToPixelsX(this, 120),
                             common::gui::UnitsToPixelsY(this, 120), 32, 32);

    QLabel* titleLabel =
        AddLabel("titleLabel", QStringLiteral("Dravik 1.0"), {900, 120, 3255, 255}, Qt::black);
    SetDesignFont(titleLabel, QStringLiteral("MS Sans Serif"), 8.25, true);
    AddLabel("authorLabel", QStringLiteral("By Quellhart"), {900, 360, 3255, 255}, Qt::black);
    // The credits box gets a mid-grey (128, 128, 128) and white, the same pair FrmAbout gives its
    // credits box as background and text.
    AddCredits("creditsText", Credits(), {120, 720, 3975, 1215}, QColor(128, 128, 128), Qt::white);
    QPushButton* okButton = AddOk("okButton", {3240, 2160, 855, 350});
    SetDesignFont(okButton, QStringLiteral("Tahoma"), 8.25);
}

}  // namespace vuz::shell
