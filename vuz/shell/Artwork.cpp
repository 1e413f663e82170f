/*
 * Loads the program's pictures from the Qt resource system under ":/vuz/". Every getter goes
 * through Resource, which registers the resources first, so no caller has to. ProgramIcon joins
 * three sizes into one icon. TreeImage and ListImage map small numbers to file names and return a
 * null icon outside their ranges.
 */
#include "vuz/shell/Artwork.h"

#include <QString>
#include <array>

// The resources of a static library are registered by hand, once, before their first use.
static void RegisterArtwork() {
    // A function-local static is initialised once, and C++ makes that first run thread-safe, so
    // Q_INIT_RESOURCE never runs twice.
    static const bool done = [] {
        Q_INIT_RESOURCE(vuz);
        return true;
    }();
    (void)done;
}

namespace vuz::shell {

namespace {

QPixmap Resource(const char* name) {
    RegisterArtwork();
    return QPixmap(QStringLiteral(":/vuz/") + QString::fromLatin1(name));
}

}  // namespace

QPixmap TilePicture() {
    return Resource("tile.png");
}

QPixmap SplashPicture() {
    return Resource("splash.png");
}

QIcon ProgramIcon() {
    QIcon icon;
    icon.addPixmap(Resource("vuz-16.png"));
    icon.addPixmap(Resource("vuz-32.png"));
    icon.addPixmap(Resource("vuz-64.png"));
    return icon;
}

QIcon TreeImage(int image) {
    if (image < 1 || image > 7) return {};
    // For example, image 3 loads ":/vuz/tree3.png".
    return QIcon(Resource(qPrintable(QStringLiteral("tree%1.png").arg(image))));
}

QIcon ListImage(int image) {
    static constexpr std::array<const char*, 3> kNames{"list-on.png", "list-off.png",
                                                       "list-archive-off.png"};
    if (image < 1 || image > 3) return {};
    // The numbers are 1-based: image 2 picks index 1, "list-off.png".
    return QIcon(Resource(kNames[static_cast<size_t>(image - 1)]));
}

}  // namespace vuz::shell
