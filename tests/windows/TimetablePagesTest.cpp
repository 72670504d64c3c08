/*
 * Prints the timetable pages of small schools onto RecordingDevice pages of 4960 x 7015 device
 * pixels at 600 dpi. It reads the recorded lines and text runs back to check page counts, which
 * table lands where, grid geometry, text heights and colours, pen widths and shrinking. One test
 * paints real pixels instead, because a grid line must be seen whole under the texts. Whole-school
 * pages are read page by page through ReadMasterPages. The last test checks that a PrintChoice
 * keeps only the grade, class or teacher it names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ClassTable.h"
#include "MasterPageLayout.h"
#include "PageFrame.h"
#include "PaintedImage.h"
#include "PrintLayout.h"
#include "PrintedNotes.h"
#include "PrintedTimetable.h"
#include "RecordingDevice.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"
#include "SyntheticSchool.h"
#include "TimetablePages.h"

namespace {

using sked::ViewMode;

constexpr int kW = 4960;
constexpr int kH = 7015;
// Margin and table row height in device pixels; a class table is 4960 - 2 * 413 = 4134 wide.
constexpr int kM = 413;
constexpr int kR = 177;
// Top of the lower of two tables; the upper one ends at 413 + 10 * 177 = 2183, so kH / 2 = 3507
// separates them.
constexpr int kLowerTop = 3920;
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

// Five classes, rows 早 1 2 3 | 4 5 6 (a = 4, b = 3) on five days; 张伟
// teaches 语文 in 七年级(1) and (2).
SchoolText FiveClasses()
{
    SchoolText text;
    text.grades = {{"七年级", 3}, {"八年级", 2}};
    text.morning = 4;
    text.early = 1;
    text.afternoon = 3;
    text.evening = 0;
    text.days = 5;
    text.hours = R"(年级|班数|起|止|语文|数学
                    七年级|3|1|3|12|5
                    八年级|2|1|2|5|5)";
    text.assignment = R"(年级|班级|语文|数学
                         七年级|1|张伟|王芳
                         七年级|2|张伟|李强
                         七年级|3|赵敏|李强
                         八年级|1|陈静|王芳
                         八年级|2|陈静|刘洋)";
    return text;
}

class TimetablePagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(FiveClasses());
        SchoolOf(*doc).ClearAllLessons();
    }

    // Draws one page onto a fresh recording device of the given size and returns what it recorded;
    // swapping width and height gives a landscape page.
    [[nodiscard]] PageRecording Record(ViewMode mode, int page, bool preview, int width = kW, int height = kH) const
    {
        RecordingDevice device(width, height);
        const CTimetablePages pages(doc->School(), mode, SchoolOf(*doc).gradeCount);
        QPainter painter(&device);
        pages.DrawPage(painter, page, QSize(width, height), preview);
        return device.recording;
    }

    std::unique_ptr<CSkedDoc> doc;
};

TEST_F(TimetablePagesTest, PageCounts)
{
    // A default document has no classes or teachers, so every mode prints zero pages.
    CSkedDoc empty;
    const QSize page(kW, kH);
    struct Case {
        const char* name;
        const CSchool& school;
        ViewMode mode;
        int pages;
    };
    // Two class or two teacher tables a page: five classes and six teachers both need three pages,
    // and the whole-school table takes one page per grade.
    const Case cases[] = {
        {"five classes", doc->School(), ViewMode::Class, 3},
        {"six teachers", doc->School(), ViewMode::TeacherPersonal, 3},
        {"no classes", empty.School(), ViewMode::Class, 0},
        {"no teachers", empty.School(), ViewMode::TeacherPersonal, 0},
        {"no class in the whole-school table", empty.School(), ViewMode::WholeSchool, 0},
        {"two grades, a page each", doc->School(), ViewMode::WholeSchool, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTimetablePages(c.school, c.mode, c.school.gradeCount).PageCount(page), c.pages) << c.name;
    ASSERT_EQ(SchoolOf(*doc).teacherTables.size(), 6u);
}

TEST_F(TimetablePagesTest, ClassesPrintGradeByGradeTwoAPage)
{
    const CTimetablePages pages(doc->School(), ViewMode::Class, 0);
    // Grade 0's three classes come first, so index 3 is grade 1's first class.
    ASSERT_EQ(pages.PrintList().size(), 5u);
    EXPECT_EQ(pages.PrintList()[3], SchoolOf(*doc).ClassTable(1, 0));
    // Page 2 pairs grade 0's third class above with grade 1's first below, so a new grade doesn't
    // start a new page.
    const PageRecording second = Record(ViewMode::Class, 2, false);
    EXPECT_EQ(second.TextIn(QRectF(kM, kM, 4134, kR)), SchoolOf(*doc).ClassTable(0, 2)->title);
    EXPECT_EQ(second.TextIn(QRectF(kM, kLowerTop, 4134, kR)), SchoolOf(*doc).ClassTable(1, 0)->title);
    // The last page holds the fifth class above and nothing below but the
    // foot of the page's frame.
    const PageRecording last = Record(ViewMode::Class, 3, false);
    EXPECT_EQ(last.TextIn(QRectF(kM, kM, 4134, kR)), SchoolOf(*doc).ClassTable(1, 1)->title);
    EXPECT_FALSE(last.texts.empty());
    // Top of the foot band: every text on the last page lies either in the upper half or in that
    // band, and every line lies in the upper half.
    const int foot = kH - CPageFrame(QSize(kW, kH)).BandHeight();
    for (const auto& text : last.texts)
        EXPECT_TRUE(text.baseline.y() < kH / 2 || text.baseline.y() > foot) << text.text;
    // The foot names page 3 of 3.
    EXPECT_EQ(last.TextIn(QRectF(0, foot, kW, kH - foot)).find("第3页 共3页") != std::string::npos, true);
    for (const auto& line : last.lines)
        EXPECT_LT(std::max(line.line.y1(), line.line.y2()), kH / 2);
}

TEST_F(TimetablePagesTest, ClassTableGeometryOnTheExamplePage)
{
    const PageRecording page = Record(ViewMode::Class, 1, false);
    std::set<int> upperRows;
    std::set<int> lowerRows;
    for (const auto& l : page.lines) {
        // Only horizontal lines here; the vertical ones are checked further down.
        if (l.line.y1() != l.line.y2())
            continue;
        EXPECT_EQ(l.line.x1(), kM);
        EXPECT_EQ(l.line.x2(), kM + 4134 - 1);  // the end point is left out
        (l.line.y1() < kH / 2 ? upperRows : lowerRows).insert(static_cast<int>(l.line.y1()));
    }
    // Lines at kM + 177k for k = 1..10 and none at kM itself: title, weekday and early rows,
    // periods 1 to 3, the noon gap from kM + 6r to kM + 7r, then periods 4 to 6.
    std::set<int> expected;
    for (int k = 1; k <= 10; ++k)
        expected.insert(kM + k * kR);
    EXPECT_EQ(upperRows, expected);
    EXPECT_EQ(*upperRows.rbegin(), kM + 10 * kR);  // the bottom line: y0 + 10r
    EXPECT_EQ(*lowerRows.begin(), kLowerTop + kR);
    EXPECT_EQ(*lowerRows.rbegin(), kLowerTop + 10 * kR);
    // The period-label column's right edge and the day lines stop at the
    // noon gap; the outer lines run through it.
    const int noonTop = kM + 6 * kR;
    const int noonBottom = kM + 7 * kR;
    int crossing = 0;
    for (const auto& l : page.lines)
        if (l.line.x1() == l.line.x2() && l.line.y1() < kH / 2 && std::min(l.line.y1(), l.line.y2()) < noonBottom &&
            std::max(l.line.y1(), l.line.y2()) > noonTop) {
            ++crossing;
            // Only the outer left line at kM and the right line at 413 + 177 + 5 * 791 = 4545 may
            // cross the noon gap.
            EXPECT_TRUE(l.line.x1() == kM || l.line.x1() == kM + kR + 5 * 791) << l.line.x1();
        }
    EXPECT_EQ(crossing, 2);
}

TEST_F(TimetablePagesTest, TextHeightsOfTheExamplePage)
{
    Place(*doc, 0, 0, 1, 0, "语文");
    const PageRecording page = Record(ViewMode::Class, 1, false);
    const int cellLeft = kM + kR;
    const int rowTop = kM + 3 * kR;  // period row 1 (label "1")
    struct Case {
        const char* name;
        QRectF box;
        std::string text;
        int height;
    };
    // The lesson takes the left half of the 791-wide day column at 132 pixels, and the bracketed
    // teacher the right half at 88.
    const Case cases[] = {
        {"title", QRectF(kM, kM, 4134, kR), "七年级(1)班课程表", 154},
        {"weekday", QRectF(cellLeft, kM + kR, 791, kR), "星期一", 106},
        {"period label", QRectF(kM, rowTop, kR, kR), "1", 88},
        {"lesson", QRectF(cellLeft, rowTop, 791 / 2, kR), "语文", 132},
        {"teacher", QRectF(cellLeft + 791 / 2, rowTop, 791 / 2, kR), "[张伟]", 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page.TextIn(c.box), c.text);
        // Every run starting in the box must have that height and be black.
        for (const auto& t : page.texts)
            if (c.box.contains(t.baseline)) {
                EXPECT_EQ(t.pixelHeight, c.height);
                EXPECT_EQ(t.colour, kBlack);
            }
    }
}

// An empty cell prints blank, not the brackets of "[%s]" alone.
TEST_F(TimetablePagesTest, EmptyCellPrintsBlank)
{
    Place(*doc, 0, 0, 1, 0, "语文");
    const PageRecording page = Record(ViewMode::Class, 1, false);
    const int left = kM + kR + 791;  // 星期二, empty
    const int top = kM + 3 * kR;
    // An empty cell gives no run at all, so the joined text is empty.
    EXPECT_EQ(page.TextIn(QRectF(left, top, 791, kR)), "");
    // The filled cell beside it: the lesson ends left of the centre.
    const int filledCentre = kM + kR + 791 / 2;
    const auto lesson =
        std::find_if(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.text == "语文"; });
    ASSERT_NE(lesson, page.texts.end());
    // The lesson's start lies more than 4 pixels left of the filled cell's centre at 413 + 177 +
    // 395 = 985.
    EXPECT_LT(lesson->baseline.x(), filledCentre - 4);
}

TEST_F(TimetablePagesTest, ALongLessonShrinksIntoItsHalfOfTheCell)
{
    Place(*doc, 0, 0, 1, 0, "道德与法治");
    const PageRecording page = Record(ViewMode::Class, 1, false);
    const int cellLeft = kM + kR;
    const auto lesson =
        std::find_if(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.text == "道德与法治"; });
    ASSERT_NE(lesson, page.texts.end());
    // Smaller than the 132 of a short lesson, yet starting in the cell's left half.
    EXPECT_LT(lesson->pixelHeight, 132);
    EXPECT_GE(lesson->baseline.x(), cellLeft) << "the first characters stay in the cell";
    EXPECT_LT(lesson->baseline.x(), cellLeft + 791 / 2);
    // Not below 7 pt, and centred in its row: the middle of its characters
    // (about 0.4 of the height above the baseline) near the row's middle.
    EXPECT_GE(lesson->pixelHeight, 59);
    const double rowMiddle = kM + 3 * kR + kR / 2.0;
    // The allowed drift is kR / 8, about 22 pixels, around y = 413 + 531 + 88.5 = 1032.5.
    EXPECT_NEAR(lesson->baseline.y() - 0.4 * lesson->pixelHeight, rowMiddle, kR / 8.0);
}

TEST_F(TimetablePagesTest, TeacherTitleCountsLessonsAndCellsAreBlue)
{
    CTeacherTable* zhang = SchoolOf(*doc).FindTeacherTable("张伟");
    ASSERT_NE(zhang, nullptr);
    int placed = 0;
    // Fills rows 1 and 2 on all five days, then days 0 and 1 of row 3, stopping at 12.
    for (int row = 1; row < 7 && placed < 12; ++row)
        for (int day = 0; day < 5 && placed < 12; ++day, ++placed)
            Place(*doc, 0, 0, row, day, "语文");
    EXPECT_EQ(PrintedTeacherTitle(*zhang), "张伟 教师任课情况表 [共12节课]");
    int index = 0;
    // 张伟's position among the teacher tables; with two teachers a page, he is on page index / 2 +
    // 1 in slot index % 2.
    while (SchoolOf(*doc).teacherTables[static_cast<size_t>(index)].get() != zhang)
        ++index;
    const PageRecording page = Record(ViewMode::TeacherPersonal, index / 2 + 1, false);
    // Rebuilt here to find the slot's block and table tops on the drawn page.
    const CPrintLayout layout(kW, kH, 4, 3, 5, TeacherPageExtras());
    const int top = layout.TableTop(index % 2);
    // The title at the slot's top, the load by kind under it.
    EXPECT_EQ(page.TextIn(QRectF(kM, layout.BlockTop(index % 2), 4134, kR)), "张伟 教师任课情况表 [共12节课]");
    // The lower half of the row at TableTop, from top + 89 for 88 pixels, holds the load by kind.
    EXPECT_EQ(page.TextIn(QRectF(kM, top + kR - kR / 2, 4134, kR / 2)), "正课 12");
    const QRectF cell(kM + kR, top + 3 * kR, 791, kR);  // period 1, 星期一
    // The cell text names the grade in full; the printed cell shortens it.
    EXPECT_EQ(zhang->CellText(1, 0), "七年级1语文");
    EXPECT_EQ(page.TextIn(cell), "七(1)语文");
    for (const auto& t : page.texts)
        if (cell.contains(t.baseline)) {
            EXPECT_EQ(t.colour, kBlue);
            // Teacher cells print blue at 106 pixels, unlike the black lessons of a class table.
            EXPECT_EQ(t.pixelHeight, 106);
        }
}

TEST(PrintedNamesTest, ShortClassNamesAndTeacherNames)
{
    const struct {
        std::string grade, classes, shortName;
    } classes[] = {{"七年级", "1", "七(1)"}, {"七年级", "1.3", "七(1、3)"}, {"高一", "12", "高一(12)"}, {"年级", "2", "年级(2)"}};
    for (const auto& c : classes)
        EXPECT_EQ(ShortClassName(c.grade, c.classes), c.shortName);
    EXPECT_EQ(PrintedTeacherName("张伟"), "[张伟]");
    // 专门人 prints bare, without brackets, and an empty name stays empty.
    EXPECT_EQ(PrintedTeacherName("专门人"), "专门人");
    EXPECT_EQ(PrintedTeacherName(""), "");
}

TEST_F(TimetablePagesTest, GridPenIsOnePixelInPreviewAndFiveOnPaper)
{
    for (const bool preview : {true, false}) {
        const PageRecording page = Record(ViewMode::Class, 1, preview);
        ASSERT_FALSE(page.lines.empty());
        for (const auto& l : page.lines) {
            // The device records pen width times the x scale, so the preview pen shows as 1 and
            // the paper pen as 5 device pixels.
            EXPECT_EQ(l.width, preview ? 1 : 5);
            EXPECT_EQ(l.colour, kBlack);
        }
    }
}

// Texts leave the grid as it is: a line under the largest texts stays whole.
TEST_F(TimetablePagesTest, GridLinesStayWholeUnderTheTexts)
{
    for (int day = 0; day < 5; ++day)
        Place(*doc, 0, 0, 1, day, "语文");
    // Same page size and rows as the drawn page, used only to find where it put the row of 语文.
    const CPrintLayout layout(992, 1403, 4, 3, 5);
    PaintedImage page(QSize(992, 1403), Qt::white);
    const CTimetablePages pages(doc->School(), ViewMode::Class, 0);
    page.Paint([&](QPainter& painter) { pages.DrawPage(painter, 1, QSize(992, 1403), false); });
    const int top = layout.TableTop(0);
    // The line under period row 1, where 语文 fills all five days.
    const int y = layout.PeriodRowTop(top, 1) + layout.RowHeight();  // under the row of 语文
    // Confirms the lessons were drawn, so the line check below isn't passed by an empty row.
    ASSERT_TRUE(page.HasInk(
        QRect(layout.ColumnLeft(0), layout.PeriodRowTop(top, 1), layout.ColumnWidth(), layout.RowHeight()), kBlack));
    // The line is 5 pixels wide, centred on its y.
    for (int x = layout.Margin(); x < layout.Margin() + layout.TableWidth(); ++x)
        for (int dy = -2; dy <= 2; ++dy)
            ASSERT_EQ(Hex(page.At(x, y + dy)), Hex(kBlack)) << "x = " << x << ", y = " << y + dy;
}

// On a landscape page the row height gives way so both tables fit.
TEST_F(TimetablePagesTest, LandscapePageKeepsBothTablesOnThePaper)
{
    // Width and height swapped: 7015 wide, 4960 tall.
    const PageRecording page = Record(ViewMode::Class, 1, false, kH, kW);
    const CPrintLayout layout(kH, kW, 4, 3, 5);
    // The check only covers the landscape case if this page had to shrink its rows.
    ASSERT_TRUE(layout.RowShrunk());
    double upperBottom = 0;
    double lowerTop = kW;
    double lowest = 0;
    for (const auto& l : page.lines) {
        const double y = std::max(l.line.y1(), l.line.y2());
        lowest = std::max(lowest, y);
        // Split at half the height, 2480: the upper table's lowest line must lie above the lower
        // table's highest.
        if (y < kW / 2)
            upperBottom = std::max(upperBottom, y);
        else
            lowerTop = std::min(lowerTop, std::min(l.line.y1(), l.line.y2()));
    }
    EXPECT_LT(upperBottom, lowerTop);
    // No line reaches into the bottom margin.
    EXPECT_LE(lowest, kW - layout.Margin());
    // The second class's title fills the first row of the second table.
    EXPECT_EQ(page.TextIn(QRectF(layout.Margin(), layout.TableTop(1), layout.TableWidth(), layout.RowHeight())),
              SchoolOf(*doc).ClassTable(0, 1)->title);
}

// What the printed whole-school pages hold, page by page, read back from
// their drawing: the heading (the first line of text), the class names and
// the day names, and the smallest text.
struct MasterPageTexts {
    std::string heading;
    std::vector<std::string> classes;
    std::set<std::string> days;
    // Starts far above any text height, so the first run sets it.
    int smallest = 1 << 30;
};

std::vector<MasterPageTexts> ReadMasterPages(const CSchool& school, int grade, QSize page)
{
    // Every class name in the school, used to recognise a name split over two runs.
    std::set<std::string> classNames;
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            classNames.insert(school.ClassTable(g, c)->ClassName());
    const CTimetablePages pages(school, ViewMode::WholeSchool, grade);
    std::vector<MasterPageTexts> read;
    for (int p = 1; p <= pages.PageCount(page); ++p) {
        RecordingDevice device(page.width(), page.height());
        {
            QPainter painter(&device);
            pages.DrawPage(painter, p, page, false);
        }
        MasterPageTexts texts;
        double top = 1e9;
        const auto& drawn = device.recording.texts;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const auto& t = drawn[i];
            texts.smallest = std::min(texts.smallest, t.pixelHeight);
            // Strict <, so the heading is the first-drawn of the runs highest on the page.
            if (t.baseline.y() < top) {
                top = t.baseline.y();
                texts.heading = t.text;
            }
            // A class name comes as its Chinese and its "(n)" on one baseline.
            const bool joins = i + 1 < drawn.size() && drawn[i + 1].baseline.y() == t.baseline.y();
            if (joins && classNames.count(t.text + drawn[i + 1].text))
                texts.classes.push_back(t.text + drawn[i + 1].text);
            // rfind at position 0 is a prefix test: only runs that begin with 星期 count as day
            // names.
            if (t.text.rfind("星期", 0) == 0)
                texts.days.insert(t.text);
        }
        read.push_back(texts);
    }
    return read;
}

// 6 pt at 600 dpi.
constexpr int kFloorPixels = 50;

// The largest school's whole-school table (12 grades of 50 classes, 7 days
// of 10 periods) on A4 landscape: too wide for one page at the smallest
// text allowed, each grade goes over pages of whole class rows in two day
// groups, under its name and the header rows, never below 6 pt.
TEST(WholeSchoolPagesTest, EachGradeOnPagesOfItsOwnUnderItsName)
{
    // The school checked below holds 600 classes in 12 grades.
    const std::unique_ptr<CSkedDoc> school = BuildSyntheticSchool(0.5);
    const std::vector<MasterPageTexts> pages =
        ReadMasterPages(school->School(), SchoolOf(*school).gradeCount, QSize(kH, kW));
    // At least two pages per grade, one for each day group.
    ASSERT_GE(pages.size(), static_cast<size_t>(2 * SchoolOf(*school).gradeCount));
    std::map<std::string, int> seen;  // class name -> pages it is on
    for (size_t p = 0; p < pages.size(); ++p) {
        const MasterPageTexts& page = pages[p];
        const auto named =
            std::find(SchoolOf(*school).gradeNames.begin(), SchoolOf(*school).gradeNames.end(), page.heading);
        // Each page's topmost text must be exactly one grade's name.
        ASSERT_NE(named, SchoolOf(*school).gradeNames.end()) << "page " << p + 1 << " heading " << page.heading;
        const auto grade = static_cast<size_t>(named - SchoolOf(*school).gradeNames.begin());
        EXPECT_FALSE(page.classes.empty()) << "page " << p + 1;
        for (const std::string& name : page.classes) {
            // Every class on the page begins with that page's grade name.
            EXPECT_EQ(name.rfind(SchoolOf(*school).gradeNames[grade], 0), 0u) << name;
            ++seen[name];
        }
        // Each page shows 3 to 6 of the 7 days, so no page holds the whole week.
        EXPECT_GE(page.days.size(), 3u) << "page " << p + 1;
        EXPECT_LT(page.days.size(), 7u) << "page " << p + 1;
        EXPECT_GE(page.smallest, kFloorPixels) << "page " << p + 1;
    }
    // Every class once in each of the two day groups.
    EXPECT_EQ(seen.size(), 600u);
    // A count of exactly 2 also means no class is repeated on another page within the same day
    // group.
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 2) << name;
}

// The small school's grades each fit a landscape page, week and all; the
// grade shown alone prints alone.
TEST_F(TimetablePagesTest, WholeSchoolGradesAPageEachAtTheLargestText)
{
    // Both grades print, one page each.
    const std::vector<MasterPageTexts> pages = ReadMasterPages(doc->School(), SchoolOf(*doc).gradeCount, QSize(kH, kW));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].heading, "七年级");
    EXPECT_EQ(pages[0].classes.size(), 3u);
    EXPECT_EQ(pages[1].heading, "八年级");
    EXPECT_EQ(pages[1].classes.size(), 2u);
    for (const MasterPageTexts& page : pages) {
        EXPECT_EQ(page.days.size(), 5u);
        EXPECT_GE(page.smallest, kFloorPixels);
    }
    // Grade 1 alone gives only its own page.
    const std::vector<MasterPageTexts> second = ReadMasterPages(doc->School(), 1, QSize(kH, kW));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].heading, "八年级");
}

}  // namespace

namespace {

// Class names in print order.
std::vector<std::string> ClassNames(const CTimetablePages& pages)
{
    std::vector<std::string> names;
    for (const CClassTable* table : pages.PrintList())
        names.push_back(table->ClassName());
    return names;
}

// Sorted, so the check doesn't hang on the order of the teacher tables.
std::vector<std::string> TeacherNames(const CTimetablePages& pages)
{
    std::vector<std::string> names;
    for (const CTeacherTable* teacher : pages.TeacherList())
        names.push_back(teacher->name);
    std::sort(names.begin(), names.end());
    return names;
}

// A choice keeps what it names, and a name the school lacks keeps nothing
// (never everything).
TEST_F(TimetablePagesTest, AChoiceKeepsTheGradeClassOrTeacherItNames)
{
    using Names = std::vector<std::string>;
    // PrintChoice{1} keeps grade 1's two classes, {0, 2} keeps grade 0's third class alone, and
    // grade 5 doesn't exist, so it keeps none.
    EXPECT_EQ(ClassNames(CTimetablePages(doc->School(), ViewMode::Class, PrintChoice{1})),
              (Names{"八年级(1)", "八年级(2)"}));
    EXPECT_EQ(ClassNames(CTimetablePages(doc->School(), ViewMode::Class, PrintChoice{0, 2})), (Names{"七年级(3)"}));
    EXPECT_EQ(ClassNames(CTimetablePages(doc->School(), ViewMode::Class, PrintChoice{5})), Names{});
    // Grade 1's teachers are 陈静, 王芳 and 刘洋; a name picks that one teacher, and an unknown name
    // picks nobody.
    EXPECT_EQ(TeacherNames(CTimetablePages(doc->School(), ViewMode::TeacherPersonal, PrintChoice{1})),
              (Names{"刘洋", "王芳", "陈静"}));
    EXPECT_EQ(TeacherNames(CTimetablePages(doc->School(), ViewMode::TeacherPersonal, PrintChoice{-1, -1, "赵敏"})),
              (Names{"赵敏"}));
    EXPECT_EQ(TeacherNames(CTimetablePages(doc->School(), ViewMode::TeacherPersonal, PrintChoice{-1, -1, "无名"})),
              Names{});
    const QSize page(kH, kW);
    // Grade 7 doesn't exist and gives no pages, while grade 1 gives some.
    EXPECT_EQ(CTimetablePages(doc->School(), ViewMode::WholeSchool, PrintChoice{7}).PageCount(page), 0);
    EXPECT_GT(CTimetablePages(doc->School(), ViewMode::WholeSchool, PrintChoice{1}).PageCount(page), 0);
}

}  // namespace
