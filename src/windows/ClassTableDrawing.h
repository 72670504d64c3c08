#pragma once

#include <QRect>

class CClassTable;
class CDrawKit;

enum class ClassTableStyle {
    Normal,     // lesson names centred, the key of a locked lesson
    Adjusting,  // lesson names left, the swap mark beside them, ★ shaded
};

// Draws one class timetable at its origin, in canvas coordinates, through
// the kit's painter, and lays its cells out for hit testing.
void DrawClassTable(const CDrawKit& kit, CClassTable& table, ClassTableStyle style);

// The canvas area the drawing of the table covers, shadows included.
[[nodiscard]] QRect ClassTableBounds(const CClassTable& table);
