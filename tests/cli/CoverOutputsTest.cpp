// The 调代课通知单 and 代课统计 of the sample school as PDF and Excel, read
// back, after two days of two absent teachers' lessons were covered from
// the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExportedXlsx.h"
#include "FileBytes.h"
#include "PdfOutlineReader.h"
#include "PdfWords.h"
#include "SampleSchoolFolder.h"
#include "Text.h"

namespace {

using sked::Contains;

constexpr const char* kHeading = "2026-2027学年第一学期";  // after the school's name
// Text of 7 pt has word boxes 8.14 pt high in the face the pages use.
constexpr double kSevenPointWordHeight = 8.1;

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

// "5" of "第5节"; "早" as it is.
std::string PeriodOf(const std::string& text)
{
    return text.rfind("第", 0) == 0 && text.size() > 6 ? text.substr(3, text.size() - 6) : text;
}

// The first lesson of an absence still to cover, as `absent` lists it:
// "2026-09-03 星期四 第5节 七年级(1) 语文: 未安排", then "  代课: 张伟(同科) …"
// and "  调课: 2026-09-02 星期三 第1节 音乐(邹国华), …".
struct OpenLesson {
    std::string date, period, klass, substitute, swapDate, swapPeriod;
};

std::optional<OpenLesson> FirstOpen(const std::string& listing)
{
    const std::vector<std::string> lines = Split(listing, '\n');
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        const std::vector<std::string> lesson = Split(lines[i], ' ');
        const std::vector<std::string> substitutes = Split(lines[i + 1], ' ');
        const std::vector<std::string> exchanges = Split(lines[i + 2], ' ');
        if (lesson.size() != 6 || lesson[5] != "未安排" || substitutes.size() < 4 || substitutes[2] != "代课:")
            continue;
        OpenLesson open{lesson[0], PeriodOf(lesson[2]), lesson[3], Split(substitutes[3], '(').front(), "", ""};
        if (exchanges.size() > 5 && exchanges[2] == "调课:" && exchanges[3].rfind("2026-", 0) == 0) {
            open.swapDate = exchanges[3];
            open.swapPeriod = PeriodOf(exchanges[5]);
        }
        return open;
    }
    return std::nullopt;
}

// A covered lesson as `changes` lists it.
struct Covered {
    std::string klass, subject, by;
};

class CoverOutputs : public testing::Test {
protected:
    // The week is scripted once, in the first test (a scratch folder is
    // named after its test).
    void SetUp() override
    {
        if (sample)
            return;
        sample = std::make_unique<SampleSchoolFolder>("sked-cli-cover-outputs");
        ASSERT_EQ(sample->Run("complete all --seed 1").code, 0);
        // Two teachers away for two days, every lesson of theirs covered by
        // the first substitute offered, the first one that has an exchange
        // by exchanging it.
        bool exchanged = false;
        for (const char* teacher : {"王建国", "陈静"})
            for (int lesson = 0; lesson < 20; ++lesson) {
                const std::optional<OpenLesson> open =
                    FirstOpen(sample->Run(std::string("absent ") + teacher + " 2026-09-03 2026-09-04").out);
                if (!open)
                    break;
                std::string how = "--by " + open->substitute;
                if (!exchanged && !open->swapDate.empty()) {
                    how = "--swap " + open->swapDate + " " + open->swapPeriod;
                    exchanged = true;
                }
                const CliResult cover =
                    sample->Run("cover " + open->date + " " + open->period + " '" + open->klass + "' " + how);
                ASSERT_EQ(cover.code, 0) << cover.out;
            }
        ASSERT_TRUE(exchanged);
    }
    static void TearDownTestSuite() { sample.reset(); }

    // The changes as `changes` lists them: "... 七年级(1) 语文 王建国: 张伟代课".
    static std::vector<Covered> Substitutions()
    {
        std::vector<Covered> covered;
        // "2026-09-03 星期四 第5节 七年级(1) 语文 王建国: 张伟代课"
        for (const std::string& line : Split(sample->Run("changes 2026-09-03 2026-09-04").out, '\n')) {
            const std::vector<std::string> words = Split(line, ' ');
            const std::string done = words.size() == 7 ? words[6] : "";
            if (words.size() == 7 && words[5] == "王建国:" && done.size() > 6 && done.substr(done.size() - 6) == "代课")
                covered.push_back({words[3], words[4], done.substr(0, done.size() - 6)});
        }
        return covered;
    }

    static std::unique_ptr<SampleSchoolFolder> sample;
};

