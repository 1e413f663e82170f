// Draws the artwork of Vuz into PNG files: the window icon, the splash picture, the 80 x 51
// background tile, the seven tree icons and the three list icons. Run once when the
// pictures change (`cmake --build BUILD --target vuz_make_artwork`, then
// `BUILD/vuz/shell/vuz_make_artwork assets/vuz`); the PNG files are kept in the source
// tree and built into the program as resources.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QVector>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "common/gui/ArtworkCanvas.h"
#include "common/gui/ArtworkGenerator.h"

namespace {

namespace artwork = common::gui::artwork;

// --- Background tile: a brushed steel plate with seams and rivets, mid-grey so both
// black and white text stay readable on it. ---
QImage Tile() {
    constexpr int kW = 80;
    constexpr int kH = 51;
    QImage image(kW, kH, QImage::Format_RGB32);
    QRandomGenerator noise(1440);
    for (int y = 0; y < kH; ++y) {
        // Brushed metal: each row a little lighter or darker, with fine grain.
        const int rowShade = static_cast<int>(noise.bounded(7)) - 3;
        for (int x = 0; x < kW; ++x) {
            const int grain = static_cast<int>(noise.bounded(5)) - 2;
            const int v = 108 + rowShade + grain;
            image.setPixel(x, y, qRgb(v - 4, v, v + 8));
        }
    }
    QPainter p(&image);
    // A horizontal seam across the middle and vertical seams offset per half, like
    // plates laid as bricks, so the repeat is hard to see.
    const QColor dark(72, 76, 84);
    const QColor light(146, 150, 158);
    p.setPen(dark);
    p.drawLine(0, 25, kW - 1, 25);
    p.drawLine(20, 0, 20, 24);
    p.drawLine(60, 26, 60, kH - 1);
    p.setPen(light);
    p.drawLine(0, 26, kW - 1, 26);
    p.drawLine(21, 0, 21, 24);
    p.drawLine(61, 27, 61, kH - 1);
    // Rivets beside the seams.
    auto rivet = [&p, &dark, &light](int x, int y) {
        p.setPen(dark);
        p.drawPoint(x + 1, y + 1);
        p.setPen(light);
        p.drawPoint(x, y);
        p.setPen(QColor(124, 128, 136));
        p.drawPoint(x + 1, y);
        p.drawPoint(x, y + 1);
    };
    rivet(16, 4);
    rivet(24, 20);
    rivet(56, 30);
    rivet(64, 46);
    p.end();
    // An 8-bit picture, as the windows' tile has always been.
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

// --- Window icon: a radar scope in a steel frame with three build bars. ---
QImage ProgramIcon(int size) {
    return artwork::GridIcon(size, [](QPainter& p) {
        QLinearGradient steel(0, 0, 64, 64);
        steel.setColorAt(0, QColor(196, 202, 212));
        steel.setColorAt(0.5, QColor(120, 126, 138));
        steel.setColorAt(1, QColor(70, 74, 84));
        p.setPen(QPen(QColor(30, 32, 38), 2));
        p.setBrush(steel);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
        QRadialGradient scope(QPointF(32, 32), 24);
        scope.setColorAt(0, QColor(20, 90, 40));
        scope.setColorAt(1, QColor(6, 34, 16));
        p.setBrush(scope);
        p.setPen(QPen(QColor(20, 24, 28), 2));
        p.drawEllipse(QPointF(32, 32), 24, 24);
        // Range rings and the sweep.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(70, 200, 100, 150), 1.2));
        p.drawEllipse(QPointF(32, 32), 16, 16);
        p.drawEllipse(QPointF(32, 32), 8, 8);
        QConicalGradient sweep(QPointF(32, 32), 45);
        sweep.setColorAt(0, QColor(120, 255, 140, 200));
        sweep.setColorAt(0.18, QColor(120, 255, 140, 0));
        sweep.setColorAt(1, QColor(120, 255, 140, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sweep);
        p.drawEllipse(QPointF(32, 32), 23, 23);
        // Build bars: what the profile weighs.
        const QColor bar(255, 176, 48);
        p.setPen(QPen(QColor(60, 30, 0), 1));
        p.setBrush(bar);
        p.drawRect(QRectF(22, 36, 5, 10));
        p.drawRect(QRectF(29.5, 28, 5, 18));
        p.drawRect(QRectF(37, 32, 5, 14));
    });
}

// --- Splash: two walking robots on a plateau under a ringed planet, with a tactical grid
// and a radar arc, drawn at twice the frame's size and shown stretched. ---
void Walker(QPainter& p, QPointF base, double scale, const QColor& body, const QColor& visor) {
    p.save();
    p.translate(base);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(10, 12, 18), 1.5));
    p.setBrush(body);
    // Legs.
    QPainterPath legs;
    legs.moveTo(-14, -30);
    legs.lineTo(-24, -8);
    legs.lineTo(-20, 0);
    legs.lineTo(-10, 0);
    legs.lineTo(-14, -8);
    legs.lineTo(-4, -28);
    legs.moveTo(4, -28);
    legs.lineTo(16, -10);
    legs.lineTo(12, 0);
    legs.lineTo(22, 0);
    legs.lineTo(26, -10);
    legs.lineTo(14, -32);
    p.drawPath(legs);
    // Body and head.
    p.drawRoundedRect(QRectF(-20, -58, 40, 30), 6, 6);
    p.drawRect(QRectF(-10, -70, 20, 12));
    p.setBrush(visor);
    p.drawRect(QRectF(-8, -67, 16, 4));
    // Gun arm.
    p.setBrush(body.darker(130));
    p.drawRect(QRectF(18, -52, 22, 7));
    p.drawRect(QRectF(-28, -54, 8, 18));
    p.restore();
}

QImage Splash() {
    constexpr int kW = 522;
    constexpr int kH = 474;
    // A night sky with stars over its top six tenths.
    QImage image = artwork::StarrySky(
        kW, kH,
        {{0, QColor(6, 8, 24)},
         {0.55, QColor(24, 40, 78)},
         {0.72, QColor(120, 72, 60)},
         {1, QColor(40, 28, 26)}},
        {6600, 140, 60, QColor(255, 255, 240), 90, 160, 3, artwork::Stars::Draw::AlphaFirst});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A ringed planet.
    QRadialGradient planet(QPointF(360, 110), 90, QPointF(330, 80));
    planet.setColorAt(0, QColor(230, 196, 140));
    planet.setColorAt(0.7, QColor(160, 96, 60));
    planet.setColorAt(1, QColor(60, 30, 30));
    // The rings' far half goes behind the planet, the near half in front of it.
    auto rings = [&p](int startDegrees) {
        p.save();
        p.translate(360, 120);
        p.rotate(-16);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(240, 220, 180, 170), 5));
        p.drawArc(QRectF(-130, -26, 260, 52), startDegrees * 16, 180 * 16);
        p.setPen(QPen(QColor(200, 170, 130, 120), 3));
        p.drawArc(QRectF(-112, -20, 224, 40), startDegrees * 16, 180 * 16);
        p.restore();
    };
    rings(0);
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(QPointF(360, 120), 78, 78);
    rings(180);
    // Far mesas.
    QPainterPath mesas;
    mesas.moveTo(0, 318);
    mesas.lineTo(40, 300);
    mesas.lineTo(90, 302);
    mesas.lineTo(110, 286);
    mesas.lineTo(170, 288);
    mesas.lineTo(190, 306);
    mesas.lineTo(300, 304);
    mesas.lineTo(330, 280);
    mesas.lineTo(420, 282);
    mesas.lineTo(440, 300);
    mesas.lineTo(kW, 296);
    mesas.lineTo(kW, kH);
    mesas.lineTo(0, kH);
    mesas.closeSubpath();
    p.setBrush(QColor(58, 36, 34));
    p.drawPath(mesas);
    // The plateau, with a tactical grid in perspective.
    QLinearGradient ground(0, 320, 0, kH);
    ground.setColorAt(0, QColor(92, 58, 44));
    ground.setColorAt(1, QColor(34, 22, 20));
    p.setBrush(ground);
    p.drawRect(QRectF(0, 322, kW, kH - 322));
    p.setPen(QPen(QColor(90, 230, 120, 90), 1));
    const QPointF vanish(kW / 2.0, 250);
    for (int i = -12; i <= 12; ++i) {
        const double x = kW / 2.0 + i * 60.0;
        const QPointF bottom(x, kH);
        const double t = (322 - vanish.y()) / (bottom.y() - vanish.y());
        p.drawLine(QPointF(vanish.x() + (bottom.x() - vanish.x()) * t, 322), bottom);
    }
    for (int i = 0; i < 8; ++i) {
        const double y = 322 + (kH - 322) * std::pow(i / 7.0, 1.7);
        p.drawLine(QPointF(0, y), QPointF(kW, y));
    }
    // Two walkers, one of each side's colours.
    Walker(p, QPointF(170, 430), 2.1, QColor(70, 96, 150), QColor(140, 230, 255));
    Walker(p, QPointF(370, 396), 1.3, QColor(140, 50, 40), QColor(255, 210, 80));
    // The radar arc of the scope in the icon.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 255, 140, 110), 2));
    p.drawArc(QRectF(-160, 220, 480, 480), 0, 90 * 16);
    p.setPen(QPen(QColor(120, 255, 140, 60), 2));
    p.drawArc(QRectF(-100, 280, 360, 360), 0, 90 * 16);
    p.end();
    return image;
}

