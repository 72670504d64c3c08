#pragma once

#include <string>
#include <vector>

#include <QPoint>
#include <QRect>

class ClassCell;
class QPainter;

// The tip box that follows the mouse over the timetable windows: a point,
// its lines and whether they are shown one under another.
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
};
