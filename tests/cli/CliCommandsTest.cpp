/*
 * Checks the `info`, `show class` and `show teacher` commands (`cli::Info`, `cli::ShowClass`,
 * `cli::ShowTeacher`) against a school built from `SmallSchool`. Lessons and locks are put
 * straight into class-table cells reached through `SchoolOf`, and each command writes into string
 * streams. Each call returns 0 when it prints and 1 when a name is unknown.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "CellWrites.h"
#include "CliCommands.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"

namespace {

TEST(CliCommands, InfoSummarisesTheSchool)
{
    auto school = BuildSchool(SmallSchool());
    // Two lessons in different classes and grades, so the summary should count "lessons: 2".
    PutLesson(SchoolOf(*school).ClassTable(0, 0)->Cell(1, 0), "语文");
    PutLesson(SchoolOf(*school).ClassTable(1, 0)->Cell(0, 2), "早读");
    std::ostringstream out, err;
    EXPECT_EQ(cli::Info(*school, out, err), 0);
    const std::string text = out.str();
    // Each line is looked for anywhere in the output, so only its presence is checked, not its
    // order.
    for (const char* line : {"grades: 2\n", "classes: 3\n", "periods: 早 1 2 3 4\n", "days: 3\n", "teachers: 4\n",
                             "cross-grade teachers: 1\n", "lessons: 2\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// The "排课规则" rows as the school understood them, one line each after
// the time-exclusion rules; the rows left out are counted by no line (they
// are the warnings), and a school without the sheet prints what it did.
TEST(CliCommands, InfoPrintsTheLessonRulesAsUnderstood)
{
    auto school = BuildSchool(SmallSchool());
    std::ostringstream without, err;
    EXPECT_EQ(cli::Info(*school, without, err), 0);
    // With no rules resolved, no "lesson rule" line may appear.
    EXPECT_EQ(without.str().find("lesson rule"), std::string::npos) << without.str();

    const auto row = [](int sheetRow, std::array<std::string, 5> cells) {
        return LessonRuleRow{sheetRow, 1, std::move(cells)};
    };
    CSchool& built = SchoolOf(*school);
    // Four rows go in but only three are printed; the "同时最多" row of sheet row 3 has no line of its
    // own.
    built.lessonRules.Resolve(built, {row(2, {"连堂", "七年级", "语文", "1", ""}),
                                      row(3, {"同时最多", "全校", "物理", "1", ""}),
                                      row(4, {"教师每天最多", "张伟、王芳", "", "4", "尽量"}),
                                      row(5, {"上午优先", "七年级(1-2)", "语文 数学", "", ""})});
    std::ostringstream out;
    EXPECT_EQ(cli::Info(*school, out, err), 0);
    const std::string text = out.str();
    const std::string rules =
        "rules: 0\n"
        "lesson rules: 3\n"
        "lesson rule: 第2行 连堂 七年级 语文 每周1次 必须\n"
        "lesson rule: 第4行 教师每天最多 张伟、王芳 每天最多4节 尽量\n"
        "lesson rule: 第5行 上午优先 七年级(1-2) 语文、数学 尽量\n"
        "lessons: 0\n";
    EXPECT_TRUE(text.ends_with(rules)) << text;
    // Everything before the rules block must equal the rule-free output up to "rules: ", so
    // resolving rules changes only that tail.
    EXPECT_EQ(text.substr(0, text.size() - rules.size()), without.str().substr(0, without.str().find("rules: ")));
}

TEST(CliCommands, ShowPrintsTheClassGrid)
{
    auto school = BuildSchool(SmallSchool());
    CClassTable* table = SchoolOf(*school).ClassTable(0, 1);
    PutLesson(table->Cell(0, 0), "早读");
    PutLesson(table->Cell(1, 2), "数学");
    // A locked cell prints its subject with a trailing "*".
    PutLock(table->Cell(1, 2), true);
    std::ostringstream out, err;
    EXPECT_EQ(cli::ShowClass(*school, "七年级(2)", out, err), 0);
    // `Cell(period, day)` maps to the grid's row and column: `Cell(1, 2)` lands in row "1", third
    // day column.
    EXPECT_EQ(out.str(),
              "七年级(2)班课程表\n"
              "早\t早读\t-\t-\n"
              "1\t-\t-\t数学*\n"
              "2\t-\t-\t-\n"
              "3\t-\t-\t-\n"
              "4\t-\t-\t-\n");
    // The same streams are reused; the unknown class's name must show up in `err`.
    EXPECT_EQ(cli::ShowClass(*school, "七年级(3)", out, err), 1);
    EXPECT_NE(err.str().find("七年级(3)"), std::string::npos);
}

TEST(CliCommands, TeacherShowsCombinedClassesUnderTheNumberedTitle)
{
    auto school = BuildSchool(SmallSchool());
    for (int c = 0; c < 2; ++c) {
        // The same cell in both classes of grade 0, so the teacher has both at one time.
        ClassCell& cell = SchoolOf(*school).ClassTable(0, c)->Cell(2, 1);
        PutLesson(cell, "语文");
    }
    std::ostringstream out, err;
    EXPECT_EQ(cli::ShowTeacher(*school, "张伟", out, err), 0);
    // Both classes merge into one entry, "七年级1.2语文", counted as 1 lesson.
    EXPECT_EQ(out.str(),
              "1. 张伟 教师任课情况表 [共1节课]\n"
              "早\t-\t-\t-\n"
              "1\t-\t-\t-\n"
              "2\t-\t七年级1.2语文\t-\n"
              "3\t-\t-\t-\n"
              "4\t-\t-\t-\n");
    // An unknown teacher returns 1.
    EXPECT_EQ(cli::ShowTeacher(*school, "无名", out, err), 1);
}

}  // namespace