// --- Small icons, 16 x 16. ---
QImage Small(const std::function<void(QPainter&)>& draw) {
    return artwork::Painted(16, 16, draw);
}

void Shield(QPainter& p, const QColor& fill) {
    QPainterPath shield;
    shield.moveTo(8, 1);
    shield.lineTo(14, 3);
    shield.lineTo(13.5, 9);
    shield.quadTo(12, 13, 8, 15);
    shield.quadTo(4, 13, 2.5, 9);
    shield.lineTo(2, 3);
    shield.closeSubpath();
    p.setPen(QPen(fill.darker(220), 1));
    QLinearGradient g(0, 0, 16, 16);
    g.setColorAt(0, fill.lighter(140));
    g.setColorAt(1, fill.darker(130));
    p.setBrush(g);
    p.drawPath(shield);
}

void Folder(QPainter& p, bool open) {
    p.setPen(QPen(QColor(120, 84, 20), 1));
    p.setBrush(QColor(236, 196, 92));
    p.drawRect(QRectF(1.5, 3.5, 6, 3));
    p.drawRect(QRectF(1.5, 5.5, 13, 9));
    if (open) {
        QPainterPath flap;
        flap.moveTo(3.5, 8.5);
        flap.lineTo(15.5, 8.5);
        flap.lineTo(13.5, 14.5);
        flap.lineTo(1.5, 14.5);
        flap.closeSubpath();
        p.setBrush(QColor(250, 220, 130));
        p.drawPath(flap);
    }
}

