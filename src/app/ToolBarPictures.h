#pragma once

#include <QIcon>
#include <QString>

// The 16 x 15 pictures of the tool bar and the program's icon, drawn once.
namespace toolbar_pictures {
[[nodiscard]] QIcon Character(const QString& character, const QColor& colour);  // 班, 个, 总, T
[[nodiscard]] QIcon Triangle();       // automatic scheduling
[[nodiscard]] QIcon DoubleTriangle(); // completing the timetable
[[nodiscard]] QIcon QuestionMark();   // operation tips
[[nodiscard]] QIcon Printer();
[[nodiscard]] QIcon ProgramIcon();    // the window's and the about box's icon
}  // namespace toolbar_pictures
