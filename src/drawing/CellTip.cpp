/*
 * Sizes, places and paints the tip box that follows the mouse. BoxSize measures the lines with the
 * painter's font, BoxRect offsets that size from the point and pulls it back inside the bounds,
 * and Draw paints the rectangle BoxRect returns. In single-line mode only lines[0] is measured and
 * drawn, whatever else the vector holds.
 */
#include "CellTip.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "ClassCell.h"
#include "ClassTable.h"
#include "Text.h"

namespace {
const QColor kTipFill(94, 201, 102);

// Each row of a multi-line tip takes the font's height plus 3 pixels of spacing.
int LineHeight(const QFontMetrics& metrics) { return metrics.height() + 3; }
}  // namespace

void CCellTip::SetSingleLine(const std::string& text)
{
    lines.assign(1, text);
    multiLine = false;
}

std::string CCellTip::LessonLine(const ClassCell& cell)
{
    const std::string className = cell.table ? sked::ReplaceAll(cell.table->title, "课程表", "") : std::string();
    return className + " " + cell.Lesson() + " " + cell.Teacher();
}

QRect CCellTip::BoxRect(const QPainter& painter) const
{
    if (lines.empty())
        return {};
    const QFontMetrics metrics(painter.font());
    QRect box(position + QPoint(10, 10), BoxSize(metrics));
    if (bounds.isEmpty())
        return box;
    // Moved left, the box ends 10 pixels left of the point, but never so far that its left edge
    // passes bounds.left(). E.g. point x 500, width 120, bounds 0..599: at 510 the box would end
    // at 629, so it is moved to end at 490.
    if (box.right() > bounds.right())
        box.moveRight(std::max(position.x() - 10, bounds.left() + box.width() - 1));
    if (box.bottom() > bounds.bottom())
        box.moveBottom(std::max(position.y() - 10, bounds.top() + box.height() - 1));
    return box;
}

QSize CCellTip::BoxSize(const QFontMetrics& metrics) const
{
    // Single-line: the text's advance plus 5 pixels of padding on each side, and the font's height
    // plus 10 with no row spacing.
    if (!multiLine)
        return {metrics.horizontalAdvance(QString::fromStdString(lines[0])) + 10, metrics.height() + 10};
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    const int count = static_cast<int>(lines.size());
    return {widest + 10, count * LineHeight(metrics) + 10};
}

void CCellTip::Draw(QPainter& painter) const
{
    if (lines.empty())
        return;
    const QRect box = BoxRect(painter);
    const QFontMetrics metrics(painter.font());
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(kTipFill);
    // Shrunk by one pixel, because a rectangle outlined with a 1-pixel pen covers one pixel more
    // to the right and below.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const int x = box.left() + 5;
    const int y = box.top() + 5;
    // A zero step in single-line mode is harmless, since shown limits the loop to the first line.
    const int step = multiLine ? LineHeight(metrics) : 0;
    const size_t shown = multiLine ? lines.size() : 1;
    for (size_t i = 0; i < shown; ++i) {
        const QRect lineBox(x, y + static_cast<int>(i) * step, box.right() - x + 1, metrics.height());
        painter.drawText(lineBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(lines[i]));
    }
    painter.restore();
}
