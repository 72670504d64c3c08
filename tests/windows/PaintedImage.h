#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

// An image filled with one known colour, painted by a test and then read
// pixel by pixel. Text is told apart from lines and fills by its ink: a
// pixel close to the text colour, which solid glyph strokes always have.
class PaintedImage {
public:
    PaintedImage(const QSize& size, const QColor& paper) : image(size, QImage::Format_RGB32), background(paper)
    {
        image.fill(paper);
    }

    template <typename Draw>
    void Paint(Draw&& draw)
    {
        QPainter painter(&image);
        draw(painter);
    }

    [[nodiscard]] QRgb At(int x, int y) const { return image.pixel(x, y); }
    [[nodiscard]] QRgb At(const QPoint& p) const { return image.pixel(p); }

    // Whether some pixel of the box is (nearly) the ink colour.
    [[nodiscard]] bool HasInk(const QRect& box, const QColor& ink) const { return !InkBounds(box, ink).isNull(); }

    // The smallest rectangle holding every pixel of the box near the ink
    // colour; null when there is none.
    [[nodiscard]] QRect InkBounds(const QRect& box, const QColor& ink) const
    {
        QRect bounds;
        const QRect inside = box.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (IsNear(image.pixel(x, y), ink))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    // The smallest rectangle holding every pixel of the box that is not the
    // paper colour, faint glyph edges included; null when there is none.
    [[nodiscard]] QRect MarkedBounds(const QRect& box, const QColor& paper) const
    {
        QRect bounds;
        const QRect inside = box.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (image.pixel(x, y) != paper.rgb())
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    // How many pixels of the box differ from the image they are compared with.
    [[nodiscard]] int DifferingPixels(const QImage& other, const QRect& box) const
    {
        int count = 0;
        const QRect inside = box.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += image.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        return count;
    }

    // How many pixels of the box are not exactly the colour.
    [[nodiscard]] int CountOtherThan(const QRect& box, const QColor& colour) const
    {
        int count = 0;
        const QRect inside = box.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += image.pixel(x, y) != colour.rgb() ? 1 : 0;
        return count;
    }

    // Pixels outside the box that are no longer the background colour.
    [[nodiscard]] int ChangedOutside(const QRect& box) const
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += !box.contains(x, y) && image.pixel(x, y) != background.rgb() ? 1 : 0;
        return count;
    }

    QImage image;
    QColor background;

private:
    static bool IsNear(QRgb pixel, const QColor& ink)
    {
        constexpr int kTolerance = 40;
        return std::abs(qRed(pixel) - ink.red()) <= kTolerance && std::abs(qGreen(pixel) - ink.green()) <= kTolerance &&
               std::abs(qBlue(pixel) - ink.blue()) <= kTolerance;
    }
};

// "#rrggbb", so that a wrong pixel reads as a colour in a failure message.
inline std::string Hex(QRgb rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", qRed(rgb), qGreen(rgb), qBlue(rgb));
    return text;
}
inline std::string Hex(const QColor& colour) { return Hex(colour.rgb()); }
inline std::string Hex(Qt::GlobalColor colour) { return Hex(QColor(colour)); }

// One pixel the drawing rules fix, by name.
struct Probe {
    const char* name;
    QPoint at;
    QColor colour;
};
