#pragma once

#include <QRect>

#include "CellRect.h"
#include "ClassTableLayout.h"
#include "SwapMarks.h"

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
[[nodiscard]] ClassCellLayout LayOutCell(const ClassCell& cell, const CellRect& box, ClassTableStyle style);

// Draws one class timetable where the layout puts it, in canvas
// coordinates, through the kit's painter; the adjusting style shows the
// swap advice of its cells.
void DrawClassTable(const CDrawKit& kit, const CClassTable& table, const CClassTableLayout& layout,
                    ClassTableStyle style, const sked::SwapMarks& marks);
