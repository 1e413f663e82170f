#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>
#include <vector>

#include "common/LayoutUnits.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace common::gui {

// Opens an address with the desktop's own handler (a browser, a mail program); replaced
// in tests. What it returns is not looked at: a failure is not reported.
using LinkOpener = std::function<bool(const QUrl&)>;
LinkOpener DesktopLinkOpener();

// What both programs' about boxes share: a dialog of fixed size on the tiled background,
// centred on its owner, its credits in a text box that scrolls and selects but cannot be
// changed, an "OK" button that Enter presses (Esc closes the box as well), and labels,
// some of them links that open an address. Each program's box places its own pieces.
class AboutBox : public QDialog {
    Q_OBJECT

protected:
    // `width` x `height`: the inner size in layout units; `tile` the background.
    AboutBox(QWidget* owner, const char* objectName, const QString& caption, int width, int height,
             const QIcon& icon, const QPixmap& tile);

    // A label in `colour` on the tiles.
    QLabel* AddLabel(const char* name, const QString& text, const UnitRect& place,
                     const QColor& colour);
    // An underlined label with a hand pointer; a click on it opens `address` by `opener`.
    QLabel* AddLink(const char* name, const QString& text, const UnitRect& place,
                    const QUrl& address, LinkOpener opener);
    // The credits box: `text` in `ink` on `base`, with a vertical scroll bar.
    QPlainTextEdit* AddCredits(const char* name, const QString& text, const UnitRect& place,
                               const QColor& base, const QColor& ink);
    // The default button "OK", which closes the box.
    QPushButton* AddOk(const char* name, const UnitRect& place);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Link {
        QLabel* label;
        QUrl address;
        LinkOpener opener;
    };
    std::vector<Link> links_;
};

}  // namespace common::gui
