#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include "ClassTable.h"
#include "School.h"

class CDrawKit;

// A lesson slot of the whole-school table: which class, which time.
struct MasterCellRef {
    int grade = 0;
    int classIndex = 0;
    int day = 0;
    int period = 0;
    bool operator==(const MasterCellRef&) const = default;
};

// The sizes a whole-school table is laid out with: the window's from the
// school, a printed page's from its texts at the printed size.
struct MasterTableSizes {
    int columnWidth = 28;   // every period column's, unless given below
    // The width of each period's column, [period]; where missing, columnWidth.
    std::vector<int> periodWidths;
    int rowHeight = 70;
    int headerHeight = 70;  // the day names over the period labels
    int nameWidth = 120;    // the column of class names
    int inset = 0;          // kept free inside a cell around its text
};

// Where everything of the whole-school table lies, worked out from the
// school's sizes alone, so the table can be hit-tested before it is drawn
// and drawn a piece at a time. Window coordinates (a printed page's device
// pixels), y growing downwards.
struct MasterTableLayout {
    static constexpr int kNameWidth = 120;  // the window's column of class names
    static constexpr int kNotShown = -1;

    struct Row {
        int grade = 0;
        int classIndex = 0;
        int top = 0;
    };

    int columnWidth = 28;
    int rowHeight = 70;
    int headerHeight = 70;
    int nameWidth = kNameWidth;
    int inset = 0;
    int morning = 0;     // periods before noon
    int periods = 0;     // period columns a day
    int daySpan = 0;     // one day's period columns
    // The width of each period's column, [period].
    std::array<int, CClassTable::kMaxRows> periodWidth{};
    int firstDay = 0;    // the days firstDay … firstDay + days - 1 are shown
    int days = 0;
    int tableWidth = 0;  // the period columns only, without the name column
    int bottom = 0;      // the last row's bottom line
    // Left edge of each period column, [day][period].
    std::array<std::array<int, CClassTable::kMaxRows>, CClassTable::kMaxDays> columnLeft{};
    // Top of each class row, [grade][class]; kNotShown for filtered-out classes.
    std::array<std::array<int, CSchool::kMaxClasses>, CSchool::kMaxGrades> rowTop{};
    std::vector<Row> rows;  // the shown classes, top to bottom

    // The header's line between the day names and the period labels.
    [[nodiscard]] int HeaderSplit() const { return headerHeight * 3 / 5; }
    [[nodiscard]] int Right() const { return nameWidth + tableWidth; }
    [[nodiscard]] int DayLeft(int day) const { return nameWidth + (day - firstDay) * daySpan; }
    [[nodiscard]] int EndDay() const { return firstDay + days; }
    // The header rows with the line under them, and the class names with
    // the first day line: what stays in sight while the table scrolls.
    [[nodiscard]] int FrozenTop() const { return headerHeight + 1; }
    [[nodiscard]] static int FrozenLeft() { return kNameWidth + 2; }
    // The slot strictly inside a row and a column; a point on a line is in none.
    [[nodiscard]] std::optional<MasterCellRef> CellAt(int x, int y) const;
};

// The layout with the classes of one grade, or of every grade when `grade`
// is gradeCount or more, at the window's sizes with every day.
[[nodiscard]] MasterTableLayout LayOutMasterTable(const CSchool& school, int grade);
// The same at other sizes, with the days firstDay … firstDay + dayCount - 1
// (clamped to the school's week).
[[nodiscard]] MasterTableLayout LayOutMasterTable(const CSchool& school, int grade, const MasterTableSizes& sizes,
                                                  int firstDay, int dayCount);

// Draws the whole-school table within `area`, white where there is no
// table, pixel for pixel as a drawing of the whole table would be there;
// only rows and columns meeting the area are visited.
void DrawMasterTable(const CDrawKit& kit, const CSchool& school, const MasterTableLayout& layout, const QRect& area);

// The grey line across the table, class names included, that a class row
// has at its top and the last row at its bottom.
void DrawMasterRowLine(const CDrawKit& kit, const MasterTableLayout& layout, int y);

// A strip of the table kept in sight while the window scrolls under it (a
// frozen pane): the header along the top, the class names down the left,
// or the corner where they meet.
struct FrozenPane {
    QRect window;  // where the strip lies, window coordinates
    QPoint shift;  // the table's point p is shown at p + shift
};

// The frozen panes over `visible`, the part of the window in sight; a strip
// only exists once the window is scrolled across it, as before that the
// table itself shows the same pixels there. Disjoint, at most three.
[[nodiscard]] std::vector<FrozenPane> FrozenPanes(const MasterTableLayout& layout, const QRect& visible);
[[nodiscard]] QRegion FrozenRegion(const MasterTableLayout& layout, const QRect& visible);

// Draws the part `area` (window coordinates) of a frozen pane, with the
// table's own drawing moved by the pane's shift.
void DrawFrozenPane(const CDrawKit& kit, const CSchool& school, const MasterTableLayout& layout,
                    const FrozenPane& pane, const QRect& area);

// The size of the window holding the table as laid out (the chosen grade's
// classes), for a client area `clientWidth` wide.
[[nodiscard]] QSize MasterWindowSize(const MasterTableLayout& layout, int clientWidth);
// The scrollable area of the whole-school view over that table.
[[nodiscard]] QSize MasterScrollSize(const MasterTableLayout& layout);
