#pragma once

#include <string>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

class ClassCell;
class QFontMetrics;
class QPainter;

// The tip box that follows the mouse over the timetable windows: a point,
// its lines and whether they are shown one under another.
//
// The box lies 10 pixels right of and under the point; given bounds (the
// visible part of a window) it goes left of the point instead when it would
// cross their right edge, and above the point when it would cross their
// bottom, but never past their left or top edge.
class CCellTip {
public:
    void Clear() { lines.clear(); }
    [[nodiscard]] bool IsEmpty() const { return lines.empty(); }
    // One line, not multi-line: the tip of a filled cell.
    void SetSingleLine(const std::string& text);
    // The line of a filled cell in every window: its class (the table's
    // title less "课程表"), lesson and teacher, e.g. "七年级(1)班 数学 王芳".
    [[nodiscard]] static std::string LessonLine(const ClassCell& cell);

    // The box drawn for the tip with the painter's font, empty when there
    // are no lines.
    [[nodiscard]] QRect BoxRect(const QPainter& painter) const;
    // Black outline, green fill, black text; nothing when there are no lines.
    void Draw(QPainter& painter) const;

    QPoint position;
    std::vector<std::string> lines;
    bool multiLine = true;
    QRect bounds;  // none when empty

private:
    [[nodiscard]] QSize BoxSize(const QFontMetrics& metrics) const;
};
