#pragma once

#include <string>

#include <QColor>
#include <QRect>

#include "CellRect.h"

class QPainter;

// The line and text toolbox every timetable drawing uses, over any QPainter
// (a window, an off-screen image or a printer). Lines are drawn as the
// classic pen-move-and-draw does: the end point itself is left out.
class CDrawKit {
public:
    enum TextFlag : unsigned {
        AlignLeft = 0x01,
        AlignHCenter = 0x02,
        AlignRight = 0x04,
        AlignVCenter = 0x08,
        SingleLine = 0x10,
        EndEllipsis = 0x20,
        WordBreak = 0x40,
    };
    static constexpr unsigned kCentred = AlignHCenter | AlignVCenter | SingleLine | EndEllipsis;

    explicit CDrawKit(QPainter* target = nullptr) : painter(target) {}

    void SetPainter(QPainter* target) { painter = target; }
    [[nodiscard]] QPainter* Painter() const { return painter; }
    // The width of Line's pen in the painter's units; 0, the default, is
    // one device pixel whatever the painter's scale. Printed pages draw
    // their grid wider.
    void SetLineWidth(int width) { lineWidth = width; }
    [[nodiscard]] int LineWidth() const { return lineWidth; }

    // A solid line of the kit's line width from the start up to, not
    // including, the end.
    void Line(int x1, int y1, int x2, int y2, const QColor& colour) const;
    // A solid 2-pixel vertical line whose left pixel column is x.
    void VerticalLine2(int x, int y1, int y2, const QColor& colour) const;
    // A rectangle outline as four 1-pixel lines along its edges.
    void RectOutline(const CellRect& rect, const QColor& colour) const;
    void Fill(const CellRect& rect, const QColor& colour) const;
    // Text into the rectangle with the toolbox's font face at a pixel
    // height (0: the rectangle's height); an invalid background colour
    // leaves the background as it is.
    void Text(const CellRect& rect, const std::string& text, const QColor& colour, unsigned flags,
              int pixelHeight = 0, const QColor& background = QColor()) const;

    // The size the text takes at a pixel height (0: the painter's font).
    [[nodiscard]] QSize TextExtent(const std::string& text, int pixelHeight = 0) const;
    // The pixel height at which the text fits the width: the given height,
    // or less, but never below the floor (the text is cut there).
    [[nodiscard]] int FittedHeight(const std::string& text, int width, int height, int floor) const;

private:
    QPainter* painter = nullptr;
    int lineWidth = 0;
};

[[nodiscard]] inline QRect ToQRect(const CellRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }
[[nodiscard]] inline CellRect ToCellRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
