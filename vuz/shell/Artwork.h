#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of Vuz, built into the program from assets/vuz.
namespace vuz::shell {

// The 80 x 51 picture every window tiles over its background.
QPixmap TilePicture();
// The program's icon, for every window's caption and the about box.
QIcon ProgramIcon();
// The splash artwork.
QPixmap SplashPicture();
// An image of the tree's image list (1 to 7); a null icon for any other number.
QIcon TreeImage(int image);
// An image of the list's image list: 1 on, 2 off, 3 archive off; a null icon
// for any other number.
QIcon ListImage(int image);

}  // namespace vuz::shell
