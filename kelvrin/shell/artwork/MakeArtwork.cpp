// Draws the artwork of Kelvrin into PNG files: the window icon, the splash logo, the 96 x 96
// background tile and the eight 23 x 22 tree pictures. Run once when the pictures change
// (`cmake --build BUILD --target kelvrin_make_artwork`, then
// `BUILD/kelvrin/shell/kelvrin_make_artwork assets/kelvrin`); the PNG files are kept in the
// source tree and built into the program as resources.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "common/gui/ArtworkCanvas.h"
#include "common/gui/ArtworkGenerator.h"

namespace {

namespace artwork = common::gui::artwork;

// --- Background tile: dark castle masonry, blocks laid in bond with mortar joints, so the
// light text of the windows stays readable on it and the repeat is hard to see. ---
QImage Tile() {
    constexpr int kSize = 96;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QRandomGenerator noise(1444);
    // Each block has a shade of its own; grain on top.
    constexpr int kRows = 4;
    constexpr int kBlockH = kSize / kRows;  // 24
    constexpr int kBlockW = 48;
    for (int y = 0; y < kSize; ++y) {
        const int row = y / kBlockH;
        const int offset = row % 2 == 0 ? 0 : kBlockW / 2;
        for (int x = 0; x < kSize; ++x) {
            const int column = ((x + offset) % kSize) / kBlockW;
            const int block = row * 4 + column;
            const int blockShade = static_cast<int>((block * 37) % 11) - 5;
            const int grain = static_cast<int>(noise.bounded(9)) - 4;
            const int v = 62 + blockShade + grain;
            image.setPixel(x, y, qRgb(v + 6, v + 2, v - 4));
        }
    }
    QPainter p(&image);
    const QColor mortar(34, 31, 28);
    const QColor edge(92, 86, 76);
    for (int row = 0; row < kRows; ++row) {
        const int top = row * kBlockH;
        const int offset = row % 2 == 0 ? 0 : kBlockW / 2;
        // The joint above the row, and a lit edge under it.
        p.setPen(mortar);
        p.drawLine(0, top, kSize - 1, top);
        p.setPen(edge);
        p.drawLine(0, top + 1, kSize - 1, top + 1);
        for (int x = offset; x < kSize + kBlockW; x += kBlockW) {
            const int joint = x % kSize;
            p.setPen(mortar);
            p.drawLine(joint, top + 1, joint, top + kBlockH - 1);
            p.setPen(edge);
            p.drawLine((joint + 1) % kSize, top + 2, (joint + 1) % kSize, top + kBlockH - 1);
        }
    }
    // A few chips and cracks.
    p.setPen(QColor(44, 40, 36));
    p.drawLine(14, 8, 19, 12);
    p.drawLine(19, 12, 22, 11);
    p.drawLine(70, 58, 74, 63);
    p.drawLine(40, 83, 45, 85);
    p.end();
    return image;
}

// A heater shield filling `rect`, in `fill`, with a dark outline.
QPainterPath ShieldPath(const QRectF& r) {
    QPainterPath shield;
    shield.moveTo(r.left(), r.top());
    shield.lineTo(r.right(), r.top());
    shield.lineTo(r.right(), r.top() + r.height() * 0.45);
    shield.quadTo(r.right(), r.top() + r.height() * 0.85, r.center().x(), r.bottom());
    shield.quadTo(r.left(), r.top() + r.height() * 0.85, r.left(), r.top() + r.height() * 0.45);
    shield.closeSubpath();
    return shield;
}

void Shield(QPainter& p, const QRectF& r, const QColor& fill) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, fill.lighter(150));
    g.setColorAt(1, fill.darker(140));
    p.setPen(QPen(fill.darker(260), 1));
    p.setBrush(g);
    p.drawPath(ShieldPath(r));
}

// A crown across `r`: three points with jewels on a band.
void Crown(QPainter& p, const QRectF& r) {
    QPainterPath crown;
    const double w = r.width();
    const double h = r.height();
    crown.moveTo(r.left(), r.bottom());
    crown.lineTo(r.left(), r.top() + h * 0.25);
    crown.lineTo(r.left() + w * 0.25, r.top() + h * 0.6);
    crown.lineTo(r.left() + w * 0.5, r.top());
    crown.lineTo(r.left() + w * 0.75, r.top() + h * 0.6);
    crown.lineTo(r.right(), r.top() + h * 0.25);
    crown.lineTo(r.right(), r.bottom());
    crown.closeSubpath();
    QLinearGradient gold(r.topLeft(), r.bottomLeft());
    gold.setColorAt(0, QColor(255, 230, 120));
    gold.setColorAt(1, QColor(190, 130, 20));
    p.setPen(QPen(QColor(100, 60, 0), 1));
    p.setBrush(gold);
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 40));
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - h * 0.2), w * 0.08, h * 0.1);
    p.setBrush(QColor(40, 90, 220));
    p.drawEllipse(QPointF(r.left() + w * 0.22, r.bottom() - h * 0.2), w * 0.06, h * 0.08);
    p.drawEllipse(QPointF(r.right() - w * 0.22, r.bottom() - h * 0.2), w * 0.06, h * 0.08);
}

