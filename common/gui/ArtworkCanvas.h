#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <functional>

// What the artwork generators of both programs draw with: transparent canvases, small
// pictures painted with smoothing, PNG files written into one folder. Header only, so the
// generators need no more than the toolkit's drawing library.
namespace common::gui::artwork {

// A canvas of the given size, transparent.
inline QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A transparent picture of the given size, drawn by `draw` with smoothing on.
inline QImage Painted(int width, int height, const std::function<void(QPainter&)>& draw) {
    QImage image = Canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

// Writes `image` as a PNG file named `name` into `folder`; says so on stderr when it
// cannot.
inline bool Save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace common::gui::artwork
