#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRandomGenerator>
#include <functional>

// What the artwork generators of both programs draw with: transparent canvases, small
// pictures painted with smoothing, icons drawn on a grid of their own, and the starry sky of
// the splash pictures. Header only, so the generators need no more than the toolkit's
// drawing library.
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

// A square transparent icon `size` pixels wide, drawn by `draw` on a 64 x 64 grid scaled to
// that size, so one drawing gives the window icon in every size.
inline QImage GridIcon(int size, const std::function<void(QPainter&)>& draw) {
    return Painted(size, size, [size, &draw](QPainter& p) {
        p.scale(size / 64.0, size / 64.0);
        draw(p);
    });
}

// The stars of a splash picture's sky: `count` points from a generator seeded with `seed`,
// scattered over the top `depthPercent` of the picture, each in `color` with an alpha from
// `alphaLow` to below alphaLow + alphaRange, and one in `largeOneIn` (by chance) two pixels
// wide.
struct Stars {
    // Which of a star's alpha and width is drawn from the generator first, after its place:
    // each program's splash picture was drawn in one order, and keeps its stars.
    enum class Draw { AlphaFirst, WidthFirst };

    quint32 seed;
    int count;
    int depthPercent;
    QColor color;
    int alphaLow;
    int alphaRange;
    int largeOneIn;
    Draw order;
};

// An opaque picture of the given size filled with a sky of the gradient `sky` from top to
// bottom, with its stars: where a splash picture starts.
inline QImage StarrySky(int width, int height, const QGradientStops& sky, const Stars& stars) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setStops(sky);
    p.fillRect(image.rect(), gradient);
    QRandomGenerator scatter(stars.seed);
    for (int i = 0; i < stars.count; ++i) {
        const double x = scatter.bounded(width);
        const double y = scatter.bounded(height * stars.depthPercent / 100);
        auto alpha = [&] {
            return stars.alphaLow + static_cast<int>(scatter.bounded(stars.alphaRange));
        };
        auto penWidth = [&] { return scatter.bounded(stars.largeOneIn) == 0 ? 2.0 : 1.0; };
        QColor color = stars.color;
        double pen = 0;
        if (stars.order == Stars::Draw::AlphaFirst) {
            color.setAlpha(alpha());
            pen = penWidth();
        } else {
            pen = penWidth();
            color.setAlpha(alpha());
        }
        p.setPen(QPen(color, pen));
        p.drawPoint(QPointF(x, y));
    }
    return image;
}

}  // namespace common::gui::artwork
