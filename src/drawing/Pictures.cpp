#include "Pictures.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// A light grey marble: smooth value noise bent by a sine into veins. The
// tile wraps (the noise lattice repeats every 128 pixels), so tiling shows
// no seams. Deterministic, so every run and every screenshot looks alike.
double LatticeValue(int x, int y, int period)
{
    unsigned h = static_cast<unsigned>((x % period) * 374761393u + (y % period) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

double SmoothNoise(double x, double y, int period)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = LatticeValue(x0, y0, period) * (1 - sx) + LatticeValue(x0 + 1, y0, period) * sx;
    const double bottom = LatticeValue(x0, y0 + 1, period) * (1 - sx) + LatticeValue(x0 + 1, y0 + 1, period) * sx;
    return top * (1 - sy) + bottom * sy;
}

QPixmap MakeMarble()
{
    constexpr int kSize = 128;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double u = x / 16.0;
            const double v = y / 16.0;
            const double turbulence = SmoothNoise(u, v, 8) * 0.6 + SmoothNoise(u * 2, v * 2, 16) * 0.4;
            const double vein = std::abs(std::sin((x + y) * 3.14159265 / 64.0 + turbulence * 6.0));
            const int shade = 212 + static_cast<int>(30 * vein);
            image.setPixel(x, y, qRgb(shade - 6, shade - 2, shade));
        }
    return QPixmap::fromImage(image);
}

// The key in the coordinates of its 32 x 32 icon: a ring at the left, a
// shaft with two bits to the right. kKeyInk bounds it, the pen included.
void DrawKeyShape(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 60, 0), 1.5));
    painter.setBrush(QColor(230, 180, 30));
    painter.drawEllipse(QRectF(3, 9, 12, 12));
    QPainterPath shaft;
    shaft.addRect(14, 13.5, 15, 3);
    shaft.addRect(24, 16.5, 2.5, 4);
    shaft.addRect(19, 16.5, 2.5, 3);
    painter.drawPath(shaft.simplified());
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(6, 12.5, 4, 5));
}

}  // namespace

namespace pictures {

const QPixmap& MarbleTexture()
{
    static const QPixmap texture = MakeMarble();
    return texture;
}

void DrawKey(QPainter& painter, const QPoint& corner, const QRect& inside)
{
    const qreal roomRight = inside.right() - corner.x();  // the last pixel column stays free
    const qreal roomBelow = inside.bottom() - corner.y();
    const qreal scale = std::min({1.0, roomRight / kKeyInk.right(), roomBelow / kKeyInk.bottom()});
    if (scale <= 0)
        return;
    painter.save();
    painter.setClipRect(inside);
    painter.translate(corner);
    painter.scale(scale, scale);
    DrawKeyShape(painter);
    painter.restore();
}

}  // namespace pictures
