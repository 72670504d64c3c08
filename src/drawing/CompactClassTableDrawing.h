#pragma once

#include <QPoint>
#include <QRect>

class CClassTable;
class CDrawKit;

// A class timetable drawn small in white on green, as the teacher window
// shows the class of the chosen lesson under the teacher's table: two
// thirds of the rows' height, four fifths of the columns' width, no marks.
void DrawClassTableCompact(const CDrawKit& kit, const CClassTable& table, const QPoint& topLeft);

// The area the compact drawing at that corner covers, its shadows included.
[[nodiscard]] QRect CompactClassTableBounds(const CClassTable& table, const QPoint& topLeft);
