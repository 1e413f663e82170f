#include "kelvrin/shell/Artwork.h"

#include <QString>

// The resources of a static library are registered by hand, once, before their first use.
static void RegisterArtwork() {
    static const bool done = [] {
        Q_INIT_RESOURCE(kelvrin);
        return true;
    }();
    (void)done;
}

namespace kelvrin::shell {

namespace {

QPixmap Resource(const QString& name) {
    RegisterArtwork();
    return QPixmap(QStringLiteral(":/kelvrin/") + name);
}

}  // namespace

QPixmap TilePicture() {
    return Resource(QStringLiteral("tile.png"));
}

QPixmap SplashPicture() {
    return Resource(QStringLiteral("splash.png"));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const char* size : {"16", "32", "64"})
        icon.addPixmap(Resource(QStringLiteral("kelvrin-%1.png").arg(QLatin1String(size))));
    return icon;
}

QPixmap TreeImage(int image) {
    if (image < 1 || image > 8) return {};
    return Resource(QStringLiteral("tree%1.png").arg(image));
}

}  // namespace kelvrin::shell
