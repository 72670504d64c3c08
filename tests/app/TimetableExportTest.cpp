// The Excel export read back: the title block and numbered pages of every
// sheet, "目录" linking every timetable, "总表" printed a grade a page one
// page wide, and the timetable sheets of the largest school under Excel's
// limit of page breaks with no timetable cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "ExportedXlsx.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SmallSchool.h"
#include "SyntheticSchool.h"
#include "TimetableExport.h"

namespace {

constexpr CivilDate kExported{2026, 12, 1};
const char* const kSheets[] = {"目录", "班级课表", "教师课表", "总表"};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "B12" -> row 12, column 2 (columns A-Z are enough here).
std::pair<int, int> CellOf(const std::string& reference)
{
    return {std::stoi(reference.substr(1)), reference[0] - 'A' + 1};
}

class TimetableExport : public testing::Test {
protected:
    void Export(const CSkedDoc& school, const ExportOptions& options = {ExportPaper::A3, kExported})
    {
        std::string error;
        ASSERT_TRUE(ExportTimetablesXlsx(school, path, error, nullptr, options)) << error;
        ASSERT_TRUE(book.Read(path, error)) << error;
    }

    ScratchFolder scratch{"sked-export"};
    std::string path = (scratch.path / "课表.xlsx").string();
    ExportedXlsx book;
};

struct TitleCase {
    const char* what;
    std::string schoolName;
    std::string term;
    std::optional<CivilDate> firstDay;
    std::string titlePrefix;  // before the sheet's name in its first row
    std::string dateLine;
    std::string pageHeader;  // "" when none
};

TEST_F(TimetableExport, EverySheetHasTheTitleBlockAndNumberedPages)
{
    const TitleCase cases[] = {
        {"nothing given", "", "", std::nullopt, "", "导出日期 2026-12-01", ""},
        {"name, term and first day", "第一中学", "2026-2027学年第一学期", CivilDate{2026, 9, 1},
         "第一中学 2026-2027学年第一学期 ", "导出日期 2026-12-01  自2026-09-01起执行",
         "&C第一中学 2026-2027学年第一学期"},
        {"a name with &, no term", "A&B中学", "", std::nullopt, "A&B中学 ", "导出日期 2026-12-01", "&CA&&B中学"},
    };
    for (const TitleCase& test : cases) {
        SCOPED_TRACE(test.what);
        auto school = BuildSchool(SmallSchool());
        SchoolOf(*school).schoolInfo.schoolName = test.schoolName;
        SchoolOf(*school).schoolInfo.term = test.term;
        SchoolOf(*school).schoolInfo.firstDay = test.firstDay;
        Export(*school);
        ASSERT_EQ(book.names, std::vector<std::string>(std::begin(kSheets), std::end(kSheets)));
        for (const char* name : kSheets) {
            SCOPED_TRACE(name);
            EXPECT_EQ(book.Cells(name).Text(1, 1), test.titlePrefix + name);
            EXPECT_EQ(book.Cells(name).Text(2, 1), test.dateLine);
            const pugi::xml_node pages = book.Sheet(name).child("headerFooter");
            EXPECT_STREQ(pages.child_value("oddFooter"), "&C第 &P 页 共 &N 页");
            // "总表" prints its title block on every page, the others have the school in the page header.
            EXPECT_EQ(pages.child_value("oddHeader"), std::strcmp(name, "总表") == 0 ? "" : test.pageHeader);
        }
        book = ExportedXlsx();
    }
}

// Every class and every teacher is a link in "目录" to the title of its
// timetable, and one leads to "总表".
TEST_F(TimetableExport, TheContentsLinkEveryTimetable)
{
    auto school = BuildSchool(SmallSchool());
    Place(*school, 0, 0, 1, 0, "语文");
    Export(*school);
    std::map<std::string, std::string> links;  // the link's text -> the text of the cell it leads to
    const CWorkbookSheet& contents = book.Cells("目录");
    for (const pugi::xml_node link : book.Sheet("目录").child("hyperlinks").children("hyperlink")) {
        const auto [row, column] = CellOf(link.attribute("ref").value());
        const std::string location = link.attribute("location").value();
        ASSERT_EQ(location.front(), '\'') << location;
        const std::size_t bang = location.find("'!A");
        ASSERT_NE(bang, std::string::npos) << location;
        const std::string sheet = location.substr(1, bang - 1);
        links[contents.Text(row, column)] = book.Cells(sheet).Text(std::stoi(location.substr(bang + 3)), 1);
    }
    std::size_t expected = 1;
    EXPECT_EQ(links["总表"], "总表");
    for (int grade = 0; grade < SchoolOf(*school).gradeCount; ++grade)
        for (int c = 0; c < SchoolOf(*school).ClassCount(grade); ++c, ++expected) {
            const std::string& title = SchoolOf(*school).ClassTable(grade, c)->title;
            EXPECT_EQ(links[title], title);
        }
    for (const auto& teacher : SchoolOf(*school).teacherTables) {
        ++expected;
        EXPECT_EQ(links[teacher->name],
                  teacher->name + " 教师任课情况表 [共" + std::to_string(teacher->LessonCount()) + "节课]");
    }
    EXPECT_EQ(links.size(), expected);
}

// "总表": landscape on the paper chosen, one page wide, a page break
// before every grade but the first, the title block and the two header
// rows on every page, every period column as wide, "1"… stored as numbers.
TEST_F(TimetableExport, TheWholeSchoolSheetPrintsAGradeAPageOnePageWide)
{
    auto school = BuildSchool(SmallSchool());
    for (const auto& [paper, code] : {std::pair{ExportPaper::A3, 8}, std::pair{ExportPaper::A4, 9}}) {
        SCOPED_TRACE(code);
        Export(*school, {paper, kExported});
        const pugi::xml_node sheet = book.Sheet("总表");
        const pugi::xml_node setup = sheet.child("pageSetup");
        EXPECT_EQ(setup.attribute("paperSize").as_int(), code);
        EXPECT_STREQ(setup.attribute("orientation").value(), "landscape");
        EXPECT_TRUE(sheet.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool());
        EXPECT_EQ(setup.attribute("fitToWidth").as_int(1), 1);
        EXPECT_EQ(setup.attribute("fitToHeight").as_int(1), 0);
        // Rows 5 and 6 are 七年级's classes, row 7 八年级's.
        EXPECT_EQ(book.Cells("总表").Text(7, 1), "八年级(1)班");
        EXPECT_EQ(book.PageBreaks("总表"), std::vector<int>{7});
        const pugi::xml_node titles = book.workbook.child("workbook").child("definedNames").find_child_by_attribute(
            "definedName", "name", "_xlnm.Print_Titles");
        EXPECT_STREQ(titles.child_value(), "'总表'!$1:$4");

        std::vector<double> widths;  // of columns B on
        for (const pugi::xml_node column : sheet.child("cols").children("col"))
            for (int c = column.attribute("min").as_int(); c <= column.attribute("max").as_int(); ++c)
                if (c > 1)
                    widths.push_back(column.attribute("width").as_double());
        ASSERT_EQ(widths.size(),
                  static_cast<std::size_t>(SchoolOf(*school).daysPerWeek * SchoolOf(*school).PeriodCount()));
        EXPECT_EQ(std::count(widths.begin(), widths.end(), widths[0]), static_cast<long>(widths.size()));

        int numbers = 0;
        for (const pugi::xml_node cell : sheet.child("sheetData").find_child_by_attribute("row", "r", "4").children("c")) {
            if (!cell.child("v"))
                continue;  // column A's blank
            const auto [row, column] = CellOf(cell.attribute("r").value());
            const std::string label = book.Cells("总表").Text(row, column);
            const bool digits = !label.empty() && std::all_of(label.begin(), label.end(), ::isdigit);
            EXPECT_EQ(!cell.attribute("t"), digits) << label;  // a number has no type
            numbers += digits ? 1 : 0;
        }
        EXPECT_EQ(numbers, SchoolOf(*school).daysPerWeek * (SchoolOf(*school).PeriodCount() - 1));  // all but 早
        book = ExportedXlsx();
    }
}

// The largest school: its 5,100 teachers on sheets of one grade each,
// none near Excel's 1,023 page breaks; on every timetable sheet a page
// starts at a timetable's title and holds two at most.
TEST_F(TimetableExport, TheLargestSchoolsSheetsKeepEveryTimetableWholeOnAPage)
{
    auto school = BuildSyntheticSchool(0.8);
    Export(*school);
    std::size_t teacherTitles = 0, teacherSheets = 0;
    for (const std::string& name : book.names) {
        if (name == "目录" || name == "总表")
            continue;
        SCOPED_TRACE(name);
        const bool teachers = EndsWith(name, "教师课表");
        teacherSheets += teachers ? 1 : 0;
        const std::string titleEnd = teachers ? "节课]" : "课程表";
        const CWorkbookSheet& cells = book.Cells(name);
        const std::vector<int> breaks = book.PageBreaks(name);
        EXPECT_LE(breaks.size(), 1000u);
        std::vector<int> titles;
        for (int row = 3; row <= cells.RowCount(); ++row)
            if (EndsWith(cells.Text(row, 1), titleEnd))
                titles.push_back(row);
        for (const int row : breaks)
            EXPECT_TRUE(std::binary_search(titles.begin(), titles.end(), row)) << row;
        int previous = 1;
        for (std::size_t i = 0; i <= breaks.size(); ++i) {
            const int next = i < breaks.size() ? breaks[i] : cells.RowCount() + 1;
            const auto onPage = std::count_if(titles.begin(), titles.end(),
                                              [&](int row) { return row >= previous && row < next; });
            EXPECT_LE(onPage, 2) << "the page from row " << previous;
            previous = next;
        }
        teacherTitles += teachers ? titles.size() : 0;
    }
    EXPECT_EQ(teacherSheets, static_cast<std::size_t>(SchoolOf(*school).gradeCount));
    EXPECT_EQ(teacherTitles, SchoolOf(*school).teacherTables.size());
}

}  // namespace
