// The printed pages as a school hands them out, read back from the PDF file
// with poppler's pdftotext: a frame on every page, texts that fit their
// cells without touching one another or shrinking below their floor, and a
// class page's notes only when the school gave them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "PdfFile.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"
#include "SmallSchool.h"
#include "SyntheticSchool.h"
#include "TimetablePages.h"
#include "TimetablePdf.h"

namespace fs = std::filesystem;
using sked::ViewMode;

namespace {

struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of each page as `pdftotext -bbox` places them, in points.
std::vector<std::vector<Word>> PdfWords(const fs::path& file)
{
    const std::string html = CommandOutput("pdftotext -bbox '" + file.string() + "' -");
    std::vector<std::vector<Word>> pages;
    const std::regex tag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            pages.emplace_back();
            continue;
        }
        if (!pages.empty())
            pages.back().push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return pages;
}

std::vector<std::string> PageTexts(const fs::path& file)
{
    std::vector<std::string> pages;
    const std::string text = PdfText(file);
    size_t start = 0;
    for (size_t end = text.find('\f'); end != std::string::npos; end = text.find('\f', start)) {
        pages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pages;
}

// Two word boxes that share more than a sliver of the page.
bool Overlap(const Word& a, const Word& b)
{
    constexpr double kSliver = 0.2;
    return a.xMin + kSliver < b.xMax && b.xMin + kSliver < a.xMax && a.yMin + kSliver < b.yMax &&
           b.yMin + kSliver < a.yMax;
}

SchoolInfo FullInfo()
{
    SchoolInfo info;
    info.schoolName = "实验中学";
    info.term = "2026-2027学年第一学期";
    info.firstDay = CivilDate{2026, 9, 1};
    const int starts[] = {7 * 60 + 20, 8 * 60, 8 * 60 + 55, 9 * 60 + 50, 10 * 60 + 45, 14 * 60, 14 * 60 + 55,
                          15 * 60 + 50, 16 * 60 + 45, 19 * 60};
    for (int row = 0; row < 10; ++row)
        info.periodTimes[row] = {starts[row], starts[row] + 45};
    info.classTeachers[{0, 0}] = "王建国";
    return info;
}

std::unique_ptr<CSkedDoc> SampleSchool(const fs::path& folder)
{
    const fs::path examples(SKED_EXAMPLES_DIR);
    for (const char* file : {"排课工作簿.xls", "pkdata.txt"})
        fs::copy_file(examples / file, folder / file);
    auto school = std::make_unique<CSkedDoc>();
    school->SetProgramFolder(folder.string());
    school->OnNewDocument();
    return school;
}

// Seven days, rows 早 1-4 | 5-8 晚, teacher names of five and six
// characters and the longest subject names, scheduled, with self-study
// every day (诸葛青云 supervises both 七年级 classes at once).
std::unique_ptr<CSkedDoc> SevenDaySchool()
{
    SchoolText text;
    text.grades = {{"七年级", 2}, {"八年级", 1}};
    text.morning = 5;
    text.early = 1;
    text.afternoon = 5;
    text.evening = 1;
    text.days = 7;
    text.hours = R"(年级|班数|起|止|语文|数学|道德与法治|信息技术|早读|晚自习|班会
                    七年级|2|1|2|10|10|6|4|7|7|1
                    八年级|1|1|1|10|10|6|4|7|7|1)";
    text.assignment = R"(年级|班级|语文|数学|道德与法治|信息技术|早读|晚自习|班会
                         七年级|1|欧阳建国华|司马东方明月|诸葛青云|专门人|欧阳建国华|诸葛青云|欧阳建国华
                         七年级|2|上官婉儿清|司马东方明月|诸葛青云|专门人|上官婉儿清|诸葛青云|上官婉儿清
                         八年级|1|上官婉儿清|欧阳建国华|诸葛青云|专门人|诸葛青云|欧阳建国华|诸葛青云)";
    auto school = BuildSchool(text);
    for (int g = 0; g < SchoolOf(*school).gradeCount; ++g) {
        school->AutoScheduleGrade(g);
        for (int c = 0; c < SchoolOf(*school).ClassCount(g); ++c)
            for (int day = 0; day < 7; ++day) {
                Place(*school, g, c, 0, day, "早读");
                Place(*school, g, c, 9, day, "晚自习");
            }
    }
    return school;
}

enum class Which { Sample, SevenDays, Largest };

struct PdfCase {
    const char* name;
    Which school;
    ViewMode mode;
    bool info;
    int grade = -1;  // the one grade printed; -1: every grade
    double points = 7;  // the smallest text on the page
};

class PrintedPagesPdf : public testing::TestWithParam<PdfCase> {
protected:
    ScratchFolder scratch{"printed-pages"};
};

