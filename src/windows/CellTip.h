#pragma once

#include <string>
#include <vector>

#include <QPoint>
#include <QRect>

class QPainter;

// The tip box that follows the mouse over the timetable windows: a point,
// its lines and whether they are shown one under another.
class CCellTip {
public:
    void Clear() { lines.clear(); }
    [[nodiscard]] bool IsEmpty() const { return lines.empty(); }
    // One line, not multi-line: the tip of a filled cell.
    void SetSingleLine(const std::string& text);

    // The box drawn for the tip with the painter's font, empty when there
    // are no lines.
    [[nodiscard]] QRect BoxRect(const QPainter& painter) const;
    // Black outline, green fill, black text; nothing when there are no lines.
    void Draw(QPainter& painter) const;

    QPoint position;
    std::vector<std::string> lines;
    bool multiLine = true;
};
