/*
 * Lays out the whole-school table in window or page pixels and draws any rectangle of it.
 * LayOutMasterTable turns the sizes and the school's week into period widths, column left edges
 * for each day and class rows stacked under the header, and CellAt hit-tests against that layout.
 * DrawMasterTable clips to the area, paints it white, draws the header and the vertical lines,
 * then the class rows with their grey top lines, visiting only rows and columns that meet the
 * area. FrozenPanes cuts the visible window into up to three strips, which DrawFrozenPane redraws
 * through DrawMasterTable with a shift so the header and the name column stay in sight while
 * scrolling.
 */
#include "MasterTableDrawing.h"

#include <algorithm>
#include <string>

#include <QFontInfo>
#include <QPainter>

#include "DrawKit.h"
#include "Text.h"

namespace {

const QColor kDayLine(255, 0, 0);
const QColor kNoonLine(0, 180, 0);
const QColor kGridLine(180, 180, 180);

// Lessons wrap inside their narrow cells; labels stay on one line.
constexpr unsigned kWrapped = CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::WordBreak;
constexpr unsigned kLabel = CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::SingleLine;

// Whether [left, right) x [top, bottom) meets the area.
bool Meets(const QRect& area, int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive here, while QRect's right() and bottom() are inclusive, hence
    // <= on one side and > on the other: with an area spanning x 0 to 99, a column [100, 128)
    // fails 100 <= 99 and is skipped.
    return left <= area.right() && right > area.left() && top <= area.bottom() && bottom > area.top();
}

// Only the horizontal extent is tested, for lines and columns that run the full height of the
// table.
bool MeetsColumns(const QRect& area, int left, int right) { return left <= area.right() && right > area.left(); }

// Every text of the table is in the painter's own font at its own size.
int FontPixels(const CDrawKit& kit) { return QFontInfo(kit.Painter()->font()).pixelSize(); }

// For one day, draws each period label in the lower header band and the line at each period's left
// edge, except period 0, whose edge is the day line the caller draws.
void DrawPeriodColumns(const CDrawKit& kit, const CSchool& school, const MasterTableLayout& t, const QRect& area,
                       int day)
{
    const int split = t.HeaderSplit();
    for (int j = 0; j < t.periods; ++j) {
        const int x = t.columnLeft[static_cast<size_t>(day)][static_cast<size_t>(j)];
        const int width = t.periodWidth[static_cast<size_t>(j)];
        // Periods beyond the school's periodLabels get no label.
        if (j < static_cast<int>(school.periodLabels.size()) && Meets(area, x, split, x + width, t.headerHeight))
            kit.Text({x, split, x + width, t.headerHeight}, school.periodLabels[static_cast<size_t>(j)],
                     Qt::black, kLabel, FontPixels(kit));
        // The test spans x to x + 2 because the noon line is two pixels wide, so either kind of
        // line is drawn whenever any of it touches the area.
        if (j == 0 || !MeetsColumns(area, x, x + 2))
            continue;
        // morning counts the periods before noon, so period index morning is the first afternoon
        // one and gets the green double line instead of the grey one.
        if (j == t.morning)
            kit.VerticalLine2(x, split, t.bottom, kNoonLine);
        else
            kit.Line(x, split, x, t.bottom, kGridLine);
    }
}

void DrawHeaderAndColumns(const CDrawKit& kit, const CSchool& school, const MasterTableLayout& t, const QRect& area)
{
    const int daySpan = t.daySpan;
    // The loop runs one step past the last shown day so that its red line closes the table on the
    // right; that extra step draws no day name and no periods.
    for (int i = t.firstDay; i <= t.EndDay(); ++i) {
        const int x = t.DayLeft(i);
        if (i < t.EndDay() && Meets(area, x, 0, x + daySpan, t.HeaderSplit()))
            kit.Text({x, 0, x + daySpan, t.HeaderSplit()}, std::string(sked::kDayNames[static_cast<size_t>(i)]),
                     Qt::black, CDrawKit::kCentred, FontPixels(kit));
        if (MeetsColumns(area, x, x + 2))
            kit.VerticalLine2(x, 0, t.bottom, kDayLine);
        if (i < t.EndDay() && MeetsColumns(area, x, x + daySpan))
            DrawPeriodColumns(kit, school, t, area, i);
    }
    // The split line starts at nameWidth, so the name column's header stays one undivided cell.
    kit.Line(t.nameWidth, t.HeaderSplit(), t.Right(), t.HeaderSplit(), kGridLine);
}

struct Column {
    int day, period, left, width;
};

// Worked out once per draw, so each class row only visits the columns that meet the area.
std::vector<Column> ColumnsIn(const MasterTableLayout& t, const QRect& area)
{
    std::vector<Column> columns;
    for (int day = t.firstDay; day < t.EndDay(); ++day)
        for (int period = 0; period < t.periods; ++period) {
            const int left = t.columnLeft[static_cast<size_t>(day)][static_cast<size_t>(period)];
            const int width = t.periodWidth[static_cast<size_t>(period)];
            if (MeetsColumns(area, left, left + width))
                columns.push_back({day, period, left, width});
        }
    return columns;
}

void DrawClassRow(const CDrawKit& kit, const CSchool& school, const MasterTableLayout& t,
                  const MasterTableLayout::Row& row, const std::vector<Column>& columns)
{
    const int y = row.top;
    // The row's top line is drawn before the null check, so a class without a table still keeps
    // its grid line.
    DrawMasterRowLine(kit, t, y);
    const CClassTable* table = school.ClassTable(row.grade, row.classIndex);
    if (!table)
        return;
    const int pixels = FontPixels(kit);
    const int in = t.inset;
    // The class name keeps the inset on the sides only, while lesson cells keep it all round; a
    // cell is looked up as (period, day).
    kit.Text({in, y, t.nameWidth - in, y + t.rowHeight}, table->ClassName(), Qt::black, CDrawKit::kCentred, pixels);
    for (const Column& c : columns)
        kit.Text({c.left + in, y + in, c.left + c.width - in, y + t.rowHeight - in},
                 table->Cell(c.period, c.day).Lesson(), Qt::black, kWrapped, pixels);
}

void DrawClassRows(const CDrawKit& kit, const CSchool& school, const MasterTableLayout& t, const QRect& area)
{
    const std::vector<Column> columns = ColumnsIn(t, area);
    // Rows lie top to bottom: start at the first one reaching into the area.
    auto row = std::partition_point(t.rows.begin(), t.rows.end(), [&](const MasterTableLayout::Row& r) {
        return r.top + t.rowHeight <= area.top();
    });
    for (; row != t.rows.end() && row->top <= area.bottom(); ++row)
        DrawClassRow(kit, school, t, *row, columns);
    // The closing line under the last row is always issued; the clip keeps it off when it lies
    // outside the area.
    DrawMasterRowLine(kit, t, t.bottom);
}

}  // namespace

