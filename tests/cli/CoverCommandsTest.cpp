/*
 * Runs the command line on a copy of the sample school and fills in its timetable first. It then
 * enters an absence and picks the first uncovered lesson and its offered substitute out of the
 * listing. Each refusal must leave the record file "调代课.txt" byte for byte as it was. Finally it
 * covers the lesson and checks `day`, `changes`, `cover-stats` and a second `absent` listing.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "FileBytes.h"
#include "SampleSchoolFolder.h"
#include "Text.h"

namespace {

// The sample school (its 学校信息 names 执行日期 2026-09-01), its timetable
// completed: an absence entered, one lesson covered by the first
// substitute offered, and what the other commands then show.
TEST(CoverCommands, AnAbsenceIsEnteredCoveredAndShown)
{
    const SampleSchoolFolder sample("sked-cli-cover");
    ASSERT_EQ(sample.Run("complete all --seed 1").code, 0);

    const CliResult absent = sample.Run("absent 王建国 2026-09-03 2026-09-04");
    ASSERT_EQ(absent.code, 0) << absent.out;
    EXPECT_TRUE(sked::Contains(absent.out, "请假: 王建国 2026-09-03 星期四 至 2026-09-04 星期五 全天")) << absent.out;
    // "2026-09-03 星期四 第5节 七年级(1) 语文: 未安排" then "  代课: 张伟(同科) …"
    std::smatch open;
    // Captures the period digit, class, subject and substitute; the substitute's name ends lazily
    // at "(", a space or a newline.
    const std::regex openLesson("2026-09-03 星期四 第(\\d)节 (\\S+) (\\S+): 未安排\n  代课: (\\S+?)[( \n]");
    ASSERT_TRUE(std::regex_search(absent.out, open, openLesson)) << absent.out;
    const std::string row = open[1], klass = open[2], subject = open[3], substitute = open[4];
    const std::filesystem::path record = sample.folder / "调代课.txt";
    const std::string entered = ReadBytes(record);
    EXPECT_TRUE(sked::Contains(entered, "请假\t2026-09-03\t2026-09-04\t王建国\t全天\t")) << entered;

    // Refusals change nothing.
    struct Refusal {
        std::string arguments;
        int code;
        const char* says;
    };
    // Code 2 goes with a malformed command line and code 1 with data the school refuses.
    const Refusal refusals[] = {
        {"cover 2026-09-03 " + row + " '" + klass + "' --by 王建国", 1, "就是这节课的教师"},
        {"cover 2026-09-03 " + row + " '" + klass + "' --by 无名氏", 1, "不是本校教师"},
        {"cover 2026-09-03 " + row + " '" + klass + "'", 2, "cover takes one of"},
        {"cover 2026-09-03 " + row + " '" + klass + "' --swap 2026-09-10 1", 1, "不在同一周"},
        {"cover 2026-13-03 " + row + " '" + klass + "' --by " + substitute, 1, "无法识别"},
        {"absent 王建国 2026-09-03 --by 张伟", 2, "go with cover only"},
        {"changes 2026-09-04 2026-09-03", 1, "之前"},
    };
    for (const Refusal& refusal : refusals) {
        const CliResult result = sample.Run(refusal.arguments);
        EXPECT_EQ(result.code, refusal.code) << refusal.arguments << "\n" << result.out;
        EXPECT_TRUE(sked::Contains(result.out, refusal.says)) << refusal.arguments << "\n" << result.out;
        // The record is compared after every refusal, so any stray write is pinned to its
        // arguments.
        EXPECT_EQ(ReadBytes(record), entered) << refusal.arguments;
    }

    const CliResult cover = sample.Run("cover 2026-09-03 " + row + " '" + klass + "' --by " + substitute);
    ASSERT_EQ(cover.code, 0) << cover.out;
    // The record line is tab-separated: kind, date, period, class, subject, absent teacher, then
    // substitute.
    EXPECT_TRUE(sked::Contains(ReadBytes(record), "代课\t2026-09-03\t" + row + "\t" + klass + "\t" + subject +
                                                      "\t王建国\t" + substitute + "\t"));
    // The substitute is now busy then: a second substitute there is refused.
    const CliResult again = sample.Run("cover 2026-09-03 " + row + " '" + klass + "' --by " + substitute);
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(sked::Contains(again.out, "当时有课")) << again.out;

    const CliResult day = sample.Run("day 2026-09-03 '" + klass + "'");
    EXPECT_TRUE(sked::Contains(day.out, row + "\t" + subject + "(" + substitute + ")[代课]")) << day.out;
    const CliResult changes = sample.Run("changes 2026-09-01 2026-09-30");
    EXPECT_TRUE(sked::Contains(changes.out, klass + " " + subject + " 王建国: " + substitute + "代课")) << changes.out;
    EXPECT_TRUE(sked::Contains(changes.out, "调代课: 1")) << changes.out;
    const CliResult stats = sample.Run("cover-stats 2026-09-01 2026-09-30");
    // The columns are 代课, 调课, 看自习 and 被代课: the absent teacher counts one 被代课 and the substitute
    // one 代课.
    EXPECT_TRUE(sked::Contains(stats.out, "王建国\t0\t0\t0\t1\n")) << stats.out;
    EXPECT_TRUE(sked::Contains(stats.out, substitute + "\t1\t0\t0\t0\n")) << stats.out;
    // The 合计 row adds up the per-teacher columns.
    EXPECT_TRUE(sked::Contains(stats.out, "合计\t1\t0\t0\t1\n")) << stats.out;
    // The next absence listing shows the lesson covered.
    EXPECT_TRUE(sked::Contains(sample.Run("absent 王建国 2026-09-03 2026-09-04").out,
                               "第" + row + "节 " + klass + " " + subject + ": " + substitute + "代课"));
}

}  // namespace
