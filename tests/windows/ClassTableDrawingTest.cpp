/*
 * Tests DrawClassTable pixel by pixel on the small school's first class table, emptied and drawn
 * at (20, 10) on a teal canvas. The constants restate the layout the drawing must produce: a label
 * column, title and weekday header rows, three morning rows, a double red noon line and two
 * afternoon rows. SetUp asserts that CClassTableLayout agrees with them before any test draws.
 * Each test fills a cell through PutLesson, PutLock or SetMark, draws in Normal or Adjusting
 * style, and checks single pixels, ink bounds or the difference between two images.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "ClassTableDrawing.h"
#include "DrawKit.h"
#include "PaintedImage.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"

namespace {

// The small school's class table (rows 早 1 2 | 3 4 over three days) drawn
// at an origin that is not the canvas corner.
constexpr int kX = 20;
constexpr int kY = 10;
// Cell width and row height of a layout built without sizes; SetUp's asserts fail if they drift.
constexpr int kCw = 72;
constexpr int kRh = 36;
constexpr int kMorning = 3;
constexpr int kAfternoon = 2;
constexpr int kDays = 3;
// The label column is three fifths of a cell, with integer division: 72*3/5 = 43.
constexpr int kLabelWidth = kCw * 3 / 5;
// kW = 43 + 3*72 = 259.
constexpr int kW = kLabelWidth + kDays * kCw;
// Title row, weekday row and five lesson rows, each 36 high, plus one pixel for the second noon
// line: 7*36 + 1 = 253.
constexpr int kH = (kMorning + kAfternoon + 2) * kRh + 1;
// kBottom = 10 + 253 = 263, the y of the last row line.
constexpr int kBottom = kY + kH;
// kNoon = 10 + 5*36 = 190 is the first noon line, under the third morning row; the second noon
// line is at 191.
constexpr int kNoon = kY + (kMorning + 2) * kRh;

// The x of the line left of day c: Column(0) = 63, Column(1) = 135, and Column(3) = 279 is the
// right border.
constexpr int Column(int c) { return kX + kLabelWidth + c * kCw; }
// The afternoon starts under the second noon line.
constexpr int RowTop(int r) { return r < kMorning ? kY + (r + 2) * kRh : kNoon + 1 + (r - kMorning) * kRh; }
// The QRect spans kCw pixels from the cell's left line, so its right() is one pixel short of the
// next line.
QRect CellBox(int row, int day) { return {Column(day), RowTop(row), kCw, kRh}; }
// A cell's inside, its lines left out.
QRect Inside(int row, int day) { return CellBox(row, day).adjusted(1, 1, -1, -1); }

// Colours the probes expect: teal paper, grey lines and shadow, red noon lines, blue labels, grey
// shade for a chosen cell, and red swap marks.
const QColor kPaper(0, 128, 128);
const QColor kGrey(150, 150, 150);
const QColor kNoonRed(250, 80, 80);
const QColor kBlue(0, 0, 255);
const QColor kShade(170, 170, 170);
const QColor kMarkRed(255, 0, 0);

class ClassTableDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ClearAllLessons leaves every cell empty, so only what a test puts in a cell is drawn.
        doc = BuildSchool(SmallSchool());
        SchoolOf(*doc).ClearAllLessons();
        table = SchoolOf(*doc).ClassTable(0, 0);
        layout = CClassTableLayout(*table, kX, kY);
        ASSERT_EQ(layout.width, kW);
        ASSERT_EQ(layout.height, kH);
    }

    [[nodiscard]] PaintedImage Draw(ClassTableStyle style) const
    {
        PaintedImage painted(QSize(kX + kW + 20, kBottom + 20), kPaper);
        // The marks are passed in both styles, so Normal is also tested with marks set.
        painted.Paint([&](QPainter& painter) { DrawClassTable(CDrawKit(&painter), *table, layout, style, marks); });
        return painted;
    }

    // Shows the swap mark over the cell of the table.
    void SetMark(int row, int day, sked::SwapMark mark)
    {
        marks.table = table;
        // Marks are indexed [row][day], the same order as Cell(row, day).
        marks.marks[static_cast<size_t>(row)][static_cast<size_t>(day)] = mark;
    }

    std::unique_ptr<CSkedDoc> doc;
    CClassTable* table = nullptr;
    CClassTableLayout layout;
    sked::SwapMarks marks;
};

TEST_F(ClassTableDrawingTest, LinesFillAndShadowsLandOnTheirPixels)
{
    // between = 73, ten pixels into the first day column, away from every vertical line.
    const int between = Column(0) + 10;  // a body column clear of every vertical line
    // The shadow is four one-pixel lines, each stepped by one pixel. Bottom line k, at y = kBottom
    // + k, starts at x = kX + k. Right line k, at x = kX + kW + k - 1, starts at y = kY + kRh + k.
    // The frame's top line is under the title, at kY + kRh, not at kY.
    const std::vector<Probe> probes = {
        {"header top line", {between, kY + kRh}, kGrey},
        {"header top line from the left edge", {kX, kY + kRh}, kGrey},
        {"header bottom line", {between, kY + 2 * kRh}, kGrey},
        {"morning row line", {between, kY + 3 * kRh}, kGrey},
        {"white over the noon line", {between, kNoon - 1}, Qt::white},
        {"first noon line", {between, kNoon}, kNoonRed},
        {"second noon line", {between, kNoon + 1}, kNoonRed},
        {"white under the noon lines", {between, kNoon + 2}, Qt::white},
        {"afternoon row line", {between, kNoon + 1 + kRh}, kGrey},
        {"last row line at the bottom", {between, kBottom}, kGrey},
        {"label column is white", {kX + 1, kY + kRh + 1}, Qt::white},
        {"white reaches the last column", {kX + kW - 1, kBottom - 1}, Qt::white},
        {"left border", {kX, kY + kRh + 5}, kGrey},
        {"left border's last pixel", {kX, kBottom}, kGrey},
        {"nothing left of the border", {kX - 1, kY + kRh + 5}, kPaper},
        {"first day column", {Column(0), RowTop(0) + 3}, kGrey},
        {"right border is the last day column", {Column(kDays), kY + kRh}, kGrey},
        {"right border's last pixel", {Column(kDays), kBottom}, kGrey},
        {"bottom shadow starts one right", {kX + 1, kBottom + 1}, kGrey},
        {"left of the first bottom shadow", {kX, kBottom + 1}, kPaper},
        {"fourth bottom shadow", {kX + 4, kBottom + 4}, kGrey},
        {"left of the fourth bottom shadow", {kX + 3, kBottom + 4}, kPaper},
        {"under the shadows", {kX + 10, kBottom + 5}, kPaper},
        {"first right shadow's top", {kX + kW, kY + kRh + 1}, kGrey},
        {"first right shadow's last pixel", {kX + kW, kBottom + 1}, kGrey},
        {"second right shadow starts lower", {kX + kW + 1, kY + kRh + 1}, kPaper},
        {"second right shadow", {kX + kW + 1, kY + kRh + 2}, kGrey},
        {"above the fourth right shadow", {kX + kW + 3, kY + kRh + 3}, kPaper},
        {"fourth right shadow", {kX + kW + 3, kY + kRh + 4}, kGrey},
        {"fourth shadows' corner", {kX + kW + 3, kBottom + 4}, kGrey},
        {"under the fourth right shadow", {kX + kW + 3, kBottom + 5}, kPaper},
        {"right of the shadows", {kX + kW + 4, kBottom}, kPaper},
    };
    const PaintedImage painted = Draw(ClassTableStyle::Normal);
    for (const Probe& p : probes)
        EXPECT_EQ(Hex(painted.At(p.at)), Hex(p.colour)) << p.name;
    // Since the shadows are drawn and nothing outside changes, layout.Bounds() has to take in the
    // four shadow pixels right of and below the grid.
    EXPECT_EQ(painted.ChangedOutside(layout.Bounds()), 0);
}

TEST_F(ClassTableDrawingTest, EveryCellIsTheBoxBetweenItsLines)
{
    const PaintedImage painted = Draw(ClassTableStyle::Normal);
    // Row 2's bottom line is the first noon line (190) and row 3's top line is the second (191);
    // every other horizontal line is grey.
    for (int row = 0; row < kMorning + kAfternoon; ++row)
        for (int day = 0; day < kDays; ++day) {
            SCOPED_TRACE("row " + std::to_string(row) + " day " + std::to_string(day));
            const CellRect r = layout.CellBox(row, day);
            EXPECT_EQ(ToQRect(r), CellBox(row, day));
            EXPECT_EQ(Hex(painted.At(r.left, r.top + 3)), Hex(kGrey));
            EXPECT_EQ(Hex(painted.At(r.right, r.top + 3)), Hex(kGrey));
            EXPECT_EQ(Hex(painted.At(r.left + 3, r.top)), Hex(row == kMorning ? kNoonRed : kGrey));
            EXPECT_EQ(Hex(painted.At(r.left + 3, r.bottom)), Hex(row == kMorning - 1 ? kNoonRed : kGrey));
            EXPECT_EQ(Hex(painted.At(r.left + 1, r.top + 1)), Hex(Qt::white));
        }
}

TEST_F(ClassTableDrawingTest, TitleLabelsAndWeekdaysSitInTheirBoxes)
{
    const PaintedImage painted = Draw(ClassTableStyle::Normal);
    // Ink in the title strip above the grid's top line must centre within 2 pixels of x = 20 +
    // 259/2 = 149.
    const QRect title = painted.InkBounds({kX, kY, kW, kRh}, Qt::black);
    ASSERT_FALSE(title.isNull());
    EXPECT_NEAR(title.center().x(), kX + kW / 2, 2) << "title centred";
    for (int row = 0; row < kMorning + kAfternoon; ++row)
        EXPECT_TRUE(painted.HasInk({kX, RowTop(row) + kRh / 4, kLabelWidth, kRh * 3 / 4 - kRh / 4}, kBlue))
            << "label of row " << row;
    for (int day = 0; day < kDays; ++day)
        EXPECT_TRUE(painted.HasInk({Column(day), kY + kRh + kRh / 5, kCw, kRh * 4 / 5 - kRh / 5}, kBlue))
            << "weekday " << day;
    // The header's label cell, the top-left corner under the title, must stay all white apart from
    // its lines.
    EXPECT_EQ(painted.CountOtherThan({kX + 1, kY + kRh + 1, kLabelWidth - 1, kRh - 1}, Qt::white), 0)
        << "the header's label cell stays empty";
}

struct LessonCase {
    const char* name;
    std::string lesson;
};

TEST_F(ClassTableDrawingTest, NormalLessonIsCentredAndStaysInItsCell)
{
    const std::vector<LessonCase> cases = {
        {"short lesson", "数学"},
        {"long lesson cut with an ellipsis", "道德与法治综合实践活动课"},
    };
    // Drawn before any lesson, to measure later which pixels each lesson changed.
    const PaintedImage empty = Draw(ClassTableStyle::Normal);
    for (const LessonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cell (1, 1) is the box from (135, 118), 72 by 36. Each case overwrites the lesson the
        // previous one left there.
        PutLesson(table->Cell(1, 1), c.lesson);
        SetMark(1, 1, sked::SwapMark::Chosen);  // the normal style shows no marks
        const PaintedImage painted = Draw(ClassTableStyle::Normal);
        const QRect ink = painted.InkBounds(Inside(1, 1), Qt::black);
        ASSERT_FALSE(ink.isNull());
        // A long lesson cut with an ellipsis must still be centred, within 2 pixels across and 3
        // down.
        EXPECT_NEAR(ink.center().x(), CellBox(1, 1).center().x(), 2);
        EXPECT_NEAR(ink.center().y(), CellBox(1, 1).center().y(), 3);
        // A pixel 3 in from the cell's corner stays white, so Normal draws no shade although the
        // cell is marked Chosen.
        EXPECT_EQ(Hex(painted.At(Column(1) + 3, RowTop(1) + 3)), Hex(Qt::white));
        const QRect whole = painted.image.rect();
        // The counts are equal only if every changed pixel lies inside the cell's lines.
        EXPECT_EQ(painted.DifferingPixels(empty.image, whole), painted.DifferingPixels(empty.image, Inside(1, 1)));
    }
}

struct KeyCase {
    const char* name;
    ClassTableStyle style;
    int cellWidth;
    int cellHeight;
    int row;
    int day;
    // The key's least drawn width; 28 means the whole key at full size,
    // which the room right of and under the icon's corner holds.
    int keyWidth;
};

// The smallest rectangle of the pixels where the two images differ.
QRect DifferenceBounds(const QImage& a, const QImage& b)
{
    // The null QRect absorbs the first differing pixel in the union. Both images must be the same
    // size, since b is read at a's coordinates.
    QRect bounds;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(ClassTableDrawingTest, TheKeyOfALockedCellLiesAtThreeQuartersOfItsWidthAndInsideItsLines)
{
    const std::vector<KeyCase> cases = {
        {"normal, the usual cell", ClassTableStyle::Normal, kCw, kRh, 1, 0, 15},
        {"adjusting, the usual cell, afternoon", ClassTableStyle::Adjusting, kCw, kRh, 3, 2, 15},
        {"normal, a narrow low cell", ClassTableStyle::Normal, 40, 18, 2, 1, 5},
        {"normal, a roomy cell", ClassTableStyle::Normal, 160, 48, 1, 0, 28},
        {"adjusting, a roomy cell", ClassTableStyle::Adjusting, 160, 48, 4, 2, 28},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The table's days and rows are set again on every case before a layout with other cell
        // sizes is built.
        table->SetDays(kDays);
        table->SetPeriods(kMorning, 1, kAfternoon, 0);
        layout = CClassTableLayout(*table, kX, kY, c.cellWidth, c.cellHeight);
        // No lesson: the only difference locking makes is the key (a
        // lesson moves out of its way, see below).
        ClassCell& cell = table->Cell(c.row, c.day);
        // An empty cell means the key is the only thing that locking changes.
        PutLesson(cell, "");
        const QSize size(kX + layout.width + 20, kY + layout.height + 20);
        PaintedImage unlocked(size, kPaper);
        unlocked.Paint([&](QPainter& painter) { DrawClassTable(CDrawKit(&painter), *table, layout, c.style, marks); });
        PutLock(cell, true);
        PaintedImage locked(size, kPaper);
        locked.Paint([&](QPainter& painter) { DrawClassTable(CDrawKit(&painter), *table, layout, c.style, marks); });
        // Unlocking restores the cell, so later cases and tests do not inherit a lock.
        PutLock(cell, false);

        const CellRect r = layout.CellBox(c.row, c.day);
        const QRect inside(r.left + 1, r.top + 1, r.Width() - 1, r.Height() - 1);
        const QPoint corner((r.left + 3 * r.right) / 4, (r.top + r.bottom - 16) / 2);
        const QRect key = DifferenceBounds(unlocked.image, locked.image);
        ASSERT_FALSE(key.isNull());
        EXPECT_TRUE(inside.contains(key)) << "key " << key.left() << "," << key.top() << " " << key.width() << "x"
                                          << key.height();
        EXPECT_GE(key.left(), corner.x());
        // The key may start at most 2 pixels right of the corner.
        EXPECT_LE(key.left(), corner.x() + 2);
        EXPECT_GE(key.top(), corner.y());
        EXPECT_TRUE(locked.HasInk(key, QColor(230, 180, 30))) << "gold";
        EXPECT_GE(key.width(), c.keyWidth);
        if (c.keyWidth == 28) {
            // In a roomy cell the whole key is drawn: 28 by 14 pixels, 2 right of and 8 below the
            // corner.
            EXPECT_EQ(key, QRect(corner + QPoint(2, 8), QSize(28, 14)));
        }
    }
}

TEST_F(ClassTableDrawingTest, ChosenCellIsShadedInsideAOnePixelGap)
{
    // The chosen cell (1, 1) has a Good partner beside it, at (1, 2), which must not be shaded.
    PutLesson(table->Cell(1, 1), "数学");
    SetMark(1, 1, sked::SwapMark::Chosen);
    SetMark(1, 2, sked::SwapMark::Good);
    const int l = Column(1);
    const int r = Column(2);
    const int t = RowTop(1);
    const int b = t + kRh;
    // The shade rule: each cell line keeps a one-pixel white gap inside it, and the shade starts
    // two pixels in.
    const std::vector<Probe> probes = {
        {"left line", {l, t + 3}, kGrey},
        {"gap right of the left line", {l + 1, t + 3}, Qt::white},
        {"shade from two right of the left line", {l + 2, t + 3}, kShade},
        {"top line", {l + 3, t}, kGrey},
        {"gap under the top line", {l + 3, t + 1}, Qt::white},
        {"shade from two under the top line", {l + 3, t + 2}, kShade},
        {"shade to two left of the right line", {r - 2, t + 3}, kShade},
        {"gap left of the right line", {r - 1, t + 3}, Qt::white},
        {"right line", {r, t + 3}, kGrey},
        {"shade to two over the bottom line", {l + 3, b - 2}, kShade},
        {"gap over the bottom line", {l + 3, b - 1}, Qt::white},
        {"bottom line", {l + 3, b}, kGrey},
        {"a partner cell is not shaded", {r + 3, t + 3}, Qt::white},
    };
    const PaintedImage painted = Draw(ClassTableStyle::Adjusting);
    for (const Probe& p : probes)
        EXPECT_EQ(Hex(painted.At(p.at)), Hex(p.colour)) << p.name;
}

struct AdjustingCase {
    const char* name;
    std::string lesson;
    sked::SwapMark mark;
};

TEST_F(ClassTableDrawingTest, AdjustingLessonStartsSixRightAndItsMarkAtSevenTenths)
{
    const std::vector<AdjustingCase> cases = {
        {"chosen cell", "数学", sked::SwapMark::Chosen},
        {"good partner", "语文", sked::SwapMark::Good},
        {"fair partner", "早读", sked::SwapMark::Possible},
    };
    // left = 135 + 6 = 141 and markLeft = (3*141 + 7*207)/10 = 187, seven tenths of the way from
    // the lesson's start to the next line.
    const int left = Column(1) + 6;
    const int markLeft = (3 * left + 7 * Column(2)) / 10;
    for (const AdjustingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 3 is the first afternoon row, under the noon lines, so its top is one pixel lower
        // than an even row pitch.
        PutLesson(table->Cell(3, 1), c.lesson);
        SetMark(3, 1, c.mark);
        const PaintedImage painted = Draw(ClassTableStyle::Adjusting);
        const QRect lesson = painted.InkBounds(Inside(3, 1), Qt::black);
        ASSERT_FALSE(lesson.isNull());
        EXPECT_GE(lesson.left(), left);
        EXPECT_LE(lesson.left(), left + 2);
        EXPECT_LT(lesson.right(), markLeft) << "the mark column is left free";
        const QRect mark = painted.InkBounds(Inside(3, 1), kMarkRed);
        ASSERT_FALSE(mark.isNull());
        EXPECT_GE(mark.left(), markLeft);
        EXPECT_LE(mark.left(), markLeft + 3);
        // The mark must be centred vertically in the cell within 3 pixels.
        EXPECT_NEAR(mark.center().y(), CellBox(3, 1).center().y(), 3);
    }
}

struct CellPartsCase {
    const char* name;
    ClassTableStyle style;
    bool locked;
    sked::SwapMark mark;
};

// Neither the key nor the swap mark covers the lesson: their columns are
// apart, in the layout and in the pixels drawn.
TEST_F(ClassTableDrawingTest, TheKeyAndTheMarkNeverCoverTheLesson)
{
    const std::vector<CellPartsCase> cases = {
        {"normal, locked", ClassTableStyle::Normal, true, sked::SwapMark::None},
        {"normal, unlocked", ClassTableStyle::Normal, false, sked::SwapMark::None},
        {"adjusting, marked", ClassTableStyle::Adjusting, false, sked::SwapMark::Possible},
        {"adjusting, locked with a leftover mark", ClassTableStyle::Adjusting, true, sked::SwapMark::Good},
    };
    // The same gold the key test looks for.
    const QColor gold(230, 180, 30);
    for (const CellPartsCase& c : cases) {
        // Three lengths of lesson; the longest has to be cut to end before the key or mark column.
        for (const std::string lesson : {"数学", "信息技术", "道德与法治综合实践"}) {
            SCOPED_TRACE(std::string(c.name) + " " + lesson);
            ClassCell& cell = table->Cell(1, 1);
            PutLesson(cell, lesson);
            PutLock(cell, c.locked);
            SetMark(1, 1, c.mark);
            const PaintedImage painted = Draw(c.style);
            const CellRect r = layout.CellBox(1, 1);
            // LayOutCell gives the text, key and mark columns that drawing uses. They are checked
            // first as numbers, then against the drawn ink.
            const ClassCellLayout parts = LayOutCell(cell, r, c.style);
            EXPECT_GE(parts.text.left, r.left);
            EXPECT_LE(parts.text.right, r.right);
            // A key column exists exactly when the cell is locked.
            EXPECT_EQ(parts.key.IsEmpty(), !c.locked);
            if (c.locked)
                EXPECT_LE(parts.text.right, parts.key.left);
            if (c.style == ClassTableStyle::Adjusting)
                EXPECT_LE(parts.text.right, parts.mark.left);

            const QRect text = painted.InkBounds(Inside(1, 1), Qt::black);
            ASSERT_FALSE(text.isNull());
            // The drawn text stays strictly left of its column's right edge.
            EXPECT_LT(text.right(), parts.text.right);
            if (c.locked) {
                const QRect key = painted.InkBounds(Inside(1, 1), gold);
                ASSERT_FALSE(key.isNull());
                EXPECT_LT(text.right(), key.left()) << "the lesson ends left of the key";
            }
            const QRect mark = painted.InkBounds(Inside(1, 1), kMarkRed);
            // The mark is compared only when one was drawn, so a locked cell with a leftover mark
            // passes whether or not it shows that mark.
            if (c.mark != sked::SwapMark::None && !mark.isNull())
                EXPECT_LT(text.right(), mark.left()) << "the lesson ends left of the mark";
        }
    }
}

}  // namespace
