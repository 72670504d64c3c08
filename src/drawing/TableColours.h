#pragma once

#include <QColor>

// The colours the timetable drawings share.
namespace table_colours {
inline const QColor kGridLine(150, 150, 150);  // grid lines and shadows
inline const QColor kLabel(0, 0, 255);         // period labels, weekday names
inline const QColor kNoonSeparator(250, 80, 80);
inline const QColor kRedText(255, 0, 0);       // swap marks, the target cell
}  // namespace table_colours