QImage TreeIcon(int image) {
    switch (image) {
        case 1:  // the root: all units, a globe
            return Small([](QPainter& p) {
                QRadialGradient g(QPointF(6, 6), 9);
                g.setColorAt(0, QColor(150, 200, 255));
                g.setColorAt(1, QColor(30, 80, 160));
                p.setPen(QPen(QColor(20, 40, 90), 1));
                p.setBrush(g);
                p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
                p.setPen(QPen(QColor(200, 240, 255, 200), 0.8));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QPointF(8, 8), 3, 6.5);
                p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
                p.drawLine(QPointF(2.5, 5), QPointF(13.5, 5));
                p.drawLine(QPointF(2.5, 11), QPointF(13.5, 11));
            });
        case 2:  // a group, closed
            return Small([](QPainter& p) { Folder(p, false); });
        case 3:  // a group, open
            return Small([](QPainter& p) { Folder(p, true); });
        case 4:  // arm: a blue shield with a chevron
            return Small([](QPainter& p) {
                Shield(p, QColor(50, 100, 200));
                p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(8, 5.5), QPointF(11, 9)}));
            });
        case 5:  // core: a red shield with a ring
            return Small([](QPainter& p) {
                Shield(p, QColor(190, 40, 30));
                p.setPen(QPen(QColor(255, 220, 120), 1.6));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QPointF(8, 7.5), 2.8, 2.8);
            });
        case 6:  // any other side: a green shield with a star
            return Small([](QPainter& p) {
                Shield(p, QColor(50, 150, 70));
                QPolygonF star;
                for (int i = 0; i < 10; ++i) {
                    const double r = i % 2 == 0 ? 4.0 : 1.7;
                    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                    star << QPointF(8 + r * std::cos(a), 7.8 + r * std::sin(a));
                }
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 240, 150));
                p.drawPolygon(star);
            });
        default:  // 7, a class of units: a gear
            return Small([](QPainter& p) {
                QPainterPath gear;
                for (int i = 0; i < 8; ++i) {
                    const double a = i * std::numbers::pi / 4;
                    QPainterPath tooth;
                    tooth.addRect(QRectF(-1.6, -7, 3.2, 3));
                    QTransform t;
                    t.translate(8, 8);
                    t.rotateRadians(a);
                    gear.addPath(t.map(tooth));
                }
                gear.addEllipse(QPointF(8, 8), 5, 5);
                gear.setFillRule(Qt::WindingFill);
                p.setPen(QPen(QColor(50, 54, 62), 0.8));
                p.setBrush(QColor(160, 166, 176));
                p.drawPath(gear.simplified());
                p.setBrush(QColor(70, 74, 82));
                p.drawEllipse(QPointF(8, 8), 2, 2);
            });
    }
}

