// What the teacher window's tree lists, from the teaching-assignment sheet.
#include <gtest/gtest.h>

#include "SchoolText.h"
#include "TeacherTree.h"

namespace {

// A short grade name, self-study and class-meeting columns, outside staff,
// a teacher named twice in one column and one teaching in two grades.
SchoolText TreeSchool()
{
    SchoolText text;
    text.grades = {{"初一", 2}, {"初二", 1}};
    text.morning = 3;
    text.early = 1;
    text.afternoon = 2;
    text.evening = 1;
    text.days = 3;
    text.hours = R"(年级|班数|起|止|语文|数学|早读|晚自习|班会|体育
                    初一|2|1|2|5|5|3|3|1|2
                    初二|1|1|1|5|5|3|3|1|2)";
    // As the expected tree shows, 早读, 晚自习, 班会 and 体育 drop out, and 李强 appears only under 数学,
    // though he also takes self-study and meetings.
    text.assignment = R"(年级|班级|语文|数学|早读|晚自习|班会|体育
                         初一|1|张伟|王芳|张伟|李强|张伟|专门人
                         初一|2|张伟|李强|李强|李强|李强|专门人
                         初二|1|陈静|王芳|陈静|陈静|陈静|专门人)";
    return text;
}

// Flattens the tree in its order: a grade label, then its subjects indented one space and their
// teachers two.
std::vector<std::string> Lines(const std::vector<TeacherTreeGrade>& tree)
{
    std::vector<std::string> lines;
    for (const TeacherTreeGrade& grade : tree) {
        lines.push_back(grade.label);
        for (const TeacherTreeSubject& subject : grade.subjects) {
            lines.push_back(" " + subject.subject);
            for (const std::string& teacher : subject.teachers)
                lines.push_back("  " + teacher);
        }
    }
    return lines;
}

TEST(TeacherTreeTest, ListsTheGradesOfTheFilterWithoutSelfStudyMeetingsOrOutsideStaff)
{
    const auto school = BuildSchool(TreeSchool());
    // 王芳 carries a star in both grades, and 张伟, named twice in one column, shows once.
    const std::vector<std::string> first = {"初一年级", " 语文", "  张伟", " 数学", "  王芳*", "  李强"};
    const std::vector<std::string> second = {"初二年级", " 语文", "  陈静", " 数学", "  王芳*"};
    std::vector<std::string> both = first;
    both.insert(both.end(), second.begin(), second.end());
    const struct {
        int filter;
        std::vector<std::string> lines;
    } cases[] = {{0, first}, {1, second}, {2, both}, {-1, both}};
    for (const auto& c : cases)
        EXPECT_EQ(Lines(BuildTeacherTree(school->School(), c.filter)), c.lines) << "filter " << c.filter;
}

TEST(TeacherTreeTest, AnItemNamesTheTeacherWithoutTheCrossGradeStar)
{
    const struct {
        const char* text;
        const char* name;
    } cases[] = {{"王芳*", "王芳"}, {"王芳", "王芳"}, {"*星", "*星"}, {"a*b*", "ab"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TeacherNameOfTreeItem(c.text), c.name) << c.text;
}

}  // namespace