std::unique_ptr<SampleSchoolFolder> CoverOutputs::sample;

TEST_F(CoverOutputs, TheNoticesPdfHasEveryClassAndTeacherConcernedInThePageFrame)
{
    const std::vector<Covered> covered = Substitutions();
    ASSERT_GE(covered.size(), 3u);
    const std::filesystem::path pdf = sample->folder.parent_path() / "notices.pdf";
    const CliResult result = sample->Run("pdf notices '" + pdf.string() + "' --from 2026-09-03 --to 2026-09-04");
    ASSERT_EQ(result.code, 0) << result.out;
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(Contains(result.out, "pages: " + std::to_string(pages.size()))) << result.out;
    std::string all;
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(Contains(pages[p], kHeading)) << p + 1;
        EXPECT_TRUE(Contains(pages[p], "第" + std::to_string(p + 1) + "页 共" + std::to_string(pages.size()) + "页"))
            << pages[p];
        EXPECT_TRUE(Contains(pages[p], "2026-09-03 星期四 至 2026-09-04 星期五")) << p + 1;
        all += pages[p];
    }
    EXPECT_TRUE(Contains(all, "王建国 调代课通知单"));
    for (const Covered& lesson : covered) {
        EXPECT_TRUE(Contains(all, lesson.klass + " 调代课通知单")) << lesson.klass;
        EXPECT_TRUE(Contains(all, lesson.by + " 调代课通知单")) << lesson.by;
        EXPECT_TRUE(Contains(all, "代王建国上课")) << lesson.by;
        EXPECT_TRUE(Contains(all, lesson.subject + " " + lesson.by)) << lesson.by;
    }
    // Bookmarks: the classes, then the teachers, the absent teacher among them.
    const std::vector<std::string> outline = PdfOutlineOf(pdf);
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(outline.front(), "班级@1");
    EXPECT_NE(
        std::find_if(outline.begin(), outline.end(), [](const std::string& e) { return e.rfind("教师@", 0) == 0; }),
        outline.end());
    EXPECT_NE(std::find_if(outline.begin(), outline.end(),
                           [](const std::string& e) { return e.rfind("  王建国 调代课通知单@", 0) == 0; }),
              outline.end());
    // No word smaller than 7 pt, none over another, none off the paper.
    for (const PdfPageWords& page : PdfWordBoxes(pdf))
        for (size_t i = 0; i < page.words.size(); ++i) {
            const PdfWord& word = page.words[i];
            EXPECT_GE(word.Height(), kSevenPointWordHeight) << word.text;
            EXPECT_TRUE(word.xMin >= 0 && word.yMin >= 0 && word.xMax <= page.width && word.yMax <= page.height)
                << word.text;
            for (size_t j = i + 1; j < page.words.size(); ++j)
                EXPECT_FALSE(word.Overlaps(page.words[j])) << word.text << " / " << page.words[j].text;
        }
}

