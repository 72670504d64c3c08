/*
 * Paints 张伟's personal table from the small school into a pixel image and checks its frame, texts,
 * lock key and swap marks by probing single pixels and ink bounds. The fixture clears every lesson
 * and places three of his: 语文 at row 1 day 0, 早读 at row 0 day 1, and one 语文 taught to both classes
 * at row 3 day 2. It then lays the table out at (kX, kY). Draw paints it with whatever class and
 * marks the test has put in chosen and marks. The constants below fix the expected geometry, so
 * SetUp asserts the layout matches them before any probe is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "DrawKit.h"
#include "PaintedImage.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"
#include "TeacherTable.h"
#include "TeacherTableDrawing.h"
#include "TeacherTableLayout.h"

namespace {

// 张伟's personal table in the small school (rows 早 1 2 | 3 4, three days)
// at the full 100 x 32 cells.
constexpr int kX = 15;
constexpr int kY = 12;
constexpr int kCw = 100;
constexpr int kRh = 32;
constexpr int kMorning = 3;
constexpr int kRows = 5;
constexpr int kDays = 3;
// Width for three days: 100 * (3 * 10 + 6) / 10 = 360, a 60-pixel label column plus three
// 100-pixel day columns.
constexpr int kW = kCw * (kDays * 10 + 6) / 10;
// Title row, header row and five period rows: 32 * 7 = 224, so kBottom is 12 + 224 = 236.
constexpr int kH = kRh * (kRows + 2);
constexpr int kBottom = kY + kH;

// Left line of a day column, past the 60-pixel label column: day 0 at 75, and day 3 at 375, which
// is also the table's right edge kX + kW.
constexpr int ColumnLeft(int day) { return kX + kCw * 3 / 5 + kCw * day; }
// Rows count from the first period row under the title and header rows, so row -1 is the weekday
// header row; row 1, day 0 gives (75, 108, 100, 32).
QRect CellBox(int row, int day) { return {ColumnLeft(day), kY + (row + 2) * kRh, kCw, kRh}; }
// The box less its own frame lines, so ink searches don't pick up the grid.
QRect Inside(int row, int day) { return CellBox(row, day).adjusted(1, 1, -1, -1); }

// Background of the whole image, unlike every table colour, so untouched pixels show as such.
const QColor kPaper(0, 128, 128);
const QColor kGrey(150, 150, 150);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kNoonLine(250, 0, 0);
const QColor kLastLine(250, 80, 80);
const QColor kTitleBand(0, 117, 197);
const QColor kBody(223, 187, 0);
const QColor kShade(170, 170, 170);

// The smallest rectangle of the pixels where the two images differ.
QRect DifferenceBounds(const QImage& a, const QImage& b)
{
    // Starts null and each differing pixel is united in, so identical images give a null rectangle
    // equal to QRect().
    QRect bounds;
    // Walks a's size, so b must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

class TeacherTableDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(SmallSchool());
        // Empties the school so only the lessons placed below are drawn.
        SchoolOf(*doc).ClearAllLessons();
        zhang = SchoolOf(*doc).FindTeacherTable("张伟");
        ASSERT_NE(zhang, nullptr);
        // Place takes grade, class, row, day and subject: class 0's 语文 at row 1, day 0, then its
        // 早读 at row 0, day 1.
        Place(*doc, 0, 0, 1, 0, "语文");
        Place(*doc, 0, 0, 0, 1, "早读");
        // Both classes at once: a combined lesson, not one to pick.
        Place(*doc, 0, 0, 3, 2, "语文");
        Place(*doc, 0, 1, 3, 2, "语文");
        // Default cell size; the asserts keep every probe's constants true for this layout.
        layout = CTeacherTableLayout(*zhang, kX, kY);
        ASSERT_EQ(layout.width, kW);
        ASSERT_EQ(layout.height, kH);
    }

    [[nodiscard]] PaintedImage Draw() const
    {
        // Twenty spare pixels right and below leave room for the shadow and let ChangedOutside see
        // anything drawn past it.
        PaintedImage painted(QSize(kX + kW + 20, kBottom + 20), kPaper);
        // Uses the fixture's current chosen class and marks, so a test sets those before calling.
        painted.Paint([&](QPainter& painter) { DrawTeacherTable(CDrawKit(&painter), *zhang, layout, chosen, marks); });
        return painted;
    }

    std::unique_ptr<CSkedDoc> doc;
    CTeacherTable* zhang = nullptr;
    CTeacherTableLayout layout;
    const CClassTable* chosen = nullptr;  // the class whose marks are shown
    sked::SwapMarks marks;                // the advice drawn for it
};

TEST_F(TeacherTableDrawingTest, FrameTakesItsColoursAndPixels)
{
    const int between = kX + 5;  // inside the label column, clear of its labels
    // Horizontal lines lie at kY + 32k: the header line at 44, the red noon line under the third
    // period row at 172, the next at 204, and the bottom at 236 in its own colour, whose first
    // pixel the grey left border covers. The shadow's k-th row lies at kBottom + k and starts at
    // kX + k.
    const std::vector<Probe> probes = {
        {"band's first column", {kX, kY + 1}, kTitleBand},
        {"band's last column", {kX + kW - 1, kY + 1}, kTitleBand},
        {"right of the band", {kX + kW, kY + 1}, kPaper},
        {"body under the header line", {kX + 1, kY + kRh + 1}, kBody},
        {"body's last pixel", {kX + kW - 1, kBottom - 1}, kBody},
        {"line over the title band", {between, kY}, kGrey},
        {"header line", {between, kY + kRh}, kGrey},
        {"noon line is red", {between, kY + (kMorning + 2) * kRh}, kNoonLine},
        {"afternoon row line", {between, kY + (kMorning + 3) * kRh}, kGrey},
        {"last line drawn over", {between, kBottom}, kLastLine},
        {"left border's last pixel", {kX, kBottom}, kGrey},
        {"last day column", {ColumnLeft(kDays), kY + kRh + 1}, kGrey},
        {"bottom shadow starts one right", {kX + 1, kBottom + 1}, kGrey},
        {"fourth bottom shadow", {kX + 4, kBottom + 4}, kGrey},
        {"second right shadow", {kX + kW + 1, kY + kRh + 2}, kGrey},
    };
    const PaintedImage painted = Draw();
    for (const Probe& p : probes)
        EXPECT_EQ(Hex(painted.At(p.at)), Hex(p.colour)) << p.name;
    // White ink in the title band; its centre must be within 3 pixels of x = 195.
    const QRect title = painted.InkBounds({kX, kY, kW, kRh}, Qt::white);
    ASSERT_FALSE(title.isNull());
    EXPECT_NEAR(title.center().x(), kX + kW / 2, 3) << "title centred";
    // Nothing changes beyond three columns right of the right line at 375 or four rows under the
    // bottom line at 236.
    EXPECT_EQ(painted.ChangedOutside({kX, kY, kW + 4, kH + 5}), 0);
}

TEST_F(TeacherTableDrawingTest, LabelsWeekdaysAndTextsAreBlueInTheirBoxes)
{
    const PaintedImage painted = Draw();
    // i = 2..6 are the five period rows; each label box is the middle half of its row in the label
    // column, y from 32i + 20 to 32i + 36.
    for (int i = 2; i <= kRows + 1; ++i)
        EXPECT_TRUE(painted.HasInk({kX, kY + kRh * i + kRh / 4, kCw * 3 / 5, kRh * 3 / 4 - kRh / 4}, kBlue))
            << "label " << i;
    for (int day = 0; day < kDays; ++day)
        EXPECT_TRUE(painted.HasInk(Inside(-1, day), kBlue)) << "weekday " << day;
    // Each point is (row, day) of a placed lesson, the combined one at (3, 2) included.
    for (const QPoint& cell : {QPoint(1, 0), QPoint(0, 1), QPoint(3, 2)}) {
        const QRect ink = painted.InkBounds(Inside(cell.x(), cell.y()), kBlue);
        ASSERT_FALSE(ink.isNull()) << "text of row " << cell.x();
        // Vertical centring: the ink's centre within 3 pixels of the cell's.
        EXPECT_NEAR(ink.center().y(), CellBox(cell.x(), cell.y()).center().y(), 3);
    }
    // Row 2, day 1 holds no lesson, so nothing but body colour lies inside its frame.
    EXPECT_EQ(painted.CountOtherThan(Inside(2, 1), kBody), 0) << "a free period stays empty";
}

TEST_F(TeacherTableDrawingTest, FiveDaysMakeTheTable560Wide)
{
    // Five days give 100 * 56 / 10 = 560; the image is widened to kX + 600 to hold it.
    SchoolOf(*doc).daysPerWeek = 5;
    layout = CTeacherTableLayout(*zhang, kX, kY);
    PaintedImage painted(QSize(kX + 600, kBottom + 20), kPaper);
    painted.Paint([&](QPainter& painter) { DrawTeacherTable(CDrawKit(&painter), *zhang, layout, chosen, marks); });
    // The band ends at x = 574 and paper starts at 575 in the title row; one row down, the last
    // day column's grey line stands at 575.
    EXPECT_EQ(Hex(painted.At(kX + 559, kY + 1)), Hex(kTitleBand));
    EXPECT_EQ(Hex(painted.At(kX + 560, kY + 1)), Hex(kPaper));
    EXPECT_EQ(Hex(painted.At(kX + 560, kY + kRh + 1)), Hex(kGrey)) << "the last day column is the right edge";
}

// Which class's cell gets locked, and whether its key must appear.
struct KeyCase {
    const char* name;
    int classIndex;
    int row;
    int day;
    bool key;
};

TEST_F(TeacherTableDrawingTest, ALockedLessonShowsItsKeyAtTheRightOfItsCell)
{
    const std::vector<KeyCase> cases = {
        {"one lesson then", 0, 1, 0, true},
        {"two classes at once", 0, 3, 2, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlocked first, then locked; the lock is undone at once so the next case starts
        // unlocked.
        const PaintedImage unlocked = Draw();
        // Locks the class's own cell in grade 0, not a cell of the teacher's table.
        ClassCell& cell = SchoolOf(*doc).ClassTable(0, c.classIndex)->Cell(c.row, c.day);
        PutLock(cell, true);
        const PaintedImage locked = Draw();
        PutLock(cell, false);
        // The text makes room for the key: what is drawn right of the text is the key.
        const QRect box = CellBox(c.row, c.day);
        // For the combined lesson, locking one class's cell changes no pixel at all.
        if (!c.key) {
            EXPECT_EQ(DifferenceBounds(unlocked.image, locked.image), QRect());
            continue;
        }
        // Two pixels past the text's ink its faint glyph edges end too.
        const int textRight = locked.InkBounds(box.adjusted(1, 1, -1, -1), kBlue).right();
        // Searches from three past the text's ink to the box's bottom-right, one under the top
        // line, for pixels not in body colour.
        const QRect key = locked.MarkedBounds(QRect(QPoint(textRight + 3, box.top() + 1), box.bottomRight()), kBody);
        ASSERT_FALSE(key.isNull());
        // adjusted(1, 1, 0, 0) drops the cell's own left and top lines; the next column and row
        // lines lie outside box.
        EXPECT_TRUE(box.adjusted(1, 1, 0, 0).contains(key))
            << "key " << key.left() << "," << key.top() << " " << key.width() << "x" << key.height();
        // box.right() + 1 is the next column's line (175 for day 0), so the key must start at 162
        // or later.
        EXPECT_GE(key.left(), box.right() + 1 - 13) << "icon corner 13 left of the right line";
        EXPECT_NEAR(key.center().y(), box.center().y(), 3);
    }
}

// One mark set in class 0's marks at (row, day), and what the drawing must then show.
struct MarkCase {
    const char* name;
    sked::SwapMark mark;
    int row;
    int day;
    bool chosenClass;  // the table drawn with its class chosen
    bool shaded;
    bool atRight;  // the red mark right-aligned beside the lesson, else centred
};

TEST_F(TeacherTableDrawingTest, TheChosenClassLendsItsMarks)
{
    // 张伟 teaches at row 1 on day 0; row 2 of day 1 is free.
    const std::vector<MarkCase> cases = {
        {"chosen lesson: shaded, red star at the right", sked::SwapMark::Chosen, 1, 0, true, true, true},
        {"good partner over a lesson: beside it", sked::SwapMark::Good, 1, 0, true, false, true},
        {"good partner in a free period: in the middle", sked::SwapMark::Good, 2, 1, true, false, false},
        {"fair partner in a free period: in the middle", sked::SwapMark::Possible, 2, 1, true, false, false},
        {"no class chosen: no marks", sked::SwapMark::Chosen, 1, 0, false, false, false},
    };
    // Class 0 of grade 0: the class whose marks are set and, in all but the last case, chosen.
    CClassTable* table = SchoolOf(*doc).ClassTable(0, 0);
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each case so only this case's single mark is set.
        marks = {};
        marks.table = table;
        marks.marks[static_cast<size_t>(c.row)][static_cast<size_t>(c.day)] = c.mark;
        // With no class chosen the mark is still set but must not be drawn.
        chosen = c.chosenClass ? table : nullptr;
        const PaintedImage painted = Draw();
        const QRect box = CellBox(c.row, c.day);
        const int l = box.left();
        const int t = box.top();
        // r and b are the next column and row lines, one past the box.
        const int r = box.right() + 1;
        const int b = box.bottom() + 1;
        const QColor ground = c.shaded ? kShade : kBody;
        // The ground, shaded only for the chosen lesson, starts two pixels inside each frame line
        // and leaves a one-pixel gap of body colour beside it on all four sides.
        const std::vector<Probe> probes = {
            {"gap right of the left line", {l + 1, t + 3}, kBody},
            {"from two right of the left line", {l + 2, t + 3}, ground},
            {"gap under the top line", {l + 3, t + 1}, kBody},
            {"from two under the top line", {l + 3, t + 2}, ground},
            {"to two left of the right line", {r - 2, t + 3}, ground},
            {"gap left of the right line", {r - 1, t + 3}, kBody},
            {"to two over the bottom line", {l + 3, b - 2}, ground},
            {"gap over the bottom line", {l + 3, b - 1}, kBody},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(Hex(painted.At(p.at)), Hex(p.colour)) << p.name;
        const bool lesson = !zhang->CellText(c.row, c.day).empty();
        const QRect text = painted.InkBounds(Inside(c.row, c.day), kBlue);
        // Blue ink shows exactly where the teacher has a lesson, marked or not.
        EXPECT_EQ(text.isNull(), !lesson) << "the lesson stays readable";
        const QRect mark = painted.InkBounds(Inside(c.row, c.day), kRed);
        if (!c.chosenClass) {
            EXPECT_TRUE(mark.isNull());
            continue;
        }
        ASSERT_FALSE(mark.isNull());
        // The red mark is centred vertically within 3 pixels.
        EXPECT_NEAR(mark.center().y(), box.center().y(), 3);
        if (c.atRight) {
            // Right-aligned means within 4 pixels of the next line, wholly in the right half, and
            // right of the text's ink.
            EXPECT_GE(mark.right(), r - 4);
            EXPECT_GT(mark.left(), box.center().x());
            EXPECT_LT(text.right(), mark.left()) << "the mark keeps off the text";
        } else {
            EXPECT_NEAR(mark.center().x(), box.center().x(), 3);
        }
    }
}

}  // namespace