void DrawMasterRowLine(const CDrawKit& kit, const MasterTableLayout& layout, int y)
{
    kit.Line(0, y, layout.Right(), y, kGridLine);
}

std::optional<MasterCellRef> MasterTableLayout::CellAt(int x, int y) const
{
    const auto row =
        std::partition_point(rows.begin(), rows.end(), [&](const Row& r) { return r.top + rowHeight <= y; });
    // The strict tests leave points on a row line out. A point in the header also misses, because
    // the first row's top equals headerHeight and top < y fails there.
    if (row == rows.end() || !(row->top < y && y < row->top + rowHeight))
        return std::nullopt;
    for (int day = firstDay; day < EndDay(); ++day)
        for (int period = 0; period < periods; ++period) {
            const int left = columnLeft[static_cast<size_t>(day)][static_cast<size_t>(period)];
            // A point in the name column, or on a column line, matches no column and gives
            // nullopt.
            if (left < x && x < left + periodWidth[static_cast<size_t>(period)])
                return MasterCellRef{row->grade, row->classIndex, day, period};
        }
    return std::nullopt;
}

MasterTableLayout LayOutMasterTable(const CSchool& school, int grade)
{
    MasterTableSizes sizes;  // the window's: 28-pixel periods, 70-pixel rows
    sizes.nameWidth = MasterTableLayout::kNameWidth;
    return LayOutMasterTable(school, grade, sizes, 0, CClassTable::kMaxDays);
}

