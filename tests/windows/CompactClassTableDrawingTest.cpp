/*
 * Draws one class table of the small school in compact form with DrawClassTableCompact and probes
 * the image pixel by pixel. It checks a green fill with grey row and day lines, a red noon line,
 * stepped grey shadows, and white title, labels, weekdays and lessons. It also checks that nothing
 * changes outside CompactClassTableBounds and that swap marks are not drawn. The constants rebuild
 * the compact geometry from the full table's 72-pixel day width and 36-pixel row height.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "ClassTableLayout.h"
#include "CompactClassTableDrawing.h"
#include "DrawKit.h"
#include "PaintedImage.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"

namespace {

// The small school's 72 x 36 class table (rows 早 1 2 | 3 4, three days)
// drawn compact: rows 24 high, days 57 wide after a 36 wide label column.
constexpr int kA = 10;
constexpr int kB = 8;
constexpr int kCw = 72;
constexpr int kRh = 36;
constexpr int kMorning = 3;
constexpr int kRows = 5;
constexpr int kDays = 3;
// kW = 36 + 72 * 3 * 4 / 5 = 36 + 172 = 208. The product is scaled once, so it is one pixel more
// than three 57-pixel columns.
constexpr int kW = kCw / 2 + kCw * kDays * 4 / 5;

constexpr int LineY(int i) { return kB + kRh * i * 2 / 3; }
// Day 1's column line is at 10 + 36 + 57 = 103.
constexpr int ColumnLeft(int day) { return kA + kCw / 2 + kCw * day * 4 / 5; }
// LineY(7) = 8 + 168 = 176, the last line.
constexpr int kBottom = LineY(kRows + 2);
// A lesson's box: two pixels right of its column's line.
QRect LessonBox(int row, int day)
{
    return {ColumnLeft(day) + 2, LineY(row + 2), kCw * 4 / 5, LineY(row + 3) - LineY(row + 2)};
}

const QColor kPaper(0, 0, 90);
const QColor kGreen(50, 150, 50);
const QColor kGrey(150, 150, 150);
const QColor kNoonLine(250, 0, 0);

class CompactClassTableDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(SmallSchool());
        // All lessons are cleared, so only the lessons a test puts in show up in the image.
        SchoolOf(*doc).ClearAllLessons();
        table = SchoolOf(*doc).ClassTable(0, 0);
    }

    [[nodiscard]] PaintedImage Draw() const
    {
        // The image keeps 20 pixels of paper right of and under the table, room for the shadows
        // and for ChangedOutside to check.
        PaintedImage painted(QSize(kA + kW + 20, kBottom + 20), kPaper);
        painted.Paint([&](QPainter& painter) { DrawClassTableCompact(CDrawKit(&painter), *table, QPoint(kA, kB)); });
        return painted;
    }

    std::unique_ptr<CSkedDoc> doc;
    CClassTable* table = nullptr;
};

TEST_F(CompactClassTableDrawingTest, FillLinesAndShadowsLandOnTheirPixels)
{
    const int between = kA + 3;  // inside the label column, clear of its labels
    const std::vector<Probe> probes = {
        {"fill's corner", {kA, kB}, kGreen},
        {"no left border", {kA, LineY(1) + 5}, kGreen},
        {"no right border", {kA + kW - 1, LineY(1) + 5}, kGreen},
        {"fill's last pixel", {kA + kW - 1, kBottom - 1}, kGreen},
        {"header line", {between, LineY(1)}, kGrey},
        {"first row line", {between, LineY(2)}, kGrey},
        {"noon line is red", {between, LineY(kMorning + 2)}, kNoonLine},
        {"afternoon row line", {between, LineY(kMorning + 3)}, kGrey},
        {"last line", {between, kBottom}, kGrey},
        {"day column under the header line", {ColumnLeft(1), LineY(1) + 1}, kGrey},
        {"day column's last pixel", {ColumnLeft(1), kBottom}, kGrey},
        {"nothing over the header line", {ColumnLeft(1), LineY(1) - 1}, kGreen},
        {"bottom shadow starts one right", {kA + 1, kBottom + 1}, kGrey},
        {"left of the first bottom shadow", {kA, kBottom + 1}, kPaper},
        {"third bottom shadow", {kA + 3, kBottom + 3}, kGrey},
        {"under the shadows", {kA + 10, kBottom + 4}, kPaper},
        {"first right shadow", {kA + kW, LineY(1) + 1}, kGrey},
        {"third right shadow starts lower", {kA + kW + 2, LineY(1) + 2}, kPaper},
        {"third right shadow", {kA + kW + 2, LineY(1) + 3}, kGrey},
        {"shadows' corner", {kA + kW + 2, kBottom + 3}, kGrey},
        {"right of the shadows", {kA + kW + 3, kBottom}, kPaper},
    };
    const PaintedImage painted = Draw();
    for (const Probe& p : probes)
        EXPECT_EQ(Hex(painted.At(p.at)), Hex(p.colour)) << p.name;
    const QRect bounds = CompactClassTableBounds(*table, QPoint(kA, kB));
    // The bounds add three shadow columns to the 208-pixel width and run down to kBottom + 3, the
    // last shadow row.
    EXPECT_EQ(bounds, QRect(kA, kB, kW + 3, kBottom + 4 - kB));
    // Every pixel outside these bounds must still be paper.
    EXPECT_EQ(painted.ChangedOutside(bounds), 0);
}

TEST_F(CompactClassTableDrawingTest, TitleLabelsAndWeekdaysAreWhite)
{
    const PaintedImage painted = Draw();
    const QRect title = painted.InkBounds({kA, kB, kW, LineY(1) - kB}, Qt::white);
    ASSERT_FALSE(title.isNull());
    // The full layout is 43 + 3 * 72 = 259 wide, and 259 * 4 / 5 / 2 = 103, so the title centres
    // near x 113.
    EXPECT_NEAR(title.center().x(), kA + CClassTableLayout(*table, 0, 0).width * 4 / 5 / 2, 3) << "centred over four fifths of the width";
    // Each row label sits in the 36-pixel label column, 3 to 20 pixels below its line.
    for (int i = 2; i <= kRows + 1; ++i)
        EXPECT_TRUE(painted.HasInk({kA, LineY(i) + kRh / 10, kCw / 2, kRh * 6 / 10 - kRh / 10}, Qt::white))
            << "label " << i;
    for (int day = 0; day < kDays; ++day)
        EXPECT_TRUE(painted.HasInk({ColumnLeft(day), LineY(1), kCw * 4 / 5, LineY(2) - LineY(1)}, Qt::white))
            << "weekday " << day;
}

struct LessonCase {
    const char* name;
    std::string lesson;
};

TEST_F(CompactClassTableDrawingTest, LessonsAreWhiteFromTheLeftAndStayInTheirBox)
{
    const std::vector<LessonCase> cases = {
        {"short lesson", "数学"},
        {"long lesson cut with an ellipsis", "道德与法治综合实践活动课"},
    };
    for (const LessonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 3 is the first afternoon row and day 1 the middle day.
        PutLesson(table->Cell(3, 1), c.lesson);
        const PaintedImage painted = Draw();
        const QRect box = LessonBox(3, 1);
        // Row 3's top is the red noon line, so the box is moved one pixel down to leave it out.
        const QRect ink = painted.InkBounds(box.adjusted(0, 1, 0, 0), Qt::white);
        ASSERT_FALSE(ink.isNull());
        // Ink starts within 2 pixels of the box's left, ends inside the box and is vertically
        // centred within 3 pixels.
        EXPECT_LE(ink.left(), box.left() + 2) << "left-aligned";
        EXPECT_LE(ink.right(), box.right());
        EXPECT_NEAR(ink.center().y(), box.center().y(), 3);
    }
}

TEST_F(CompactClassTableDrawingTest, MarksAreNotDrawn)
{
    PutLesson(table->Cell(1, 0), "语文");
    PutLesson(table->Cell(3, 2), "数学");
    const PaintedImage plain = Draw();
    // SwapTargets gives ★ at the source cell. Drawing afterwards must still match the plain image
    // pixel for pixel.
    const sked::SwapMarks advice = table->SwapTargets(table->Cell(1, 0));
    ASSERT_EQ(advice.TextAt(table->Cell(1, 0)), "★");
    const PaintedImage marked = Draw();
    EXPECT_EQ(marked.DifferingPixels(plain.image, marked.image.rect()), 0);
}

}  // namespace