TEST_F(CoverOutputs, TheTallyPdfAndTheWorkbookAgreeWithTheCommandLine)
{
    // "教师\t代课\t调课\t看自习\t被代课" lines, as cover-stats prints them.
    const std::string stats = sample->Run("cover-stats 2026-09-03 2026-09-04").out;
    std::vector<std::vector<std::string>> expected;
    for (const std::string& line : Split(stats, '\n'))
        if (!line.empty())
            expected.push_back(Split(line, '\t'));
    ASSERT_GE(expected.size(), 3u) << stats;

    const std::filesystem::path pdf = sample->folder.parent_path() / "stats.pdf";
    const CliResult printed = sample->Run("pdf cover-stats '" + pdf.string() + "' --from 2026-09-03 --to 2026-09-04");
    ASSERT_EQ(printed.code, 0) << printed.out;
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(Contains(text, "代课统计"));
    for (const auto& row : expected)
        EXPECT_TRUE(Contains(text, row.front())) << row.front();
    EXPECT_EQ(PdfOutlineOf(pdf), std::vector<std::string>{"代课统计@1"});

    const std::filesystem::path xlsx = sample->folder.parent_path() / "covers.xlsx";
    const CliResult exported = sample->Run("export-covers '" + xlsx.string() + "' 2026-09-03 2026-09-04");
    ASSERT_EQ(exported.code, 0) << exported.out;
    ExportedXlsx book;
    std::string problem;
    ASSERT_TRUE(book.Read(xlsx.string(), problem)) << problem;
    EXPECT_EQ(book.names, (std::vector<std::string>{"班级通知单", "教师通知单", "代课统计"}));
    const CWorkbookSheet& tally = book.Cells("代课统计");
    EXPECT_EQ(tally.Text(1, 1), "青溪初级中学 2026-2027学年第一学期 代课统计");
    EXPECT_EQ(tally.Text(5, 1), "2026-09-03 星期四 至 2026-09-04 星期五");
    // Title block, an empty row, the heading, the days, then the columns' names and the rows.
    EXPECT_EQ(tally.Text(4, 1), "代课统计");
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(tally.Text(static_cast<int>(r) + 6, static_cast<int>(c) + 1), expected[r][c]) << r << ' ' << c;

    // Each substitution on its class's notice: the lesson, and who gives it.
    const CWorkbookSheet& classes = book.Cells("班级通知单");
    EXPECT_EQ(classes.Text(6, 1), "日期");
    for (const Covered& lesson : Substitutions()) {
        bool found = false;
        for (int row = 1; row <= classes.RowCount() && !found; ++row)
            found = classes.Text(row, 3) == lesson.subject + " 王建国" &&
                    classes.Text(row, 4) == lesson.subject + " " + lesson.by;
        EXPECT_TRUE(found) << lesson.klass << ' ' << lesson.by;
    }
    const CWorkbookSheet& teachers = book.Cells("教师通知单");
    EXPECT_EQ(teachers.Text(4, 1), "王建国 调代课通知单");
    // Printed pages break only before a notice, so none is cut in two.
    const std::vector<int> breaks = book.PageBreaks("教师通知单");
    EXPECT_FALSE(breaks.empty()) << teachers.RowCount();
    for (const int row : breaks)
        EXPECT_TRUE(Contains(teachers.Text(row, 1), " 调代课通知单")) << row << ": " << teachers.Text(row, 1);
}

// Nothing is written over the school's files, nor when the days hold no
// change or the command is not whole.
TEST_F(CoverOutputs, RefusalsWriteNothing)
{
    const std::filesystem::path folder = sample->folder;
    const std::string data = ReadBytes(folder / "pkdata.txt");
    const std::string workbook = ReadBytes(folder / "排课工作簿.xls");
    const std::string out = (folder.parent_path() / "refused").string();
    struct Refusal {
        std::string arguments;
        int code;
        const char* says;
    };
    const Refusal refusals[] = {
        {"pdf notices '" + (folder / "pkdata.txt").string() + "' --from 2026-09-03", 1, "不能用导出的文件替换"},
        {"pdf cover-stats '" + (folder / "排课工作簿.xls").string() + "' --from 2026-09-03", 1, "不能用导出的文件替换"},
        {"export-covers '" + (folder / "pkdata.txt").string() + "' 2026-09-03", 1, "不能用导出的文件替换"},
        {"export-covers '" + (folder / "排课工作簿.xls").string() + "' 2026-09-03", 1, "不能用导出的文件替换"},
        {"pdf notices '" + out + ".pdf' --from 2026-09-07", 1, "2026-09-07 星期一 没有调代课"},
        {"export-covers '" + out + ".xlsx' 2026-09-07 2026-09-11", 1,
         "2026-09-07 星期一 至 2026-09-11 星期五 没有调代课"},
        {"pdf notices '" + out + ".pdf' --from 2026-09-04 --to 2026-09-03", 1, "之前"},
        {"export-covers '" + out + ".xlsx' 2026-13-01", 1, "无法识别"},
        {"pdf notices '" + out + ".pdf'", 2, "needs --from DATE"},
        {"pdf classes '" + out + ".pdf' --from 2026-09-03", 2, "--from and --to go with pdf notices"},
        {"pdf cover-stats '" + out + ".pdf' --from 2026-09-03 --teacher 王建国", 2, "go with pdf classes"},
        {"pdf rosters '" + out + ".pdf'", 2, "pdf prints classes, teachers or school"},
    };
    for (const Refusal& refusal : refusals) {
        const CliResult result = sample->Run(refusal.arguments);
        EXPECT_EQ(result.code, refusal.code) << refusal.arguments << "\n" << result.out;
        EXPECT_TRUE(Contains(result.out, refusal.says)) << refusal.arguments << "\n" << result.out;
    }
    EXPECT_EQ(ReadBytes(folder / "pkdata.txt"), data);
    EXPECT_EQ(ReadBytes(folder / "排课工作簿.xls"), workbook);
    EXPECT_FALSE(std::filesystem::exists(out + ".pdf"));
    EXPECT_FALSE(std::filesystem::exists(out + ".xlsx"));
}

}  // namespace
