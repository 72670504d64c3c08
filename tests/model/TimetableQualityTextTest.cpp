/*
 * Checks the Chinese text made from TimetableQuality figures: the line for one class, teacher or
 * the whole school, the rule that decides whether a figure is a fault, and the list that names
 * faulty entries up to a limit and counts the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimetableQualityText.h"

namespace {

// The arguments follow the order the text shows the figures in, with bound being sameDayBound.
TimetableQuality Figures(int left, int split, int sameDay, int bound, int noon, int progress, int idle, int days)
{
    TimetableQuality q;
    q.lessonsLeft = left;
    q.splitRepeats = split;
    q.sameDayRepeats = sameDay;
    q.sameDayBound = bound;
    q.noonWarnings = noon;
    q.progressConflicts = progress;
    q.idlePeriods = idle;
    q.teachingDays = days;
    return q;
}

// Each kind of line names the figures that belong to it, in the rules' order.
TEST(QualityText, ALineGivesTheFiguresOfItsKind)
{
    const TimetableQuality q = Figures(1, 2, 5, 3, 4, 6, 7, 8);
    // The whole school shows every figure. The same-day repeats carry their bound in brackets.
    EXPECT_EQ(DescribeQuality(q, QualityOf::Whole),
              "剩余 1, 不相邻重复 2, 同一天重复 5 (至少 3), 午间连堂 4, 教学进度 6, 空堂 7, 上课天数 8");
    EXPECT_EQ(DescribeQuality(q, QualityOf::Class), "剩余 1, 不相邻重复 2, 同一天重复 5 (至少 3), 教学进度 6");
    // A teacher's line leaves out the repeats and progress; a class's line leaves out the noon
    // warnings, idle periods and teaching days.
    EXPECT_EQ(DescribeQuality(q, QualityOf::Teacher), "剩余 1, 午间连堂 4, 空堂 7, 上课天数 8");
}

// A fault is something the completion would mend: repeats down to their bound and days with
// lessons are none.
TEST(QualityText, AFaultIsAFigureAboveItsBound)
{
    const struct {
        const char* name;
        TimetableQuality figures;
        bool fault;
    } cases[] = {
        {"nothing", Figures(0, 0, 0, 0, 0, 0, 0, 5), false},
        {"same-day repeats at their bound", Figures(0, 0, 3, 3, 0, 0, 0, 5), false},
        {"same-day repeats above their bound", Figures(0, 0, 4, 3, 0, 0, 0, 0), true},
        {"a lesson left", Figures(1, 0, 0, 0, 0, 0, 0, 0), true},
        {"a split repeat", Figures(0, 1, 1, 1, 0, 0, 0, 0), true},
        {"a noon warning", Figures(0, 0, 0, 0, 1, 0, 0, 0), true},
        {"a progress conflict", Figures(0, 0, 0, 0, 0, 1, 0, 0), true},
        {"an idle period", Figures(0, 0, 0, 0, 0, 0, 1, 2), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasQualityFault(c.figures), c.fault) << c.name;
}

// Entries with a fault are listed in the order given up to the limit; the others are counted.
TEST(QualityText, AListNamesTheFaultyUpToItsLimitAndCountsTheRest)
{
    const TimetableQuality idle = Figures(0, 0, 0, 0, 0, 0, 2, 5);
    const TimetableQuality fine = Figures(0, 0, 0, 0, 0, 0, 0, 5);
    // Three of the four teachers have a fault: 王芳 through the lesson left, the noon warning and
    // the idle periods, and the other two through idle periods. Only 李明 has none.
    const std::vector<QualityReport::Entry> teachers = {
        {"王芳", Figures(1, 0, 0, 0, 1, 0, 3, 5)}, {"李明", fine}, {"张伟", idle}, {"赵丽", idle}};
    const struct {
        const char* name;
        std::vector<QualityReport::Entry> entries;
        size_t limit;
        std::vector<std::string> lines;
    } cases[] = {
        {"all listed",
         teachers,
         20,
         {"王芳: 剩余 1, 午间连堂 1, 空堂 3, 上课天数 5", "张伟: 剩余 0, 午间连堂 0, 空堂 2, 上课天数 5",
          "赵丽: 剩余 0, 午间连堂 0, 空堂 2, 上课天数 5", "其余 1 位教师无问题"}},
        {"cut at the limit",
         teachers,
         1,
         {"王芳: 剩余 1, 午间连堂 1, 空堂 3, 上课天数 5", "另有 2 位教师有问题, 未列出", "其余 1 位教师无问题"}},
        {"none listed", teachers, 0, {"另有 3 位教师有问题, 未列出", "其余 1 位教师无问题"}},
        {"none faulty", {{"李明", fine}, {"孙丽", fine}}, 20, {"全部 2 位教师无问题"}},
        {"nobody", {}, 20, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeQualityList(c.entries, QualityOf::Teacher, c.limit), c.lines) << c.name;
    // Class lists count with 个班级 where teacher lists use 位教师.
    EXPECT_EQ(DescribeQualityList({{"七年级(1)", fine}}, QualityOf::Class, 20),
              std::vector<std::string>{"全部 1 个班级无问题"});
}

}  // namespace
