/*
 * Checks where CTeacherTableLayout puts a teacher's table and what a point on it hits, on the
 * two-teacher fixture school with eight period rows and five days. The table's size follows the
 * day count and cell size, and the mini table uses cells two-thirds as large. Hit tests map a
 * point to a (row, day) grid cell, to the single class cell under it, to the picked class's cell
 * near a centre, or to a swap partner's teacher. Every expected coordinate comes from a label
 * column three-fifths of a cell wide and two rows above the grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CellRect.h"
#include "CellWrites.h"
#include "ClassTable.h"
#include "School.h"
#include "TeacherTable.h"
#include "TeacherTableLayout.h"
#include "TwoTeacherSchool.h"

namespace {

// Where a teacher's table is drawn and what lies under a point of it.
// One grade of three classes, 1 early + 3 morning + 3 afternoon + 1 evening
// rows, five days; the classes take 数学 5, 早读 1, 晚自习 1, 班会 1.
using TeacherTableLayoutTest = TwoTeacherSchoolTest;

struct SizeCase {
    int days;
    int columnWidth;
    int rowHeight;
    int width;
    int height;
    int miniWidth;
    int miniHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.days << " days, cells " << c.columnWidth << "x" << c.rowHeight;
}

// Runs the fixture once per SizeCase below.
class TeacherTableSizes : public TeacherTableLayoutTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TeacherTableSizes, FollowDaysAndCellSize)
{
    const SizeCase& c = GetParam();
    // Set before the layout is built, since the layout's size is fixed at construction.
    school.daysPerWeek = c.days;

    const CTeacherTableLayout table(*wang, 10, 20, c.columnWidth, c.rowHeight);
    // Widths agree with cell width * (10 * days + 6) / 10: 560 for five days of 100, 760 for
    // seven, and 66 * 56 / 10 = 369 for the mini after truncation; heights are ten rows.
    EXPECT_EQ(table.width, c.width);
    EXPECT_EQ(table.height, c.height);
    const CellRect rect = table.Rect();
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 10 + c.width);
    EXPECT_EQ(rect.bottom, 20 + c.height);

    // Two-thirds by integer division: 100 x 32 cells become 66 x 21.
    const CTeacherTableLayout mini(school, 5, 6, c.columnWidth * 2 / 3, c.rowHeight * 2 / 3);
    EXPECT_EQ(mini.width, c.miniWidth);
    EXPECT_EQ(mini.height, c.miniHeight);
    const CellRect miniRect = mini.Rect();
    EXPECT_EQ(miniRect.right - miniRect.left, c.miniWidth);
    EXPECT_EQ(miniRect.bottom, 6 + c.miniHeight);
}

// Eight period rows: height (8 + 2) rows.
INSTANTIATE_TEST_SUITE_P(Settings, TeacherTableSizes,
                         ::testing::Values(SizeCase{5, 100, 32, 560, 320, 369, 210},
                                           SizeCase{7, 100, 32, 760, 320, 501, 210},
                                           SizeCase{5, 90, 30, 504, 300, 336, 200}));

TEST_F(TeacherTableLayoutTest, BodyRectIsTheGridShrunk)
{
    // With origin (10, 20), the grid starts at 70 and 84; the body lies 48 in from the left, 16
    // down from the top, 47 in from the right edge and 14 up from the bottom.
    const CTeacherTableLayout table(*wang, 10, 20);  // 560 x 320
    const CellRect body = table.BodyRect();
    EXPECT_EQ(body.left, 10 + 60 + 48);
    EXPECT_EQ(body.top, 20 + 64 + 16);
    EXPECT_EQ(body.right, 10 + 560 - 47);
    EXPECT_EQ(body.bottom, 20 + 320 - 14);
}

TEST_F(TeacherTableLayoutTest, HitTestsFindGridCells)
{
    const CTeacherTableLayout table(*wang, 10, 20);  // grid cell (row, day) at (70 + 100 day, 84 + 32 row)
    struct Case {
        int x;
        int y;
        bool found;
        int row;
        int day;
    };
    // (170, 148) is day (170 - 70) / 100 = 1, row (148 - 84) / 32 = 2, and (569, 339) is the last
    // cell, row 7 of day 4. x = 570 would be a sixth day, x = 69 is the label column, y = 340 is
    // the table's bottom edge and y = 83 the header rows: all misses.
    for (const Case& c : {Case{170, 148, true, 2, 1}, Case{169, 179, true, 2, 0}, Case{569, 339, true, 7, 4},
                          Case{570, 148, false, 0, 0}, Case{69, 148, false, 0, 0}, Case{170, 340, false, 0, 0},
                          Case{170, 83, false, 0, 0}}) {
        // Preset to -1; only the found cases' outputs are checked.
        int row = -1;
        int day = -1;
        EXPECT_EQ(table.CellAt(c.x, c.y, row, day), c.found) << c.x << "," << c.y;
        if (c.found) {
            EXPECT_EQ(row, c.row) << c.x << "," << c.y;
            EXPECT_EQ(day, c.day) << c.x << "," << c.y;
        }
    }
}

TEST_F(TeacherTableLayoutTest, ClassCellAtNeedsExactlyOneFiledCell)
{
    const CTeacherTableLayout table(*wang, 0, 0);  // grid cell (row, day) at (60 + 100 day, 64 + 32 row)
    // single is class 0's lesson at row 1, day 0; the two placed at row 3, day 2 are one lesson
    // for classes 0 and 1 together.
    ClassCell& single = Place(0, 1, 0, "数学");
    wang->AddCell(&single);
    wang->AddCell(&Place(0, 3, 2, "数学"));
    wang->AddCell(&Place(1, 3, 2, "数学"));

    // (100, 100) is day 0, row (100 - 64) / 32 = 1; (300, 170) is day 2, row 3; (100, 140) is row
    // 2.
    EXPECT_EQ(table.ClassCellAt(*wang, 100, 100), &single);
    EXPECT_EQ(table.ClassCellAt(*wang, 300, 170), nullptr) << "two classes at once cannot be picked";
    EXPECT_EQ(table.ClassCellAt(*wang, 100, 140), nullptr) << "no lesson there";
    EXPECT_EQ(table.ClassCellAt(*wang, 10, 100), nullptr) << "the label column";
    EXPECT_EQ(wang->ClassCellAtSlot(1, 0), &single) << "by row and day";
    EXPECT_EQ(wang->ClassCellAtSlot(3, 2), nullptr) << "two classes at once, by row and day";
}

TEST_F(TeacherTableLayoutTest, MarkedCellNearWantsAPickedClassAndACentreWithinTenPixels)
{
    const CTeacherTableLayout table(*wang, 10, 20);  // centre of grid cell (2, 1): (220, 164)
    EXPECT_EQ(table.MarkedCellNear(nullptr, 220, 164), nullptr) << "no class picked";

    CClassTable* picked = classes[1];
    // The result is the picked class's own cell at that grid position, here row 2, day 1.
    ClassCell* expected = &classes[1]->Cell(2, 1);
    // Hits run from 10 up-left of the centre to 9 down-right: (210, 154) and (229, 173) hit, while
    // 10 right, 10 down or 11 left misses; (175, 150) lies in the same cell but far from its
    // centre.
    for (const auto& [x, y] : {std::pair{220, 164}, std::pair{210, 154}, std::pair{229, 173}})
        EXPECT_EQ(table.MarkedCellNear(picked, x, y), expected) << x << "," << y;
    for (const auto& [x, y] : {std::pair{230, 164}, std::pair{220, 174}, std::pair{209, 164}, std::pair{175, 150}})
        EXPECT_EQ(table.MarkedCellNear(picked, x, y), nullptr) << x << "," << y;
}

TEST_F(TeacherTableLayoutTest, SwapPartnerIsTheTeacherOfAGoodOrPossibleCell)
{
    const CTeacherTableLayout table(*wang, 0, 0);  // grid cell (row, day) at (60 + 100 day, 64 + 32 row)
    sked::SwapMarks marks;
    marks.table = classes[1];
    // Marks a cell at its own period and day and hands it back, so each placement and its mark
    // stay in step.
    const auto mark = [&](ClassCell& cell, sked::SwapMark m) -> ClassCell& {
        marks.marks[static_cast<size_t>(cell.period)][static_cast<size_t>(cell.day)] = m;
        return cell;
    };
    // All five lessons are class 1's on day 1, rows 2 to 6, whose tops lie at y = 64 + 32 row:
    // 128, 160, 192, 224 and 256.
    ClassCell& good = mark(Place(1, 2, 1, "语文"), sked::SwapMark::Good);
    ClassCell& possible = mark(Place(1, 3, 1, "数学"), sked::SwapMark::Possible);
    mark(Place(1, 4, 1, "语文"), sked::SwapMark::Chosen);
    mark(Place(1, 5, 1, "美术"), sked::SwapMark::Good);  // nobody teaches it
    Place(1, 6, 1, "语文");                              // unmarked
    const ClassCell* target = nullptr;

    // target is an out-parameter; it stays null whenever no partner is found.
    EXPECT_EQ(table.SwapPartner(school, nullptr, marks, 170, 140, target), nullptr) << "no class picked";
    EXPECT_EQ(target, nullptr);

    CClassTable* picked = classes[1];
    EXPECT_EQ(table.SwapPartner(school, picked, marks, 170, 280, target), nullptr) << "unmarked";
    EXPECT_EQ(table.SwapPartner(school, picked, marks, 170, 200, target), nullptr) << "the chosen lesson itself";
    EXPECT_EQ(table.SwapPartner(school, picked, marks, 170, 240, target), nullptr) << "marked, but nobody teaches it";
    EXPECT_EQ(target, nullptr);

    // (170, 140) is row 2, day 1, the good 语文 cell taught by 张伟; (170, 170) is row 3, the possible
    // 数学 cell taught by wang.
    EXPECT_EQ(table.SwapPartner(school, picked, marks, 170, 140, target), zhang);
    EXPECT_EQ(target, &good);
    EXPECT_EQ(table.SwapPartner(school, picked, marks, 170, 170, target), wang);
    EXPECT_EQ(target, &possible);
}

TEST_F(TeacherTableLayoutTest, MiniTableIsTwoThirdsOfTheCells)
{
    // Mini gives the same 369 x 210 as the two-thirds layout of the parameter cases.
    const CTeacherTableLayout mini = CTeacherTableLayout::Mini(school, 5, 6);  // five days, eight rows
    EXPECT_EQ(mini.width, 369);
    EXPECT_EQ(mini.height, 210);
    EXPECT_EQ(mini.Rect().left, 5);
    EXPECT_EQ(mini.Rect().top, 6);
    // Without a school the table has no days to lay out, so its width is 0.
    EXPECT_EQ(CTeacherTableLayout(CTeacherTable("无校", nullptr), 0, 0).width, 0) << "no school, no table";
}

}  // namespace