TEST_P(PrintedPagesPdf, FramedPagesWithTextsThatFit)
{
    const PdfCase& c = GetParam();
    std::unique_ptr<CSkedDoc> school = c.school == Which::Sample      ? SampleSchool(scratch.path)
                                       : c.school == Which::SevenDays ? SevenDaySchool()
                                                                      : BuildSyntheticSchool(0.8);
    SchoolOf(*school).schoolInfo = c.info ? FullInfo() : SchoolInfo();
    const CTimetablePages pages(school->School(), c.mode, PrintChoice{c.grade, -1, ""}, CivilDate{2026, 8, 20});
    const fs::path out = scratch.path / "pages.pdf";
    QString error;
    const int count = WriteTimetablePdf(pages, *school, QString::fromStdString(out.string()), PdfPaper(), error);
    ASSERT_GT(count, 0) << error.toStdString();
    const std::vector<std::string> texts = PageTexts(out);
    const std::vector<std::vector<Word>> words = PdfWords(out);
    ASSERT_EQ(static_cast<int>(texts.size()), count);
    ASSERT_EQ(static_cast<int>(words.size()), count);
    for (int p = 0; p < count; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string& text = texts[static_cast<size_t>(p)];
        EXPECT_NE(text.find("第" + std::to_string(p + 1) + "页 共" + std::to_string(count) + "页"), std::string::npos);
        EXPECT_NE(text.find("打印日期: 2026-08-20"), std::string::npos);
        EXPECT_EQ(text.find("实验中学") != std::string::npos, c.info);
        EXPECT_EQ(text.find("自2026-09-01起执行") != std::string::npos, c.info);
        EXPECT_EQ(text.find("[]"), std::string::npos);
        EXPECT_EQ(text.find("…"), std::string::npos);
        EXPECT_EQ(text.find("[专门人]"), std::string::npos);
        const std::vector<Word>& onPage = words[static_cast<size_t>(p)];
        EXPECT_GT(onPage.size(), 20u) << "the words of the page are read";
        // A word's box is 1.16 em high in the pages' font.
        const double floor = c.points * 1.16 - 0.05;
        for (const Word& word : onPage)
            EXPECT_GE(word.yMax - word.yMin, floor) << word.text;
        for (size_t i = 0; i < onPage.size(); ++i)
            for (size_t j = i + 1; j < onPage.size(); ++j)
                EXPECT_FALSE(Overlap(onPage[i], onPage[j])) << onPage[i].text << " / " << onPage[j].text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedPagesPdf,
    testing::Values(PdfCase{"SampleClasses", Which::Sample, ViewMode::Class, true},
                    PdfCase{"SampleClassesPlain", Which::Sample, ViewMode::Class, false},
                    PdfCase{"SampleTeachers", Which::Sample, ViewMode::TeacherPersonal, true},
                    PdfCase{"SampleSchool", Which::Sample, ViewMode::WholeSchool, true, -1, 6},
                    PdfCase{"SevenDayClasses", Which::SevenDays, ViewMode::Class, true},
                    PdfCase{"SevenDayTeachers", Which::SevenDays, ViewMode::TeacherPersonal, false},
                    // The largest school's last grade: classes up to 十二年级(50), teachers named like 语文老师12-25, 7 days.
                    // Its list of fifteen subject teachers under each class table
                    // is drawn at 6.3 pt to fit its two lines.
                    PdfCase{"LargestClasses", Which::Largest, ViewMode::Class, true, 11, 6.3},
                    PdfCase{"LargestTeachers", Which::Largest, ViewMode::TeacherPersonal, true, 11},
                    PdfCase{"LargestSchool", Which::Largest, ViewMode::WholeSchool, true, 11, 6}),
    [](const testing::TestParamInfo<PdfCase>& info) { return std::string(info.param.name); });

// The first page holds 七年级(1) and (2): times by the labels, the noon gap
// named, the class teacher of (1) and each class's subject teachers; none
// of it when the school said nothing.
TEST(PrintedClassNotesPdf, NotesOnlyWhenTheSchoolGaveThem)
{
    ScratchFolder scratch("printed-notes");
    const std::unique_ptr<CSkedDoc> school = SevenDaySchool();
    for (const bool info : {true, false}) {
        SCOPED_TRACE(info ? "with the school's information" : "without");
        SchoolOf(*school).schoolInfo = info ? FullInfo() : SchoolInfo();
        const CTimetablePages pages(school->School(), ViewMode::Class, SchoolOf(*school).gradeCount,
                                    CivilDate{2026, 8, 20});
        const fs::path out = scratch.path / (info ? "with.pdf" : "without.pdf");
        QString error;
        ASSERT_GT(WriteTimetablePdf(pages, *school, QString::fromStdString(out.string()), PdfPaper(), error), 0);
        const std::string first = PageTexts(out).at(0);
        for (const char* note : {"07:20-08:05", "08:00-08:45", "午休", "班主任: 王建国",
                                 "科任教师: 语文 欧阳建国华, 数学 司马东方明月"})
            EXPECT_EQ(first.find(note) != std::string::npos, info) << note;
        // 专门人 gives no subject-teacher entry; self-study and the class
        // meeting are not subjects of their own.
        const size_t list = first.find("科任教师");
        if (list == std::string::npos)
            continue;
        const std::string line = first.substr(list, first.find('\n', list) - list);
        for (const char* absent : {"专门人", "早读", "晚自习", "班会"})
            EXPECT_EQ(line.find(absent), std::string::npos) << line;
    }
}

}  // namespace
