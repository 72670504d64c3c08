/*
 * Works out the pixel geometry of a teacher's workload table from the school's period rows and
 * days and a cell size, and maps window points back to grid cells. All the hit tests scan the
 * cells that GridCell computes, rows first, so a point on a line shared by two cells goes to the
 * earlier one. The lookups then turn the found (row, day) into the teacher's cell or the chosen
 * class's cell at that slot.
 */
#include "TeacherTableLayout.h"

#include <algorithm>

#include "ClassCell.h"
#include "ClassTable.h"
#include "School.h"
#include "TeacherTable.h"

// Rows and days are capped at the class table's limits, so the hit tests never reach a slot past
// them, while width and height use the school's own counts. With 5 days and a column width of 100,
// width is 100 * 56 / 10 = 560; with 8 periods and a row height of 32, height is (8 + 2) * 32 =
// 320, the 2 being the rows above the grid.
CTeacherTableLayout::CTeacherTableLayout(const CSchool& school, int x, int y, int columnWidthPx, int rowHeightPx)
    : originX(x), originY(y), columnWidth(columnWidthPx), rowHeight(rowHeightPx),
      rows(std::min(school.PeriodCount(), CClassTable::kMaxRows)),
      days(std::min(school.daysPerWeek, CClassTable::kMaxDays)),
      // cw * (days + 0.6), truncated, in whole numbers
      width(columnWidthPx * (school.daysPerWeek * 10 + 6) / 10), height((school.PeriodCount() + 2) * rowHeightPx)
{
}

CTeacherTableLayout::CTeacherTableLayout(const CTeacherTable& teacher, int x, int y, int columnWidthPx,
                                         int rowHeightPx)
    : originX(x), originY(y), columnWidth(columnWidthPx), rowHeight(rowHeightPx)
{
    // A teacher with no school keeps the origin and cell size but has zero rows, days and size, so
    // no point hits a cell.
    if (teacher.document)
        *this = CTeacherTableLayout(*teacher.document, x, y, columnWidthPx, rowHeightPx);
}

CTeacherTableLayout CTeacherTableLayout::Mini(const CSchool& school, int x, int y)
{
    // With the defaults of 100 and 32, the cells come out 66 by 21 pixels.
    return {school, x, y, kColumnWidth * 2 / 3, kRowHeight * 2 / 3};
}

CellRect CTeacherTableLayout::BodyRect() const
{
    const int cw = columnWidth;
    const int rh = rowHeight;
    CellRect body{originX + cw * 3 / 5, originY + 2 * rh, originX + width, originY + height};
    // The body runs from the grid's corner to the table's corner, and then each side moves in by
    // about half a cell. With a width of 100 and a height of 32, the left moves 48, the top 16,
    // the right 47 and the bottom 14.
    body.left += cw / 2 - 2;
    body.top += rh / 2;
    body.right -= cw / 2 - 3;
    body.bottom -= rh / 2 - 2;
    return body;
}

CellRect CTeacherTableLayout::GridCell(int row, int day) const
{
    // Day d lies d columns right of a label column three fifths of a column wide, and row r lies
    // below the two title rows. At origin (0, 0) with cells of 100 by 32, cell (1, 2) spans x 260
    // to 360 and y 96 to 128.
    const int left = originX + columnWidth * 3 / 5 + columnWidth * day;
    const int top = originY + (row + 2) * rowHeight;
    return {left, top, left + columnWidth, top + rowHeight};
}

namespace {

// The first grid cell in use, rows first, that the test accepts.
template <typename Test>
bool FindGridCell(const CTeacherTableLayout& layout, int& row, int& day, Test test)
{
    for (int r = 0; r < layout.rows; ++r)
        for (int d = 0; d < layout.days; ++d)
            if (test(layout.GridCell(r, d))) {
                // Row and day are written only when a cell matches, and only the first match is
                // used.
                row = r;
                day = d;
                return true;
            }
    return false;
}

}  // namespace

bool CTeacherTableLayout::CellAt(int x, int y, int& row, int& day) const
{
    return FindGridCell(*this, row, day, [&](const CellRect& rect) { return rect.Contains(x, y); });
}

bool CTeacherTableLayout::CentreNear(int x, int y, int& row, int& day) const
{
    return FindGridCell(*this, row, day, [&](const CellRect& rect) {
        const int cx = rect.left + rect.Width() / 2;
        const int cy = rect.top + rect.Height() / 2;
        // This is a 20-pixel square around the centre, so a point near a cell's edge matches no
        // cell at all.
        return CellRect{cx - 10, cy - 10, cx + 10, cy + 10}.Contains(x, y);
    });
}

const ClassCell* CTeacherTableLayout::ClassCellAt(const CTeacherTable& teacher, int x, int y) const
{
    int row = 0;
    int day = 0;
    // A point outside every cell gives null without asking the teacher.
    return CellAt(x, y, row, day) ? teacher.ClassCellAtSlot(row, day) : nullptr;
}

const ClassCell* CTeacherTableLayout::MarkedCellNear(const CClassTable* chosen, int x, int y) const
{
    int row = 0;
    int day = 0;
    // The class cell at the same (row, day) as the teacher's grid position is used, since both
    // grids share slots.
    return chosen && CentreNear(x, y, row, day) ? &chosen->Cell(row, day) : nullptr;
}

const CTeacherTable* CTeacherTableLayout::SwapPartner(const CSchool& school, const CClassTable* chosen,
                                                      const sked::SwapMarks& marks, int x, int y,
                                                      const ClassCell*& target) const
{
    int row = 0;
    int day = 0;
    if (!chosen || !CellAt(x, y, row, day))
        return nullptr;
    const ClassCell& cell = chosen->Cell(row, day);
    // Only a cell whose mark counts as a partner's, and which names a teacher, leads anywhere;
    // every null return before this point leaves target untouched.
    if (!sked::IsPartner(marks.At(cell)) || cell.Teacher().empty())
        return nullptr;
    // Target is set before the lookup, so it points at the cell whatever the lookup returns.
    target = &cell;
    return school.FindTeacherTable(cell.Teacher());
}
