#include <gtest/gtest.h>

#include "MasterPageLayout.h"
#include "PrintLayout.h"
#include "TimetablePdf.h"

namespace {

// The A4 page at 600 dpi.
constexpr int kW = 4960;
constexpr int kH = 7015;

TEST(PrintLayoutTest, ExamplePageFigures)
{
    const CPrintLayout page(kW, kH, 5, 5, 5);
    EXPECT_EQ(page.Margin(), 413);
    EXPECT_EQ(page.TableWidth(), 4134);
    EXPECT_EQ(page.RowHeight(), 177);
    EXPECT_FALSE(page.RowShrunk());
    EXPECT_EQ(page.TableTop(0), 413);
    EXPECT_EQ(page.TableTop(1), 3920);
    EXPECT_EQ(page.TitleFont(), 154);
    EXPECT_EQ(page.LessonFont(), 132);
    EXPECT_EQ(page.TeacherFont(), 88);
    EXPECT_EQ(page.LabelFont(), 88);
    EXPECT_EQ(page.WeekdayFont(), 106);
    EXPECT_EQ(page.TeacherCellFont(), 106);
}

// A PDF page of A4 at 600 dpi is the example page.
TEST(PrintLayoutTest, PdfA4PageIsTheExamplePage)
{
    const QPageSize a4(QPageSize::A4);
    EXPECT_EQ(PdfPagePixels(QPageLayout(a4, QPageLayout::Portrait, QMarginsF()), 600), QSize(kW, kH));
    EXPECT_EQ(PdfPagePixels(QPageLayout(a4, QPageLayout::Landscape, QMarginsF()), 600), QSize(kH, kW));
}

TEST(PrintLayoutTest, FourMorningThreeAfternoonRowsEndTenRowsDown)
{
    const CPrintLayout page(kW, kH, 4, 3, 5);
    const int y0 = page.TableTop(0);
    const int r = page.RowHeight();
    EXPECT_EQ(page.TableBottom(y0), y0 + 10 * r);
    // Title, weekday row, morning rows 2r … 5r, noon gap, afternoon 7r … 9r.
    const int tops[] = {2, 3, 4, 5, 7, 8, 9};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(page.PeriodRowTop(y0, n), y0 + tops[n] * r) << "row " << n;
    EXPECT_EQ(page.NoonTop(y0), y0 + 6 * r);
    EXPECT_EQ(page.NoonBottom(y0), y0 + 7 * r);
    EXPECT_EQ(page.ColumnWidth(), (4134 - 177) / 5);
    EXPECT_EQ(page.ColumnLeft(0), 413 + 177);
    EXPECT_EQ(page.ColumnLeft(5), 413 + 177 + 5 * 791);
}

struct FitCase {
    const char* name;
    int width, height, morning, afternoon;
    bool shrinks;
};

// Two timetables must lie one above the other on the paper; only where
// they would not does the row height give way.
TEST(PrintLayoutTest, TwoTimetablesFitThePageHeight)
{
    const FitCase cases[] = {
        {"A4 portrait, ten rows", kW, kH, 6, 4, false},         {"A4 portrait, seven rows", kW, kH, 4, 3, false},
        {"Letter portrait, ten rows", 5100, 6600, 5, 5, false}, {"A4 landscape, seven rows", kH, kW, 4, 3, true},
        {"A4 landscape, ten rows", kH, kW, 6, 4, true},         {"A4 landscape at screen size", 1123, 794, 5, 5, true},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CPrintLayout page(c.width, c.height, c.morning, c.afternoon, 5);
        EXPECT_EQ(page.RowShrunk(), c.shrinks);
        EXPECT_EQ(page.RowHeight() == c.width / 28, !c.shrinks);
        const int upper = page.TableTop(0);
        const int lower = page.TableTop(1);
        EXPECT_LE(page.TableBottom(upper), lower) << "the lower timetable overlaps the upper one";
        EXPECT_LE(page.TableBottom(lower), c.height - page.Margin()) << "the lower timetable runs off the page";
        if (c.shrinks) {
            // The largest row height that fits: one more pixel would not.
            const int rows = c.morning + c.afternoon + 3;
            EXPECT_GT(lower + rows * (page.RowHeight() + 1), c.height - page.Margin());
            EXPECT_EQ(page.TitleFont(), page.RowHeight() * 7 / 8);
        }
    }
}

// What a school says about itself takes room under the title, in the label
// column and under the table; on A4 the ten rows still fit at r = W / 28.
TEST(PrintLayoutTest, NotesTakeRoomAndBothTimetablesStillFit)
{
    const CPrintLayout page(kW, kH, 6, 4, 7, PrintExtras{true, true, true});
    EXPECT_FALSE(page.RowShrunk());
    EXPECT_EQ(page.BlockTop(1), 3920);
    EXPECT_EQ(page.TableTop(1), 3920 + 177 / 2);
    EXPECT_EQ(page.LabelWidth(), 3 * 177);
    EXPECT_EQ(page.ColumnLeft(0), 413 + 3 * 177);
    EXPECT_EQ(page.ColumnWidth(), (4134 - 3 * 177) / 7);
    EXPECT_LE(page.TableBottom(page.TableTop(1)) + page.NotesHeight(), kH - page.Margin());
    // 7 pt on A4 at 600 dpi.
    EXPECT_EQ(page.SmallestFont(), 59);
    const CPrintLayout plain(kW, kH, 6, 4, 7);
    EXPECT_EQ(plain.TableTop(1), plain.BlockTop(1));
    EXPECT_EQ(plain.SubtitleHeight() + plain.NotesHeight(), 0);
    // On a landscape page the notes count in the shrinking.
    const CPrintLayout landscape(kH, kW, 6, 4, 7, PrintExtras{true, true, true});
    ASSERT_TRUE(landscape.RowShrunk());
    EXPECT_LE(landscape.TableBottom(landscape.TableTop(1)) + landscape.NotesHeight(), kW - landscape.Margin());
}

TEST(PrintLayoutTest, PenIsOnePixelInPreviewAndFiveOnPaper)
{
    EXPECT_EQ(CPrintLayout::PenWidth(true), 1);
    EXPECT_EQ(CPrintLayout::PenWidth(false), 5);
}

// A content area of 1000 x 600 pixels: a class-name column of 100 and days
// of 200 hold four days a page; a heading of 50, a header of 40 and rows
// of 50 hold ten rows under them.
const CMasterPageLayout::Sizes kCells{100, 200, 50, 40, 50, 2};
constexpr QSize kContent(1000, 600);

TEST(MasterPageLayoutTest, EachGradeFromANewPageInWholeRowsAndEvenDayGroups)
{
    // Grade 1: 23 rows; grade 2 not printed; grade 3: 4 rows. Seven days
    // go as 4 + 3.
    const CMasterPageLayout pages(kContent, kCells, 7, {23, 0, 4});
    EXPECT_EQ(pages.DaysPerPage(), 4);
    EXPECT_EQ(pages.RowsPerPage(), 10);
    const std::vector<MasterPage> expected = {
        {0, 0, 10, 0, 4}, {0, 0, 10, 4, 3}, {0, 10, 10, 0, 4}, {0, 10, 10, 4, 3},
        {0, 20, 3, 0, 4}, {0, 20, 3, 4, 3}, {2, 0, 4, 0, 4},   {2, 0, 4, 4, 3},
    };
    ASSERT_EQ(pages.PageCount(), static_cast<int>(expected.size()));
    for (int p = 1; p <= pages.PageCount(); ++p)
        EXPECT_EQ(pages.Page(p), expected[static_cast<size_t>(p - 1)]) << "page " << p;
    EXPECT_EQ(pages.Page(pages.PageCount() + 1).rowCount, 0);
}

TEST(MasterPageLayoutTest, DayGroupsAndRowBlocks)
{
    struct Case {
        const char* name;
        QSize content;
        int days;
        int daysPerPage;
        int rowsPerPage;
    };
    const Case cases[] = {
        {"the whole week fits", {1600, 600}, 7, 7, 10},
        {"five days fit exactly with the closing line", {100 + 5 * 200 + 2, 600}, 5, 5, 10},
        {"one pixel short of five days: 3 + 2", {100 + 5 * 200 + 1, 600}, 5, 3, 10},
        {"a day wider than the page still one a page", {250, 600}, 6, 1, 10},
        {"a row taller than the room still one a page", {1000, 120}, 4, 4, 1},
        {"the room for exactly four rows", {1000, 50 + 40 + 2 + 4 * 50}, 5, 3, 4},
    };
    for (const Case& c : cases) {
        const CMasterPageLayout pages(c.content, kCells, c.days, {12});
        EXPECT_EQ(pages.DaysPerPage(), c.daysPerPage) << c.name;
        EXPECT_EQ(pages.RowsPerPage(), c.rowsPerPage) << c.name;
    }
    EXPECT_EQ(CMasterPageLayout(kContent, kCells, 5, {}).PageCount(), 0);
    EXPECT_EQ(CMasterPageLayout(kContent, kCells, 5, {0, 0}).PageCount(), 0);
    EXPECT_EQ(CMasterPageLayout(kContent, kCells, 5, {3}).PageCount(), 2);
}

}  // namespace
