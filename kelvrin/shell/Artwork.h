#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of Kelvrin, built into the program from assets/kelvrin.
namespace kelvrin::shell {

// The 96 x 96 picture every window tiles over its background.
QPixmap TilePicture();
// The program's icon, for every window's caption and the about box.
QIcon ProgramIcon();
// The splash logo.
QPixmap SplashPicture();
// A picture of the tree's image list (1 to 8, 23 x 22 pixels); a null
// pixmap for any other number.
QPixmap TreeImage(int image);

}  // namespace kelvrin::shell
