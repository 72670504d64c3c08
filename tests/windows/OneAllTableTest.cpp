/*
 * Tests COneAllTable on a school of two grades: its layout under each grade filter, hit testing,
 * hover tips, drawn pixels, and the kept image it paints from. The fixture parents the window to a
 * plain viewport widget and sizes it with LayOutMasterTable and MasterWindowSize. Tests then
 * change the filter with SetGrade and read Layout, HitTest, Tip or grabbed pixels. Expected
 * coordinates follow the geometry the assertions spell out: a 120-pixel class-name column, a
 * 70-pixel header, 70-pixel class rows and 28-pixel period columns. The FakeView's visible area
 * decides which part the window keeps as an image, and where the frozen header and class names
 * cover the body.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "CellWrites.h"
#include "ClassTable.h"
#include "OneAllTable.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "SyntheticSchool.h"
#include "ViewArea.h"

namespace {

// The view as the window sees it: whatever area the test says is visible.
class FakeView : public IViewArea {
public:
    [[nodiscard]] QRect VisibleArea() const override { return visible; }
    [[nodiscard]] QRect ClientRectOnScreen() const override { return visible; }
    // The visible area starts larger than the whole two-grade drawing, so nothing is scrolled or
    // frozen until a test narrows it.
    QRect visible{0, 0, 4000, 4000};
};

// Two grades of 2 and 3 classes; rows 早, 1-7, 晚 (9 columns a day) on five
// days, noon after the fifth row.
SchoolText TwoGrades()
{
    // Nine rows on five days make 45 period columns, so tableWidth is 28 * 45 = 1260. The five
    // classes at 70 pixels each end the table at 70 + 350 = 420.
    SchoolText text;
    text.grades = {{"七年级", 2}, {"八年级", 3}};
    text.hours =
        "年级|说明|起|止|语文|数学|英语\n"
        "七年级| |1|2|6|5|4\n"
        "八年级| |1|3|6|5|4\n";
    text.assignment =
        "年级|班级|语文|数学|英语\n"
        "七年级|1|张老师|王老师|李老师\n"
        "七年级|2|张老师|王老师|李老师\n"
        "八年级|1|赵老师|刘老师|陈老师\n"
        "八年级|2|赵老师|刘老师|陈老师\n"
        "八年级|3|赵老师|刘老师|陈老师\n";
    return text;
}

// The school has grades 0 and 1, and this filter value shows every grade.
constexpr int kAllGrades = 2;
// A day spans nine 28-pixel columns, 252 pixels. The noon line falls after the fifth column of day
// 0, at 120 + 140 = 260.
constexpr int kDaySpan = 9 * 28;
constexpr int kNoonX = 120 + 5 * 28;

QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

QImage Pixels(QWidget& widget, const QRect& area = QRect())
{
    // The capture is the whole widget or only the given area, converted to RGB32 so that pixels
    // compare as plain QRgb values.
    return widget.grab(area.isNull() ? widget.rect() : area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Some pixel of the box, lines excluded, is dark: text was drawn there.
bool HasInk(const QImage& image, const QRect& box)
{
    // Only the interior is scanned, one pixel in from every side, so grid lines on the box's edges
    // do not count as text. Grey below 160 counts as ink.
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 1; x < box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
    return false;
}

class OneAllTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(TwoGrades());
        // 数学 goes to 七年级(2), period 3, day 2, and 英语 to 八年级(3), period 8, day 4. Sized for every
        // grade at 800, the window is 1460 x 620.
        PutLesson(SchoolOf(*doc).ClassTable(0, 1)->Cell(3, 2), "数学");
        PutLesson(SchoolOf(*doc).ClassTable(1, 2)->Cell(8, 4), "英语");
        window = std::make_unique<COneAllTable>(doc->School(), view, &viewport);
        window->resize(MasterWindowSize(LayOutMasterTable(doc->School(), kAllGrades), 800));
    }

    [[nodiscard]] ClassCell* CellOf(int grade, int classIndex, int period, int day) const
    {
        return &SchoolOf(*doc).ClassTable(grade, classIndex)->Cell(period, day);
    }

    QWidget viewport;
    FakeView view;
    std::unique_ptr<CSkedDoc> doc;
    std::unique_ptr<COneAllTable> window;
};

struct FilterCase {
    int grade;
    std::vector<std::array<int, 3>> rows;  // grade, class, top
    int bottom;
};

// Rows start at y 70, below the header, and go down 70 per shown class. Every grade lists grade 0
// before grade 1, and a filter past the grades, here 7, behaves the same way. rowTop must agree
// with each listed row. After the filter changes to grade 1, classes of grade 0 read kNotShown.
TEST_F(OneAllTableTest, GradeFilterListsTheShownClassesInOrder)
{
    EXPECT_EQ(window->Grade(), 0);
    const std::vector<FilterCase> cases = {
        {0, {{0, 0, 70}, {0, 1, 140}}, 210},
        {1, {{1, 0, 70}, {1, 1, 140}, {1, 2, 210}}, 280},
        {kAllGrades, {{0, 0, 70}, {0, 1, 140}, {1, 0, 210}, {1, 1, 280}, {1, 2, 350}}, 420},
        {7, {{0, 0, 70}, {0, 1, 140}, {1, 0, 210}, {1, 1, 280}, {1, 2, 350}}, 420},
    };
    for (const FilterCase& c : cases) {
        window->SetGrade(c.grade);
        const MasterTableLayout& layout = window->Layout();
        std::vector<std::array<int, 3>> rows;
        for (const MasterTableLayout::Row& row : layout.rows) {
            rows.push_back({row.grade, row.classIndex, row.top});
            EXPECT_EQ(layout.rowTop[static_cast<size_t>(row.grade)][static_cast<size_t>(row.classIndex)], row.top);
        }
        EXPECT_EQ(window->Grade(), c.grade);
        EXPECT_EQ(rows, c.rows) << "grade " << c.grade;
        EXPECT_EQ(layout.bottom, c.bottom) << "grade " << c.grade;
    }
    window->SetGrade(1);
    EXPECT_EQ(window->Layout().rowTop[0][0], MasterTableLayout::kNotShown);
}

// Period p of day d starts at 120 + d * 252 + p * 28. For every grade, the window size adds 200 to
// each side of the 1260 x 420 table when given 800. Given 1500, the width becomes 1515 and the
// height stays 620. The scroll size adds 200 and 120. With one grade only its three classes count,
// so the height drops to 280 plus the same margins.
TEST_F(OneAllTableTest, ColumnsFollowDaysAndPeriods)
{
    const MasterTableLayout& layout = window->Layout();
    EXPECT_EQ(layout.tableWidth, 28 * 5 * 9);
    EXPECT_EQ(layout.columnLeft[0][0], 120);
    EXPECT_EQ(layout.columnLeft[0][5], kNoonX);
    EXPECT_EQ(layout.columnLeft[3][2], 120 + 3 * kDaySpan + 2 * 28);
    const MasterTableLayout everyGrade = LayOutMasterTable(doc->School(), kAllGrades);
    EXPECT_EQ(MasterWindowSize(everyGrade, 800), QSize(1260 + 200, 420 + 200));
    EXPECT_EQ(MasterWindowSize(everyGrade, 1500), QSize(1515, 620));
    EXPECT_EQ(MasterScrollSize(everyGrade), QSize(1260 + 200, 420 + 120));
    // One grade: its own classes only, no blank page of the others.
    const MasterTableLayout secondGrade = LayOutMasterTable(doc->School(), 1);
    EXPECT_EQ(MasterWindowSize(secondGrade, 800), QSize(1260 + 200, 280 + 200));
    EXPECT_EQ(MasterScrollSize(secondGrade), QSize(1260 + 200, 280 + 120));
}

struct HitCase {
    int grade;
    QPoint point;
    std::optional<std::array<int, 4>> cell;  // grade, class, period, day
};

// Lines take the boundary pixels themselves: period 0 spans 120 to 148, so 147 hits period 0, 148
// misses, and 149 hits period 1. Rows work the same way at 70, 140 and 420. The bottom-right cell,
// at (1379, 419), is 八年级(3), period 8, day 4. With filter 1 the first row becomes 八年级(1), and with
// filter 0 nothing lies below y 210.
TEST_F(OneAllTableTest, HitTestFindsOnlyPointsStrictlyInsideACell)
{
    const int day1 = 120 + kDaySpan;
    const std::vector<HitCase> cases = {
        {kAllGrades, {121, 71}, std::array{0, 0, 0, 0}},
        {kAllGrades, {147, 139}, std::array{0, 0, 0, 0}},
        {kAllGrades, {149, 100}, std::array{0, 0, 1, 0}},
        {kAllGrades, {121, 141}, std::array{0, 1, 0, 0}},
        {kAllGrades, {day1 + 3 * 28 + 10, 300}, std::array{1, 1, 3, 1}},
        {kAllGrades, {120 + 5 * kDaySpan - 1, 419}, std::array{1, 2, 8, 4}},
        {1, {121, 71}, std::array{1, 0, 0, 0}},
        {kAllGrades, {120, 100}, std::nullopt},      // the first column line
        {kAllGrades, {148, 100}, std::nullopt},      // between two periods
        {kAllGrades, {day1, 100}, std::nullopt},     // a day line
        {kAllGrades, {121, 70}, std::nullopt},       // a row line
        {kAllGrades, {121, 140}, std::nullopt},
        {kAllGrades, {121, 420}, std::nullopt},      // the bottom line
        {0, {121, 211}, std::nullopt},               // below the grade's last class
        {kAllGrades, {1380, 100}, std::nullopt},     // the right edge
        {kAllGrades, {200, 50}, std::nullopt},       // header
        {kAllGrades, {60, 100}, std::nullopt},       // class names
    };
    for (const HitCase& c : cases) {
        window->SetGrade(c.grade);
        ClassCell* expected = c.cell ? CellOf((*c.cell)[0], (*c.cell)[1], (*c.cell)[2], (*c.cell)[3]) : nullptr;
        EXPECT_EQ(window->HitTest(c.point), expected) << "(" << c.point.x() << ", " << c.point.y() << ")";
    }
}

// Inside the 数学 cell from SetUp, the tip is one line of class, lesson and teacher, placed at the
// mouse point. Moving 70 down reaches 八年级(1), which is empty, and the tip clears. It also clears
// over the class-name column.
TEST_F(OneAllTableTest, HoveringALessonTipsItsClassLessonAndTeacher)
{
    window->SetGrade(kAllGrades);
    viewport.show();
    EXPECT_TRUE(window->hasMouseTracking());
    const QPoint math(120 + 2 * kDaySpan + 3 * 28 + 14, 140 + 35);
    QTest::mouseMove(window.get(), math);
    EXPECT_EQ(window->Tip().lines, std::vector<std::string>{"七年级(2)班 数学 王老师"});
    EXPECT_FALSE(window->Tip().multiLine);
    EXPECT_EQ(window->Tip().position, math);

    QTest::mouseMove(window.get(), math + QPoint(0, 70));  // 八年级(1), empty
    EXPECT_TRUE(window->Tip().IsEmpty());

    QTest::mouseMove(window.get(), QPoint(120 + 4 * kDaySpan + 8 * 28 + 5, 350 + 5));
    EXPECT_EQ(window->Tip().lines, std::vector<std::string>{"八年级(3)班 英语 陈老师"});
    QTest::mouseMove(window.get(), QPoint(60, 360));  // off the lessons
    EXPECT_TRUE(window->Tip().IsEmpty());
}

// Pixels of the tip's green fill in the area.
int TipPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == qRgb(94, 201, 102) ? 1 : 0;
    return count;
}

// The row and slot that hold 七年级(2) under every grade hold 八年级(2) under grade 1. Changing the
// filter must clear the tip and erase its green pixels. A new mouse move then tips the other
// grade's lesson, and hiding the window clears the tip again.
TEST_F(OneAllTableTest, ATipOfOneGradeGoesWhenAnotherGradeFillsTheRows)
{
    PutLesson(SchoolOf(*doc).ClassTable(1, 1)->Cell(3, 2), "数学");  // the row and slot 七年级(2) has under 全校
    window->SetGrade(kAllGrades);
    viewport.show();
    const QPoint math(120 + 2 * kDaySpan + 3 * 28 + 14, 140 + 35);
    QTest::mouseMove(window.get(), math);
    ASSERT_EQ(window->Tip().lines, std::vector<std::string>{"七年级(2)班 数学 王老师"});
    const QRect around(math, QSize(300, 60));
    ASSERT_GT(TipPixels(Pixels(*window), around), 0);

    window->SetGrade(1);
    EXPECT_TRUE(window->Tip().IsEmpty());
    EXPECT_EQ(TipPixels(Pixels(*window), around), 0);
    QTest::mouseMove(window.get(), math + QPoint(1, 0));
    EXPECT_EQ(window->Tip().lines, std::vector<std::string>{"八年级(2)班 数学 刘老师"});

    window->hide();
    EXPECT_TRUE(window->Tip().IsEmpty());
}

struct PixelCase {
    int grade;
    QPoint point;
    QRgb colour;
};

TEST_F(OneAllTableTest, LinesLandWhereTheGeometrySays)
{
    const QRgb red = Rgb(255, 0, 0);
    const QRgb green = Rgb(0, 180, 0);
    const QRgb grey = Rgb(180, 180, 180);
    const QRgb white = Rgb(255, 255, 255);
    const int day1 = 120 + kDaySpan;
    // Day lines are red and two pixels wide, and run up through the header. The noon line is green
    // and two pixels wide, while period and row lines are grey and one pixel wide. The red stops
    // at y 419, the grey bottom line is at 420, and white lies below it. With only grade 0 the
    // table ends at 210, so the bottom line moves up to there.
    const std::vector<PixelCase> cases = {
        {kAllGrades, {day1, 100}, red},        {kAllGrades, {day1 + 1, 100}, red},
        {kAllGrades, {day1 + 2, 100}, white},  {kAllGrades, {day1, 5}, red},
        {kAllGrades, {kNoonX, 100}, green},    {kAllGrades, {kNoonX + 1, 100}, green},
        {kAllGrades, {148, 100}, grey},        {kAllGrades, {149, 100}, white},
        {kAllGrades, {500, 42}, grey},         {kAllGrades, {500, 140}, grey},
        {kAllGrades, {day1, 419}, red},        {kAllGrades, {day1, 420}, grey},
        {kAllGrades, {day1, 421}, white},      {kAllGrades, {1400, 300}, white},
        {0, {day1, 209}, red},                 {0, {day1, 210}, grey},
        {0, {day1, 215}, white},               {0, {500, 300}, white},
    };
    for (const PixelCase& c : cases) {
        window->SetGrade(c.grade);
        const QImage image = Pixels(*window);
        EXPECT_EQ(image.pixel(c.point), c.colour) << "(" << c.point.x() << ", " << c.point.y() << ")";
    }
}

TEST_F(OneAllTableTest, TextsLandInTheirCells)
{
    window->SetGrade(kAllGrades);
    const QImage image = Pixels(*window);
    // The 数学 cell must have ink and its neighbours to the right and below must not. The class name
    // lies in the 120-wide name column, the weekday in its day's span of the top 42 pixels, and 早
    // in the 28 x 28 box under it.
    const int mathLeft = 120 + 2 * kDaySpan + 3 * 28;
    EXPECT_TRUE(HasInk(image, {mathLeft, 140, 28, 70}));         // 数学
    EXPECT_FALSE(HasInk(image, {mathLeft + 28, 140, 28, 70}));   // empty
    EXPECT_FALSE(HasInk(image, {mathLeft, 210, 28, 70}));        // empty
    EXPECT_TRUE(HasInk(image, {0, 70, 120, 70}));                // 七年级(1)
    EXPECT_TRUE(HasInk(image, {120, 0, kDaySpan, 42}));          // 星期一
    EXPECT_TRUE(HasInk(image, {120, 42, 28, 28}));               // 早
}

// Where a scrolled window shows which part of the whole drawing: the body
// where it lies, the frozen header from the table's top, the frozen class
// names from its left, and the corner from the table's corner.
struct ShownPart {
    const char* name;
    QRect inView;   // relative to the visible area
    QPoint source;  // where that part lies in the whole drawing
};

std::vector<ShownPart> PartsOf(const QRect& visible)
{
    // The frozen header is 71 pixels high: the 70-pixel header plus its bottom line. Header pixels
    // come from the drawing's top at the scrolled x, name pixels from its left at the scrolled y,
    // and the corner from the origin. Body pixels come from the same place as in the unscrolled
    // drawing.
    const int left = MasterTableLayout::FrozenLeft();
    const int top = 70 + 1;
    const int w = visible.width();
    const int h = visible.height();
    return {{"corner", {0, 0, left, top}, {0, 0}},
            {"header", {left, 0, w - left, top}, {visible.x() + left, 0}},
            {"names", {0, top, left, h - top}, {0, visible.y() + top}},
            {"body", {left, top, w - left, h - top}, visible.topLeft() + QPoint(left, top)}};
}

TEST_F(OneAllTableTest, KeptImageScrolledPiecewiseMatchesTheWholeDrawingUnderFrozenPanes)
{
    // Every cell is filled so that text crosses the edges of each piece. The whole table is drawn
    // once in the first window. A second window, with its own view, then draws only the visible
    // areas. For each area the second window must keep exactly that area and match the whole
    // drawing part by part under the frozen panes.
    const std::array<std::string, 3> subjects = {"语文", "数学", "英语"};
    for (const MasterTableLayout::Row& row : LayOutMasterTable(doc->School(), kAllGrades).rows)
        for (int period = 0; period < SchoolOf(*doc).PeriodCount(); ++period)
            for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day)
                PutLesson(*CellOf(row.grade, row.classIndex, period, day), subjects[(period + day) % 3]);
    window->SetGrade(kAllGrades);
    const QImage whole = Pixels(*window);
    FakeView smallView;
    COneAllTable scrolled(doc->School(), smallView, &viewport);
    scrolled.resize(window->size());
    scrolled.SetGrade(kAllGrades);
    // Edges cut through texts and lines, so every strip drawn on its own shows.
    for (const QRect& visible : {QRect(100, 20, 400, 200), QRect(137, 65, 400, 200), QRect(250, 100, 400, 200),
                                 QRect(60, 10, 300, 150)}) {
        smallView.visible = visible;
        const QImage piece = Pixels(scrolled, visible);
        EXPECT_EQ(scrolled.CachedArea(), visible);
        for (const ShownPart& part : PartsOf(visible))
            EXPECT_EQ(piece.copy(part.inView), whole.copy(QRect(part.source, part.inView.size())))
                << part.name << ", visible at " << visible.x() << ", " << visible.y();
    }
}

TEST_F(OneAllTableTest, NoPointUnderAFrozenPaneIsALesson)
{
    window->SetGrade(kAllGrades);
    const int day1 = 120 + kDaySpan;
    // Scrolled 50 down, the frozen header covers drawing y up to 50 + 71 = 121, which hides y 105.
    // Scrolled 30 down, it reaches only 101, so y 105 is a lesson again. In the same way, the
    // class names and the corner hide the cells under them once the view scrolls sideways.
    const QPoint cellUnderHeader(day1 + 14, 105);    // 七年级(1), 星期二, 早
    const QPoint cellUnderNames(day1 + 14, 245);     // 八年级(1), 星期二, 早
    const QPoint cellInSight(day1 + 100, 315);       // 八年级(2)
    const struct {
        QPoint scrolled;
        QPoint point;
        bool lesson;
    } cases[] = {
        {{0, 0}, {121, 71}, true},                    // not scrolled: no pane
        {{0, 50}, cellUnderHeader, false},            // under the header
        {{0, 30}, cellUnderHeader, true},             // just below it
        {{day1 - 100, 0}, cellUnderNames, false},     // under the class names
        {{day1 - 100, 0}, cellInSight, true},
        {{day1 - 100, 200}, cellInSight + QPoint(0, 70), true},
        {{day1 - 100, 200}, {day1 - 90, 205}, false},  // the corner
    };
    for (const auto& c : cases) {
        view.visible = QRect(c.scrolled, QSize(600, 300));
        EXPECT_EQ(window->HitTest(c.point) != nullptr, c.lesson)
            << "(" << c.point.x() << ", " << c.point.y() << ") scrolled to " << c.scrolled.x() << ", "
            << c.scrolled.y();
    }
}

TEST_F(OneAllTableTest, RedrawImageTakesInLessonChangesAndReleaseDropsTheImage)
{
    // Painting uses the kept image, so a lesson written after the image was drawn stays invisible
    // until RedrawImage. ReleaseImages frees the image, and a later RedrawImage leaves the byte
    // count at 0.
    window->SetGrade(kAllGrades);
    view.visible = QRect(0, 0, 600, 300);
    const QRect cell(120 + 28, 70, 28, 70);  // 七年级(1), 星期一, period 1
    EXPECT_FALSE(HasInk(Pixels(*window, view.visible), cell));
    PutLesson(SchoolOf(*doc).ClassTable(0, 0)->Cell(1, 0), "语文");
    EXPECT_FALSE(HasInk(Pixels(*window, view.visible), cell)) << "the kept image is redrawn only when asked";
    window->RedrawImage();
    EXPECT_TRUE(HasInk(Pixels(*window, view.visible), cell));

    window->ReleaseImages();
    EXPECT_EQ(window->CachedImageBytes(), 0);
    window->RedrawImage();
    EXPECT_EQ(window->CachedImageBytes(), 0);
}

TEST(OneAllTableBigSchoolTest, KeepsOnlyTheVisibleAreaOfTheLargestSchool)
{
    // Under every grade the largest synthetic school has 600 classes, making the window 70 * 601 +
    // 200 pixels tall. The last class must hit-test before anything is drawn. For each visible
    // area the window must keep only that area clipped to itself, at most 1280 x 800 at 4 bytes a
    // pixel, and still draw a red day line where it belongs. Here a day is 280 pixels wide.
    const std::unique_ptr<CSkedDoc> doc = BuildSyntheticSchool();
    QWidget viewport;
    FakeView view;
    COneAllTable window(doc->School(), view, &viewport);
    window.SetGrade(CSchool::kMaxGrades);
    window.resize(window.WindowSize(1280));
    ASSERT_EQ(window.height(), 70 * 601 + 200);

    // Hit-testable before anything is drawn, down to the last class.
    EXPECT_EQ(window.HitTest({121, 70 * 600 + 1}), &SchoolOf(*doc).ClassTable(11, 49)->Cell(0, 0));

    const QRgb red = qRgb(255, 0, 0);
    const std::vector<std::pair<QRect, int>> views = {  // visible area, a day line in it
        {{0, 20000, 1280, 800}, 120 + 2 * 280},
        {{900, 41500, 1280, 800}, 120 + 4 * 280},
    };
    for (const auto& [visible, dayLine] : views) {
        view.visible = visible;
        const QImage shown = Pixels(window, visible.intersected(window.rect()));
        EXPECT_EQ(window.CachedArea(), visible.intersected(window.rect()));
        EXPECT_LE(window.CachedImageBytes(), qsizetype{1280} * 800 * 4);
        EXPECT_EQ(shown.pixel(dayLine - visible.x(), 100), red);
    }
}

}  // namespace