MasterTableLayout LayOutMasterTable(const CSchool& school, int grade, const MasterTableSizes& sizes, int firstDay,
                                    int dayCount)
{
    MasterTableLayout t;
    t.columnWidth = sizes.columnWidth;
    t.rowHeight = sizes.rowHeight;
    t.headerHeight = sizes.headerHeight;
    t.nameWidth = sizes.nameWidth;
    t.inset = sizes.inset;
    t.morning = school.morningLessons;
    t.periods = std::clamp(school.PeriodCount(), 0, CClassTable::kMaxRows);
    const int week = std::clamp(school.daysPerWeek, 0, CClassTable::kMaxDays);
    // With a week of 5, firstDay 3 and dayCount 4, firstDay stays 3 and days becomes 2.
    t.firstDay = std::clamp(firstDay, 0, week);
    t.days = std::clamp(dayCount, 0, week - t.firstDay);
    std::array<int, CClassTable::kMaxRows> periodLeft{};
    for (int period = 0; period < t.periods; ++period) {
        const auto p = static_cast<size_t>(period);
        // Sizes without periodWidths, as the window's have, give every period columnWidth.
        t.periodWidth[p] = p < sizes.periodWidths.size() ? sizes.periodWidths[p] : t.columnWidth;
        // periodLeft is the offset inside one day; daySpan ends as the width of a whole day.
        periodLeft[p] = t.daySpan;
        t.daySpan += t.periodWidth[p];
    }
    // Only the shown days count; Right() adds the name column.
    t.tableWidth = t.daySpan * t.days;
    for (int day = t.firstDay; day < t.EndDay(); ++day)
        for (int period = 0; period < t.periods; ++period)
            t.columnLeft[static_cast<size_t>(day)][static_cast<size_t>(period)] =
                t.DayLeft(day) + periodLeft[static_cast<size_t>(period)];
    for (auto& tops : t.rowTop)
        tops.fill(MasterTableLayout::kNotShown);
    const bool everyGrade = grade >= school.gradeCount;
    int y = t.headerHeight;
    for (int g = 0; g < std::min(school.gradeCount, CSchool::kMaxGrades); ++g) {
        if (!everyGrade && g != grade)
            continue;
        for (int c = 0; c < std::min(school.ClassCount(g), CSchool::kMaxClasses); ++c) {
            // Rows follow each other without gaps from headerHeight, so the i-th shown row's top
            // is headerHeight + i × rowHeight; the binary searches rely on this order.
            t.rowTop[static_cast<size_t>(g)][static_cast<size_t>(c)] = y;
            t.rows.push_back({g, c, y});
            y += t.rowHeight;
        }
    }
    t.bottom = y;
    return t;
}

void DrawMasterTable(const CDrawKit& kit, const CSchool& school, const MasterTableLayout& layout, const QRect& area)
{
    QPainter* painter = kit.Painter();
    // An empty area returns before save, leaving the painter untouched.
    if (!painter || area.isEmpty())
        return;
    painter->save();
    // IntersectClip keeps any clip the caller already set.
    painter->setClipRect(area, Qt::IntersectClip);
    painter->fillRect(area, Qt::white);
    // The vertical lines run down to t.bottom before the rows are drawn, so the row texts and
    // lines lie over them.
    DrawHeaderAndColumns(kit, school, layout, area);
    DrawClassRows(kit, school, layout, area);
    painter->restore();
}

std::vector<FrozenPane> FrozenPanes(const MasterTableLayout& layout, const QRect& visible)
{
    std::vector<FrozenPane> panes;
    const QPoint scrolled = visible.topLeft();
    // Before any scrolling the table itself shows the header and the names in place, so no pane is
    // needed.
    if (visible.isEmpty() || (scrolled.x() <= 0 && scrolled.y() <= 0))
        return panes;
    const int left = std::min(MasterTableLayout::FrozenLeft(), visible.width());
    const int top = std::min(layout.FrozenTop(), visible.height());
    // The corner is present whenever the window is scrolled, shifted by the whole scroll so the
    // table's origin shows at the visible top-left. Scrolled to (300, 0), it lies at (300, 0) with
    // size 122 by 71 and shift (300, 0).
    panes.push_back({QRect(scrolled, QSize(left, top)), scrolled});
    if (scrolled.y() > 0)
        panes.push_back({QRect(scrolled.x() + left, scrolled.y(), visible.width() - left, top), {0, scrolled.y()}});
    if (scrolled.x() > 0)
        panes.push_back({QRect(scrolled.x(), scrolled.y() + top, left, visible.height() - top), {scrolled.x(), 0}});
    return panes;
}

QRegion FrozenRegion(const MasterTableLayout& layout, const QRect& visible)
{
    QRegion region;
    for (const FrozenPane& pane : FrozenPanes(layout, visible))
        region += pane.window;
    return region;
}

void DrawFrozenPane(const CDrawKit& kit, const CSchool& school, const MasterTableLayout& layout,
                    const FrozenPane& pane, const QRect& area)
{
    QPainter* painter = kit.Painter();
    // The area is in window coordinates; moving it back by the shift gives the table's coordinates
    // under the translated painter.
    const QRect part = area.intersected(pane.window);
    if (!painter || part.isEmpty())
        return;
    painter->save();
    painter->translate(pane.shift);
    DrawMasterTable(kit, school, layout, part.translated(-pane.shift));
    painter->restore();
}

QSize MasterWindowSize(const MasterTableLayout& layout, int clientWidth)
{
    // 200 pixels of room past the table's right and bottom, and at least 15 wider than the client
    // area.
    return {std::max(layout.tableWidth + 200, clientWidth + 15), layout.bottom + 200};
}

QSize MasterScrollSize(const MasterTableLayout& layout)
{
    return {layout.tableWidth + 200, layout.bottom + 120};
}