// --- Window icon: a crowned shield. ---
QImage ProgramIcon(int size) {
    return artwork::GridIcon(size, [](QPainter& p) {
        Shield(p, QRectF(10, 18, 44, 44), QColor(120, 30, 30));
        // A sword down the shield.
        p.setPen(QPen(QColor(40, 40, 48), 1));
        p.setBrush(QColor(220, 224, 232));
        p.drawRect(QRectF(30, 24, 4, 28));
        p.setBrush(QColor(200, 150, 40));
        p.drawRect(QRectF(24, 28, 16, 4));
        Crown(p, QRectF(14, 2, 36, 18));
    });
}

// --- Splash logo: a castle on a hill at dusk, banners of the four sides on its towers. ---
QImage Splash() {
    constexpr int kW = 522;
    constexpr int kH = 474;
    // A dusk sky with stars over its top 45 hundredths.
    QImage image = artwork::StarrySky(
        kW, kH,
        {{0, QColor(16, 14, 40)},
         {0.5, QColor(70, 40, 80)},
         {0.75, QColor(210, 110, 60)},
         {1, QColor(60, 30, 20)}},
        {7425, 110, 45, QColor(255, 250, 230), 80, 170, 4, artwork::Stars::Draw::WidthFirst});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A pale moon.
    QRadialGradient moon(QPointF(400, 90), 44);
    moon.setColorAt(0, QColor(255, 250, 220));
    moon.setColorAt(1, QColor(220, 210, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(moon);
    p.drawEllipse(QPointF(400, 90), 40, 40);
    // Hills.
    QPainterPath hills;
    hills.moveTo(0, 360);
    hills.quadTo(120, 300, 260, 330);
    hills.quadTo(400, 360, kW, 320);
    hills.lineTo(kW, kH);
    hills.lineTo(0, kH);
    hills.closeSubpath();
    p.setBrush(QColor(30, 36, 30));
    p.drawPath(hills);
    // The castle: a wall with crenellations and four towers.
    const QColor stone(58, 54, 66);
    const QColor stoneLit(84, 78, 92);
    p.setBrush(stone);
    p.setPen(QPen(QColor(20, 18, 24), 2));
    p.drawRect(QRectF(120, 250, 280, 100));
    for (int x = 120; x < 400; x += 28) p.drawRect(QRectF(x, 238, 16, 14));
    struct Tower {
        double x;
        double width;
        double top;
        QColor banner;
    };
    const Tower towers[] = {{92, 54, 180, QColor(40, 90, 210)},
                            {186, 46, 150, QColor(180, 30, 30)},
                            {288, 46, 160, QColor(30, 150, 80)},
                            {380, 54, 190, QColor(170, 110, 40)}};
    for (const Tower& t : towers) {
        p.setBrush(stone);
        p.drawRect(QRectF(t.x, t.top, t.width, 350 - t.top));
        // Lit side.
        p.setBrush(stoneLit);
        p.drawRect(QRectF(t.x + t.width * 0.65, t.top, t.width * 0.35, 350 - t.top));
        // Conical roof.
        QPainterPath roof;
        roof.moveTo(t.x - 6, t.top);
        roof.lineTo(t.x + t.width / 2, t.top - 60);
        roof.lineTo(t.x + t.width + 6, t.top);
        roof.closeSubpath();
        p.setBrush(QColor(90, 30, 40));
        p.drawPath(roof);
        // Pole and banner.
        const QPointF tip(t.x + t.width / 2, t.top - 60);
        p.drawLine(tip, tip + QPointF(0, -30));
        QPainterPath banner;
        banner.moveTo(tip + QPointF(0, -30));
        banner.lineTo(tip + QPointF(28, -24));
        banner.lineTo(tip + QPointF(0, -16));
        banner.closeSubpath();
        p.setBrush(t.banner);
        p.drawPath(banner);
        // Lit windows.
        p.setBrush(QColor(255, 200, 90));
        p.drawRect(QRectF(t.x + t.width / 2 - 5, t.top + 30, 10, 16));
    }
    // The gate.
    QPainterPath gate;
    gate.moveTo(235, 350);
    gate.lineTo(235, 300);
    gate.quadTo(260, 276, 285, 300);
    gate.lineTo(285, 350);
    gate.closeSubpath();
    p.setBrush(QColor(24, 16, 12));
    p.drawPath(gate);
    // A crown over it all.
    Crown(p, QRectF(30, 24, 100, 56));
    p.end();
    return image;
}

// --- Tree pictures, 23 x 22. ---
QImage TreeIcon(const std::function<void(QPainter&)>& draw) {
    return artwork::Painted(23, 22, draw);
}

const QRectF kShieldRect(3.5, 1.5, 16, 19);

QImage TreePicture(int image) {
    switch (image) {
        case 1:  // a side not among the four: a plain grey shield with a bar
            return TreeIcon([](QPainter& p) {
                Shield(p, kShieldRect, QColor(130, 130, 140));
                p.setPen(QPen(QColor(240, 240, 245), 2));
                p.drawLine(QPointF(7, 9), QPointF(16, 9));
            });
        case 2:  // a category: a rolled scroll
            return TreeIcon([](QPainter& p) {
                p.setPen(QPen(QColor(110, 80, 30), 1));
                p.setBrush(QColor(240, 222, 170));
                p.drawRect(QRectF(5.5, 4.5, 12, 13));
                p.setBrush(QColor(210, 180, 110));
                p.drawEllipse(QRectF(3.5, 2.5, 16, 4));
                p.drawEllipse(QRectF(3.5, 15.5, 16, 4));
                p.setPen(QPen(QColor(120, 90, 60), 1));
                for (double y : {8.5, 11.0, 13.5}) p.drawLine(QPointF(7.5, y), QPointF(15.5, y));
            });
        case 3:  // an open scroll (unused by the tree, kept for a full image list)
            return TreeIcon([](QPainter& p) {
                p.setPen(QPen(QColor(110, 80, 30), 1));
                p.setBrush(QColor(240, 222, 170));
                p.drawRect(QRectF(2.5, 5.5, 18, 11));
                p.setPen(QPen(QColor(120, 90, 60), 1));
                for (double y : {8.5, 11.0, 13.5}) p.drawLine(QPointF(5, y), QPointF(18, y));
            });
        case 4:  // the root: the crown of the kingdoms
            return TreeIcon([](QPainter& p) { Crown(p, QRectF(2.5, 4.5, 18, 14)); });
        case 5:  // Aramon: a blue shield with a gold cross
            return TreeIcon([](QPainter& p) {
                Shield(p, kShieldRect, QColor(40, 80, 200));
                p.setPen(QPen(QColor(255, 215, 80), 2.4));
                p.drawLine(QPointF(11.5, 4), QPointF(11.5, 17));
                p.drawLine(QPointF(6.5, 8.5), QPointF(16.5, 8.5));
            });
        case 6:  // Taros: a black-red shield with a flame
            return TreeIcon([](QPainter& p) {
                Shield(p, kShieldRect, QColor(150, 20, 20));
                QPainterPath flame;
                flame.moveTo(11.5, 3.5);
                flame.quadTo(17, 10, 13.5, 16.5);
                flame.quadTo(11.5, 13, 11, 16.5);
                flame.quadTo(6, 11, 11.5, 3.5);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 170, 40));
                p.drawPath(flame);
            });
        case 7:  // Veruna: a sea-green shield with white waves
            return TreeIcon([](QPainter& p) {
                Shield(p, kShieldRect, QColor(20, 130, 120));
                p.setPen(QPen(Qt::white, 1.5));
                p.setBrush(Qt::NoBrush);
                for (double y : {7.0, 11.0}) {
                    QPainterPath wave;
                    wave.moveTo(6, y);
                    wave.quadTo(8.5, y - 3, 11.5, y);
                    wave.quadTo(14.5, y + 3, 17, y);
                    p.drawPath(wave);
                }
            });
        default:  // 8, Zhon: an earth-brown shield with three claw marks
            return TreeIcon([](QPainter& p) {
                Shield(p, kShieldRect, QColor(140, 90, 30));
                p.setPen(QPen(QColor(250, 235, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
                for (double x : {8.0, 11.5, 15.0})
                    p.drawLine(QPointF(x + 1.5, 4.5), QPointF(x - 1, 15.5));
            });
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<artwork::ArtworkFile> files =
        artwork::ProgramArtwork(QStringLiteral("kelvrin"), Tile, ProgramIcon, Splash);
    artwork::AddNumbered(files, QStringLiteral("tree%1.png"), 8, TreePicture);
    return artwork::GenerateArtwork(argc, argv, "kelvrin_make_artwork", files);
}
