/*
 * Draws the tool bar's pictures and the program's icon in code rather than loading image files.
 * Each public function paints onto a transparent pixmap with QPainter and returns it as a QIcon.
 * Two local helpers give every picture its starting canvas, 16 x 15 unless asked otherwise, and a
 * bold font at a chosen pixel size. That leaves the drawing functions to paint only their shapes.
 */
#include "ToolBarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace toolbar_pictures {

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 15;

QPixmap Blank(int width = kWidth, int height = kHeight)
{
    // A new QPixmap's contents are uninitialised, so it is filled with transparency to keep the
    // unpainted pixels clear around each shape.
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void UseBoldFont(QPainter& painter, int pixelSize)
{
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
}

}  // namespace

QIcon Character(const QString& character, const QColor& colour)
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    // At 14 pixels the glyph fits inside the 15-pixel-high canvas, and AlignCenter centres it in
    // both directions.
    UseBoldFont(painter, 14);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, character);
    return QIcon(pixmap);
}

QIcon Triangle()
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The tip's y of 7.5 is the vertical middle of the 15-pixel height. Antialiasing smooths the
    // half-pixel edges this gives.
    painter.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(13, 7.5), QPointF(4, 13)}));
    return QIcon(pixmap);
}

QIcon DoubleTriangle()
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 110, 0));
    // Both triangles are 7 pixels wide, spanning x 1 to 8 and 8 to 15, so the second one's base
    // touches the first one's tip.
    painter.drawPolygon(QPolygonF({QPointF(1, 2), QPointF(8, 7.5), QPointF(1, 13)}));
    painter.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(15, 7.5), QPointF(8, 13)}));
    return QIcon(pixmap);
}

QIcon QuestionMark()
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    UseBoldFont(painter, 15);
    painter.setPen(QColor(90, 70, 0));
    // A dark copy is drawn one pixel right and down first, and the gold mark is painted over it.
    // Reversing the two calls would hide the gold under its shadow.
    painter.drawText(pixmap.rect().translated(1, 1), Qt::AlignCenter, QStringLiteral("?"));
    painter.setPen(QColor(255, 215, 0));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

QIcon Printer()
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The picture is built from the top sheet of paper, then the grey body, then the lower sheet.
    // The lower sheet is drawn after the body so it covers the body's bottom row. The green fill
    // is a small light on the body.
    painter.drawRect(4, 1, 7, 5);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(1, 6, 13, 5);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 10, 7, 4);
    painter.fillRect(11, 8, 2, 1, Qt::green);
    return QIcon(pixmap);
}

QIcon ProgramIcon()
{
    // At 32 x 32 this is larger than the tool bar pictures, as a window icon needs.
    QPixmap pixmap = Blank(32, 32);
    QPainter painter(&pixmap);
    painter.fillRect(2, 4, 28, 26, Qt::white);
    painter.fillRect(2, 4, 28, 7, QColor(0, 117, 197));
    painter.setPen(QColor(150, 150, 150));
    // x takes 9, 16 and 23, and y takes 17, 23 and 29. This splits the white area under the blue
    // band into a grid of cells.
    for (int x = 9; x < 30; x += 7)
        painter.drawLine(x, 11, x, 29);
    for (int y = 17; y < 30; y += 6)
        painter.drawLine(2, y, 29, y);
    painter.setPen(Qt::black);
    // With a one-pixel pen, drawRect covers one pixel more than its width and height, so 27 x 25
    // outlines the 28 x 26 fill.
    painter.drawRect(2, 4, 27, 25);
    // This block lies inside the grid cell bounded by the lines at x 9 and 16 and y 17 and 23.
    painter.fillRect(10, 18, 6, 5, QColor(223, 187, 0));
    return QIcon(pixmap);
}

}  // namespace toolbar_pictures
