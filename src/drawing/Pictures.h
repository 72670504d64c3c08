#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>

class QPainter;

// The small pictures the timetable windows draw: the 128 x 128 marble tile
// of the backgrounds, made once on first use, and the key that marks a
// locked lesson.
namespace pictures {
[[nodiscard]] const QPixmap& MarbleTexture();

// Where the key lies in its 32 x 32 icon, its outline included.
inline const QRectF kKeyInk(2.25, 8.25, 27.5, 13.5);
// Draws the key as the 32 x 32 icon with its top left corner at the
// point, but never outside the area (a cell's inside, its lines left out):
// where the icon would cross the area's right or bottom edge it is drawn
// smaller about the same corner, leaving the area's last column and row
// free; what still lies outside is clipped.
void DrawKey(QPainter& painter, const QPoint& corner, const QRect& inside);
}  // namespace pictures
