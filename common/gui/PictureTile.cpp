/*
 * Sets a tiled pixmap as the window's background brush. It returns early when that pixmap already
 * fills the background.
 */
#include "common/gui/PictureTile.h"

#include <QPalette>
#include <QWidget>

namespace common::gui {

void PictureTile(QWidget* window, const QPixmap& tile) {
    if (window == nullptr || tile.isNull()) return;
    QPalette palette = window->palette();
    const QBrush current = palette.brush(QPalette::Window);
    // Equal cache keys mean the same pixmap, found without comparing pixels.
    if (current.style() == Qt::TexturePattern && current.texture().cacheKey() == tile.cacheKey() &&
        window->autoFillBackground())
        return;
    palette.setBrush(QPalette::Window, QBrush(tile));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

}  // namespace common::gui
