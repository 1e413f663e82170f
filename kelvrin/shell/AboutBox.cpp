/*
 * Builds the about box on the shared base dialog. Static functions give the two link targets and
 * the credits text. The constructor places a framed program picture, the title and version, two
 * links, a credits box and OK in the base's design units on a 5700 x 3690 window.
 */
#include "kelvrin/shell/AboutBox.h"

#include <QLabel>

#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/shell/Artwork.h"

namespace kelvrin::shell {

QUrl AboutBox::WebAddress() {
    return QUrl(QStringLiteral("https://dravik.example.org/"));
}

QUrl AboutBox::MailAddress() {
    return QUrl(QStringLiteral("mailto:support@dravik.example.org"));
}

QString AboutBox::Credits() {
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

AboutBox::AboutBox(QWidget* owner, LinkOpener opener)
    : common::gui::AboutBox(owner, "AboutBox", QStringLiteral("About TAK Vuz"), 5700, 3690,
                            ProgramIcon(), TilePicture()) {
    // The box is not modal, so it frees itself on close and its owner need keep no pointer.
    setAttribute(Qt::WA_DeleteOnClose);

    // The picture area on the left.
    auto* logoPicture = new QLabel(this);
    logoPicture->setObjectName(QStringLiteral("logoPicture"));
    logoPicture->setAlignment(Qt::AlignCenter);
    logoPicture->setPixmap(ProgramIcon().pixmap(64, 64));
    logoPicture->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Rectangles are left, top, width and height in the same design units as the window size given
    // to the base.
    common::gui::PlaceControl(logoPicture, {120, 120, 1335, 1335});

    const QColor light(224, 224, 224);
    QLabel* titleLabel =
        AddLabel("titleLabel", QStringLiteral("TAK Dravik"), {1620, 120, 3960, 375}, light);
    // Only the title gets a larger bold font. The other labels keep the base's look.
    common::gui::SetDesignFont(titleLabel, QStringLiteral("MS Sans Serif"), 12, true);
    AddLabel("versionLabel", QStringLiteral("V 1.2"), {1620, 540, 3960, 255}, light);
    // This link shows its own address as text, while the support link shows a word and opens mail.
    // Both go through the given opener.
    AddLink("webLink", WebAddress().toString(), {1620, 900, 3960, 255}, WebAddress(), opener);
    AddLink("supportLink", QStringLiteral("Support"), {1620, 1200, 3960, 255}, MailAddress(),
            opener);
    // The credits box is dark with light text, so the long text scrolls within a fixed area.
    AddCredits("creditsText", Credits(), {120, 1575, 5460, 1410}, QColor(64, 64, 64), light);
    // Enter presses the default button; Esc rejects: both close the box.
    AddOk("okButton", {4560, 3120, 1020, 375});
}

}  // namespace kelvrin::shell
