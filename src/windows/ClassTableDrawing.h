#pragma once

#include <QRect>

#include "CellRect.h"

class CClassTable;
class CDrawKit;
class ClassCell;

enum class ClassTableStyle {
    Normal,     // lesson names centred, the key of a locked lesson
    Adjusting,  // lesson names left, the swap mark beside them, ★ shaded
};

// Where the parts of a drawn cell go, in canvas coordinates: the lesson's
// text, the key of a locked lesson and the swap mark never share a pixel
// column, so neither picture covers the text.
struct ClassCellLayout {
    CellRect text;
    CellRect key;   // empty when the lesson is not locked
    CellRect mark;  // empty in the normal style
};
[[nodiscard]] ClassCellLayout LayOutCell(const ClassCell& cell, ClassTableStyle style);

// Draws one class timetable at its origin, in canvas coordinates, through
// the kit's painter, and lays its cells out for hit testing.
void DrawClassTable(const CDrawKit& kit, CClassTable& table, ClassTableStyle style);

// The canvas area the drawing of the table covers, shadows included.
[[nodiscard]] QRect ClassTableBounds(const CClassTable& table);
