#pragma once

#include <QRect>

#include "CellRect.h"

class CClassTable;
class CSchool;

// Where a class timetable is drawn and where its cells lie: its origin, its
// size from its days and period rows and the cell size, and the boxes
// between the drawn row and column lines. Worked out from a const table by
// whoever draws it, so the timetable itself keeps no pixels; its one hit
// test finds the cell under a point.
class CClassTableLayout {
public:
    static constexpr int kCellWidth = 72;
    static constexpr int kCellHeight = 36;

    CClassTableLayout() = default;
    CClassTableLayout(const CClassTable& table, int x, int y, int cellWidthPx = kCellWidth,
                      int cellHeightPx = kCellHeight);

    [[nodiscard]] int LabelWidth() const { return cellWidth * 3 / 5; }
    // The box of the cell (row, day); the afternoon starts one pixel lower,
    // under the two lines of the noon separator.
    [[nodiscard]] CellRect CellBox(int row, int day) const;
    // The cell in use under a canvas point: only inside the body, never on
    // the pixel row between the two noon lines.
    [[nodiscard]] bool CellAt(int x, int y, int& row, int& day) const;
    // The table's own area, title to bottom line.
    [[nodiscard]] QRect Area() const { return {originX, originY, width, height}; }
    // The canvas area the drawing covers, shadows included.
    [[nodiscard]] QRect Bounds() const { return {originX, originY, width + 5, height + 6}; }

    int originX = 0;
    int originY = 0;
    int cellWidth = kCellWidth;
    int cellHeight = kCellHeight;
    int morning = 0;  // rows before noon
    int rows = 0;     // rows in use
    int days = 0;     // days in use
    int width = 0;
    int height = 0;
};

// Where the class window puts a grade's tables: side by side, 40 pixels
// apart and 30 below the top, each as wide as the school's first.
namespace class_window_layout {

constexpr int kTableGap = 40;
constexpr int kTableTop = 30;

// The layout of the table in the class window, from its class index.
[[nodiscard]] CClassTableLayout Placed(const CSchool& school, const CClassTable& table);
// The width of the widest grade's row of tables, gaps included.
[[nodiscard]] int WidestGradeRow(const CSchool& school);

}  // namespace class_window_layout
