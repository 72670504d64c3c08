/*
 * Tests three cell commands of the command line on the small school. Candidates lists what a class
 * cell could take, Marks prints a class grid with a mark after each cell, and Offers lists what a
 * teacher could give at one time. PlaceAll sets up lessons in 七年级 before each call. Days are given
 * as a number or a weekday name, and periods as 早 or a number. The refusal test shows that all
 * three commands give the same message for a time the school lacks. Output and error streams are
 * compared in full, and the return value is 0 on success and 1 on refusal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "CellWrites.h"
#include "CliCommands.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"

namespace {

// Row 0 is the 早 row; rows 1 to 4 are the numbered periods, and day 0 is 星期一.
struct Lesson {
    int classIndex;  // in 七年级
    int row;
    int day;
    const char* subject;
};

void PlaceAll(CSkedDoc& school, const std::vector<Lesson>& lessons)
{
    // Grade index 0 is 七年级, the only grade these tests place lessons in.
    for (const Lesson& lesson : lessons)
        Place(school, 0, lesson.classIndex, lesson.row, lesson.day, lesson.subject);
}

// Every course of 七年级 is taught daily (5 lessons or more in a 3-day
// week), so the allowed ones rank by how much is placed, core subjects in
// the morning first; refused ones follow in course order.
struct CandidateCase {
    const char* name;
    std::vector<Lesson> lessons;
    const char* day;
    const char* period;
    const char* expected;
};

class CandidatesTest : public testing::TestWithParam<CandidateCase> {};

TEST_P(CandidatesTest, PrintsTheCandidateTextsOfTheCellInOrder)
{
    auto school = BuildSchool(SmallSchool());
    PlaceAll(*school, GetParam().lessons);
    std::ostringstream out, err;
    EXPECT_EQ(cli::Candidates(*school, "七年级(1)", GetParam().day, GetParam().period, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), GetParam().expected);
    EXPECT_EQ(err.str(), "");
}

// 数学 already on 星期一 makes it refused there with 4 left. 张伟's 语文 in 七年级(2) at the same time is a
// 重课. After two 语文, which leave 3, 数学 with 5 left ranks first. At 早 only 早读 fits. Test names come
// from each case's name.
INSTANTIATE_TEST_SUITE_P(
    Cells, CandidatesTest,
    testing::Values(
        CandidateCase{"SubjectAlreadyThatDay", {{0, 2, 0, "数学"}}, "星期一", "1",
                      "语文(剩5节)√\n数学(剩4节)×(该科目该班该天己排课)\n早读(剩3节)×(时间不匹配)\n"},
        CandidateCase{"TeacherInTheOtherClass", {{1, 1, 0, "语文"}}, "1", "1",
                      "数学(剩5节)√\n语文(剩5节)×(重课)\n早读(剩3节)×(时间不匹配)\n"},
        CandidateCase{"FewerPlacedFirst", {{0, 1, 0, "语文"}, {0, 2, 0, "语文"}}, "星期二", "1",
                      "数学(剩5节)√\n语文(剩3节)√\n早读(剩3节)×(时间不匹配)\n"},
        CandidateCase{"EarlyRow", {}, "3", "早", "早读(剩3节)√\n语文(剩5节)×(时间不匹配)\n数学(剩5节)×(时间不匹配)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

using CellCommand = std::function<int(CSkedDoc&, const std::string&, const std::string&, std::ostream&,
                                      std::ostream&)>;

struct BadTime {
    const char* day;
    const char* period;
    const char* message;
};

TEST(CellCommands, RefuseATimeTheSchoolDoesNotHave)
{
    // Wrapping the three commands in one signature lets each bad time run against all of them,
    // with the class or teacher fixed.
    const std::vector<CellCommand> commands = {
        [](CSkedDoc& s, const std::string& d, const std::string& p, std::ostream& o, std::ostream& e) {
            return cli::Candidates(s, "七年级(1)", d, p, o, e);
        },
        [](CSkedDoc& s, const std::string& d, const std::string& p, std::ostream& o, std::ostream& e) {
            return cli::Marks(s, "七年级(1)", d, p, o, e);
        },
        [](CSkedDoc& s, const std::string& d, const std::string& p, std::ostream& o, std::ostream& e) {
            return cli::Offers(s, "张伟", d, p, o, e);
        },
    };
    // Days outside 1-3, an unknown weekday and an English name are refused, as are periods 5, 晚
    // and the empty string, whose message shows two spaces.
    const BadTime cases[] = {
        {"4", "1", "没有这一天: 4 (用 1-3 或 星期一-星期三)\n"},
        {"0", "1", "没有这一天: 0 (用 1-3 或 星期一-星期三)\n"},
        {"星期四", "1", "没有这一天: 星期四 (用 1-3 或 星期一-星期三)\n"},
        {"Monday", "1", "没有这一天: Monday (用 1-3 或 星期一-星期三)\n"},
        {"1", "5", "没有这一节: 5 (节次: 早 1 2 3 4)\n"},
        {"1", "晚", "没有这一节: 晚 (节次: 早 1 2 3 4)\n"},
        {"1", "", "没有这一节:  (节次: 早 1 2 3 4)\n"},
    };
    auto school = BuildSchool(SmallSchool());
    for (size_t c = 0; c < commands.size(); ++c)
        for (const BadTime& bad : cases) {
            std::ostringstream out, err;
            EXPECT_EQ(commands[c](*school, bad.day, bad.period, out, err), 1) << c << ' ' << bad.day;
            EXPECT_EQ(out.str(), "");
            EXPECT_EQ(err.str(), bad.message) << c;
        }
}

TEST(CellCommands, RefuseAnUnknownClassOrTeacher)
{
    auto school = BuildSchool(SmallSchool());
    std::ostringstream out, err;
    EXPECT_EQ(cli::Candidates(*school, "七年级(3)", "1", "1", out, err), 1);
    EXPECT_EQ(cli::Marks(*school, "九年级(1)", "1", "1", out, err), 1);
    EXPECT_EQ(cli::Offers(*school, "无名", "1", "1", out, err), 1);
    EXPECT_EQ(out.str(), "");
    // The three refusals go to one error stream in call order, so the class and teacher messages
    // are checked together.
    EXPECT_EQ(err.str(), "没有这个班级: 七年级(3)\n没有这个班级: 九年级(1)\n没有这个教师: 无名\n");
}

struct MarksCase {
    const char* name;
    const char* day;
    const char* period;
    const char* expected;
};

class MarksTest : public testing::TestWithParam<MarksCase> {};

// 七年级(1) holds a locked 早读 and 语文 and 数学 on row 1; 张伟 gives 语文
// in 七年级(2) on 星期三 row 3, so 语文 cannot go there and would teach
// through the noon break from row 2 the same day.
TEST_P(MarksTest, PrintsTheGridWithTheMarkAfterEachCell)
{
    auto school = BuildSchool(SmallSchool());
    PlaceAll(*school, {{0, 0, 0, "早读"}, {0, 1, 0, "语文"}, {0, 1, 1, "数学"}, {1, 3, 2, "语文"}});
    // Locks the 早读 in row 0 on 星期一, which Marks prints with a trailing asterisk.
    PutLock(SchoolOf(*school).ClassTable(0, 0)->Cell(0, 0), true);
    std::ostringstream out, err;
    EXPECT_EQ(cli::Marks(*school, "七年级(1)", GetParam().day, GetParam().period, out, err), 0) << err.str();
    // The grid follows a title line naming the class.
    EXPECT_EQ(out.str(), std::string("七年级(1)班课程表\n") + GetParam().expected);
}

// In the Lesson case, [★] marks the chosen cell, [≈] marks 星期三 row 2, and 星期三 row 3 and the 早 row
// get no mark. In the EmptyCell case, only the cells holding lessons and the chosen cell carry
// marks.
INSTANTIATE_TEST_SUITE_P(Cells, MarksTest,
                         testing::Values(MarksCase{"Lesson", "1", "1",
                                                   "早\t早读*\t-\t-\n"
                                                   "1\t语文[★]\t数学[√]\t-[√]\n"
                                                   "2\t-[√]\t-[√]\t-[≈]\n"
                                                   "3\t-[√]\t-[√]\t-\n"
                                                   "4\t-[√]\t-[√]\t-[√]\n"},
                                         MarksCase{"EmptyCell", "1", "4",
                                                   "早\t早读*\t-\t-\n"
                                                   "1\t语文[√]\t数学[√]\t-\n"
                                                   "2\t-\t-\t-\n"
                                                   "3\t-\t-\t-\n"
                                                   "4\t-[★]\t-\t-\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OffersCase {
    const char* name;
    const char* period;
    const char* expected;
};

class OffersTest : public testing::TestWithParam<OffersCase> {};

// 张伟's records: 七年级(1) 语文, 七年级(1) 早读, 七年级(2) 语文.
TEST_P(OffersTest, PrintsTheOfferTextsOfTheTime)
{
    auto school = BuildSchool(SmallSchool());
    // 七年级(1) holds a 语文 on 星期一 row 2, and 七年级(2) holds a 数学 on 星期一 row 1.
    PlaceAll(*school, {{0, 2, 0, "语文"}, {1, 1, 0, "数学"}});
    std::ostringstream out, err;
    EXPECT_EQ(cli::Offers(*school, "张伟", "1", GetParam().period, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), GetParam().expected);
}

// At row 1, 七年级(2) already has a lesson, so its 语文 is marked [有课]. 七年级(1)'s 语文 shows 4 left
// because one is placed. At 早 only the 早读 record is offered.
INSTANTIATE_TEST_SUITE_P(Times, OffersTest,
                         testing::Values(OffersCase{"ClassHasALesson", "1",
                                                    "七年级(1)班语文(剩4节)\n七年级(2)班语文(剩5节)×[有课]\n"},
                                         OffersCase{"BothFree", "3", "七年级(1)班语文(剩4节)\n七年级(2)班语文(剩5节)\n"},
                                         OffersCase{"EarlyRow", "早", "七年级(1)班早读(剩3节)\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
