/*
 * Checks the class table layout's geometry and hit testing, and where the class window places each
 * class table. A layout is built from a table and an origin; it gives a width and a height, the
 * cell under a point through CellAt, and each cell's box through CellBox. class_window_layout
 * places every class of a grade in one row and measures the widest such row. The expected numbers
 * come from a 43-pixel header column, 72-pixel day columns and 36-pixel rows, two of which are
 * header rows, plus one pixel.
 */
#include <gtest/gtest.h>

#include "ClassTable.h"
#include "ClassTableLayout.h"
#include "MasterTableDrawing.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

TEST(ClassTableLayout, GeometryFollowsDaysAndPeriods)
{
    // A fresh table is 403 = 43 + 5 * 72 wide and 325 = (7 + 2) * 36 + 1 high, so it starts with
    // five days and seven lesson rows.
    CClassTable table("七年级(1)班课程表");
    EXPECT_EQ(CClassTableLayout(table, 0, 0).width, 403);
    EXPECT_EQ(CClassTableLayout(table, 0, 0).height, 325);
    table.SetDays(7);
    EXPECT_EQ(CClassTableLayout(table, 0, 0).width, 43 + 504);
    table.SetPeriods(4, 1, 4, 0);
    // (8 + 2) * 36 + 1 is eight lesson rows and two header rows of 36 pixels, plus the pixel the
    // noon lines add.
    EXPECT_EQ(CClassTableLayout(table, 0, 0).height, (8 + 2) * 36 + 1);
}

struct HitCase {
    const char* name;
    int x;
    int y;
    int row;  // -1: no cell
    int day;
};

class ClassTableLayoutHitTest : public testing::TestWithParam<HitCase> {};

// The cells lie after the 43-pixel header column and the two header rows;
// the afternoon (rows 4 on) one pixel lower, under the noon's two lines.
TEST_P(ClassTableLayoutHitTest, FindsTheDrawnCellInsideTheBody)
{
    const CClassTable table("七年级(1)班课程表");
    const CClassTableLayout layout(table, 40, 30);
    const HitCase& hit = GetParam();
    int row = -1;
    int day = -1;
    const bool found = layout.CellAt(hit.x, hit.y, row, day);
    if (hit.row < 0) {
        EXPECT_FALSE(found);
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(row, hit.row);
        EXPECT_EQ(day, hit.day);
        // A found cell's box must also contain the point, so CellAt and CellBox agree on every
        // drawn cell.
        EXPECT_TRUE(layout.CellBox(row, day).Contains(hit.x, hit.y));
    }
}

// With the origin at (40, 30), the first cell begins at x 40 + 43 = 83 and y 30 + 2 * 36 = 102.
// The four morning rows end at y 30 + 6 * 36 - 1 = 245, y 246 falls between the noon lines, and
// the afternoon begins at 247. x 443 is one past the 403-pixel width.
INSTANTIATE_TEST_SUITE_P(Points, ClassTableLayoutHitTest,
                         testing::Values(HitCase{"FirstCell", 83, 102, 0, 0},
                                         HitCase{"LastCell", 40 + 402, 30 + 323, 6, 4},
                                         HitCase{"LastMorningRow", 100, 30 + 6 * 36 - 1, 3, 0},
                                         HitCase{"BetweenTheNoonLines", 100, 30 + 6 * 36, -1, -1},
                                         HitCase{"FirstAfternoonRow", 100, 30 + 6 * 36 + 1, 4, 0},
                                         HitCase{"HeaderColumn", 60, 150, -1, -1},
                                         HitCase{"HeaderRows", 120, 90, -1, -1},
                                         HitCase{"RightOfTable", 40 + 403, 150, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClassTableLayout, NothingIsHitWithoutATable)
{
    int row = 0;
    int day = 0;
    // A default-constructed layout has no table, so every point misses.
    EXPECT_FALSE(CClassTableLayout().CellAt(100, 100, row, day));
}

// Two grades with three and two classes; hours and teacher assignments are written as
// '|'-separated tables under a header line.
SchoolText TwoGrades()
{
    SchoolText text;
    text.grades = {{"七年级", 3}, {"八年级", 2}};
    text.hours = R"(年级|班数|起|止|语文|数学|体育
                    七年级|3|1|3|6|6|3
                    八年级|2|1|2|6|6|3)";
    text.assignment = R"(年级|班级|语文|数学
                         七年级|1|张伟|王芳)";
    return text;
}

TEST(ClassTableLayout, TheClassWindowPutsAGradesTablesSideBySide)
{
    auto school = BuildSchool(TwoGrades());
    // Every class is expected to have the width of the first class's layout.
    const int width = CClassTableLayout(*SchoolOf(*school).ClassTable(0, 0), 0, 0).width;
    for (int grade = 0; grade < 2; ++grade)
        for (int classIndex = 0; classIndex < SchoolOf(*school).ClassCount(grade); ++classIndex) {
            const CClassTableLayout placed =
                class_window_layout::Placed(school->School(), *SchoolOf(*school).ClassTable(grade, classIndex));
            // Classes sit 40 pixels apart after a 40-pixel margin, so class index 2 lands at x = 2
            // * (width + 40) + 40. Every grade starts at the same y: grades are not stacked.
            EXPECT_EQ(placed.originX, (width + 40) * classIndex + 40);
            EXPECT_EQ(placed.originY, 30);
        }
    // The widest row belongs to the three-class grade and includes the trailing 40-pixel gap.
    EXPECT_EQ(class_window_layout::WidestGradeRow(school->School()), (width + 40) * 3 + 40);
    const MasterTableLayout whole = LayOutMasterTable(school->School(), SchoolOf(*school).gradeCount);
    EXPECT_EQ(whole.tableWidth, 28 * 5 * 9);
    // Header plus all rows must add up to (5 + 1) * 70 = 420 pixels.
    EXPECT_EQ(whole.headerHeight + static_cast<int>(whole.rows.size()) * whole.rowHeight, (5 + 1) * 70);
}

TEST(ClassTableLayout, NoGradeGivesNoRowOfTables)
{
    SchoolText text;
    text.grades = {};
    auto school = BuildSchool(text);
    // With no grades the widest row is 0, not the bare margin.
    EXPECT_EQ(class_window_layout::WidestGradeRow(school->School()), 0);
}

}  // namespace
