/*
 * Implements CDrawKit over an optional QPainter; every drawing method does nothing without one.
 * Text and TextExtent build a font at a pixel height from the painter's font, or from a default
 * QFont when there is no painter. Line sends straight lines to Qt's drawLine, shortened by one
 * pixel, and steps slanted ones pixel by pixel, so both leave out the end point.
 */
#include "DrawKit.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

int AlignmentOf(unsigned flags)
{
    int alignment = 0;
    // Horizontal centring wins over right, which wins over left. The result is single-line unless
    // WordBreak is set; EndEllipsis is handled in Text.
    if (flags & CDrawKit::AlignHCenter)
        alignment |= Qt::AlignHCenter;
    else if (flags & CDrawKit::AlignRight)
        alignment |= Qt::AlignRight;
    else
        alignment |= Qt::AlignLeft;
    alignment |= (flags & CDrawKit::AlignVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    if (flags & CDrawKit::WordBreak)
        alignment |= Qt::TextWordWrap;
    else
        alignment |= Qt::TextSingleLine;
    return alignment;
}

// The pixels a slanted line steps through from its start, its end left out.
// Qt's own line drawing keeps the end point, and with a flat cap it leaves
// out whichever end lies further right or down, not the end.
QPolygon LinePixels(int x1, int y1, int x2, int y2)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // Integer error stepping; e.g. (0,0) to (2,1) starts with error 1 and yields (0,0) and (1,1),
    // stopping on reaching (2,1).
    int error = dx + dy;
    QPolygon pixels;
    while (x1 != x2 || y1 != y2) {
        pixels << QPoint(x1, y1);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
    return pixels;
}

QFont FontAt(const QFont& base, int pixelHeight)
{
    QFont font = base;
    // A height of 0 or less keeps the base font's size.
    if (pixelHeight > 0)
        font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace

void CDrawKit::Line(int x1, int y1, int x2, int y2, const QColor& colour) const
{
    // A zero-length line draws nothing.
    if (!painter || (x1 == x2 && y1 == y2))
        return;
    painter->setPen(QPen(colour, lineWidth));
    if (x1 != x2 && y1 != y2) {
        painter->drawPoints(LinePixels(x1, y1, x2, y2));
        return;
    }
    // Pulls the end one pixel toward the start, so (0,5) to (10,5) is drawn through x=9.
    if (y1 == y2)
        x2 += x2 > x1 ? -1 : 1;
    else
        y2 += y2 > y1 ? -1 : 1;
    painter->drawLine(x1, y1, x2, y2);
}

void CDrawKit::VerticalLine2(int x, int y1, int y2, const QColor& colour) const
{
    if (!painter || y1 == y2)
        return;
    // Upwards the start is drawn and the end left out, as downwards.
    const int top = y1 < y2 ? y1 : y2 + 1;
    // E.g. y1=10, y2=4 fills rows 5 to 10.
    painter->fillRect(x, top, 2, std::abs(y2 - y1), colour);
}

void CDrawKit::RectOutline(const CellRect& rect, const QColor& colour) const
{
    // CellRect's right and bottom are exclusive, so the lines run one inside them. Going round the
    // rectangle, each line starts where the previous one left out its end.
    Line(rect.left, rect.top, rect.right, rect.top, colour);
    Line(rect.right - 1, rect.top, rect.right - 1, rect.bottom, colour);
    Line(rect.right - 1, rect.bottom - 1, rect.left - 1, rect.bottom - 1, colour);
    Line(rect.left, rect.bottom - 1, rect.left, rect.top - 1, colour);
}

void CDrawKit::Fill(const CellRect& rect, const QColor& colour) const
{
    if (painter && !rect.IsEmpty())
        painter->fillRect(ToQRect(rect), colour);
}

void CDrawKit::Text(const CellRect& rect, const std::string& text, const QColor& colour, unsigned flags,
                    int pixelHeight, const QColor& background) const
{
    if (!painter || text.empty())
        return;
    // A pixel height of 0 takes the rectangle's height.
    const QFont font = FontAt(painter->font(), pixelHeight > 0 ? pixelHeight : rect.Height());
    const QFontMetrics metrics(font);
    const QRect box = ToQRect(rect);
    QString shown = QString::fromStdString(text);
    if (flags & EndEllipsis)
        shown = metrics.elidedText(shown, Qt::ElideRight, box.width());
    painter->save();
    painter->setFont(font);
    if (background.isValid())
        painter->fillRect(metrics.boundingRect(box, AlignmentOf(flags), shown).intersected(box), background);
    painter->setPen(colour);
    painter->drawText(box, AlignmentOf(flags), shown);
    painter->restore();
}

QSize CDrawKit::TextExtent(const std::string& text, int pixelHeight) const
{
    const QFont font = painter ? FontAt(painter->font(), pixelHeight) : FontAt(QFont(), pixelHeight);
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

int CDrawKit::FittedHeight(const std::string& text, int width, int height, int floor) const
{
    const int needed = text.empty() ? 0 : TextExtent(text, height).width();
    // Returns the full height when the text fits, or when there is nothing to measure.
    if (needed <= width || needed <= 0)
        return height;
    // Scales linearly; e.g. height 20, room 100 and a need of 125 give 16, but never less than the
    // floor. A negative room counts as 0.
    return std::max(height * std::max(width, 0) / needed, floor);
}