QImage ListIcon(int image) {
    switch (image) {
        case 1:  // on: a green lamp with a check mark
            return Small([](QPainter& p) {
                QRadialGradient g(QPointF(6, 5), 10);
                g.setColorAt(0, QColor(170, 255, 150));
                g.setColorAt(1, QColor(20, 130, 40));
                p.setPen(QPen(QColor(10, 70, 20), 1));
                p.setBrush(g);
                p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
                p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
            });
        case 2:  // off: a dark lamp with a red bar
            return Small([](QPainter& p) {
                p.setPen(QPen(QColor(60, 60, 66), 1));
                p.setBrush(QColor(150, 152, 158));
                p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
                p.setPen(QPen(QColor(200, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
            });
        default:  // 3, the archive is off: a crate struck through
            return Small([](QPainter& p) {
                p.setPen(QPen(QColor(90, 56, 20), 1));
                p.setBrush(QColor(196, 140, 70));
                p.drawRect(QRectF(2.5, 4.5, 11, 9));
                p.setBrush(QColor(220, 170, 100));
                p.drawRect(QRectF(1.5, 2.5, 13, 3));
                p.drawLine(QPointF(6, 7.5), QPointF(10, 7.5));
                p.setPen(QPen(QColor(210, 20, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(2, 14), QPointF(14, 2));
            });
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<artwork::ArtworkFile> files =
        artwork::ProgramArtwork(QStringLiteral("vuz"), Tile, ProgramIcon, Splash);
    artwork::AddNumbered(files, QStringLiteral("tree%1.png"), 7, TreeIcon);
    const char* const listNames[] = {"list-on.png", "list-off.png", "list-archive-off.png"};
    for (int i = 1; i <= 3; ++i)
        files.push_back({QString::fromLatin1(listNames[i - 1]), [i] { return ListIcon(i); }});
    return artwork::GenerateArtwork(argc, argv, "vuz_make_artwork", files);
}
