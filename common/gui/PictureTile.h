#pragma once

#include <QPixmap>

class QWidget;

namespace common::gui {

// Tiles `tile` unscaled over the background of `window`, from its top-left corner, as
// every window of the programs does whenever it is resized. The tiling is the window's
// background brush, so the window repaints it by itself at every size; calling this again
// with the same picture changes nothing. Controls with a transparent background show the
// tiles through.
void PictureTile(QWidget* window, const QPixmap& tile);

}  // namespace common::gui
