#pragma once

#include "CellRect.h"
#include "SwapMarks.h"

class CClassTable;
class CSchool;
class CTeacherTable;
class ClassCell;

// Where a teacher's workload table is drawn and where its periods lie: its
// origin, its size from the school's days and period rows and the cell
// size, and the grid cell of each (row, day). Worked out by whoever draws
// the table, so the teacher's timetable keeps no pixels. The small copy
// beside the class tables is the same table at two thirds of the size.
class CTeacherTableLayout {
public:
    static constexpr int kColumnWidth = 100;
    static constexpr int kRowHeight = 32;

    CTeacherTableLayout() = default;
    CTeacherTableLayout(const CSchool& school, int x, int y, int columnWidthPx = kColumnWidth,
                        int rowHeightPx = kRowHeight);
    // The table of the teacher's school; empty when the teacher has none.
    CTeacherTableLayout(const CTeacherTable& teacher, int x, int y, int columnWidthPx = kColumnWidth,
                        int rowHeightPx = kRowHeight);
    // The small table at two thirds of the cell size.
    [[nodiscard]] static CTeacherTableLayout Mini(const CSchool& school, int x, int y);

    [[nodiscard]] CellRect Rect() const { return {originX, originY, originX + width, originY + height}; }
    [[nodiscard]] CellRect BodyRect() const;
    // The grid cell (row, day) of the drawn table.
    [[nodiscard]] CellRect GridCell(int row, int day) const;
    // The grid cell in use under the point.
    [[nodiscard]] bool CellAt(int x, int y, int& row, int& day) const;
    // The grid cell in use whose centre is within 10 pixels of the point.
    [[nodiscard]] bool CentreNear(int x, int y, int& row, int& day) const;

    // The teacher's filed class cell under the point, only when exactly one
    // is there.
    [[nodiscard]] const ClassCell* ClassCellAt(const CTeacherTable& teacher, int x, int y) const;
    // The cell of the chosen class whose grid centre is within 10 pixels.
    [[nodiscard]] const ClassCell* MarkedCellNear(const CClassTable* chosen, int x, int y) const;
    // The teacher of a "√" or "≈" marked cell of the chosen class under the
    // point; sets target to that cell, and leaves it alone when there is none.
    const CTeacherTable* SwapPartner(const CSchool& school, const CClassTable* chosen, const sked::SwapMarks& marks,
                                     int x, int y, const ClassCell*& target) const;

    int originX = 0;
    int originY = 0;
    int columnWidth = kColumnWidth;
    int rowHeight = kRowHeight;
    int rows = 0;  // rows in use
    int days = 0;  // days in use
    int width = 0;
    int height = 0;
};
