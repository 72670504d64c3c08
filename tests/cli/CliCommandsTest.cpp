#include <gtest/gtest.h>

#include <sstream>

#include "CellWrites.h"
#include "CliCommands.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"

namespace {

TEST(CliCommands, InfoSummarisesTheSchool)
{
    auto school = BuildSchool(SmallSchool());
    PutLesson(SchoolOf(*school).ClassTable(0, 0)->Cell(1, 0), "语文");
    PutLesson(SchoolOf(*school).ClassTable(1, 0)->Cell(0, 2), "早读");
    std::ostringstream out, err;
    EXPECT_EQ(cli::Info(*school, out, err), 0);
    const std::string text = out.str();
    for (const char* line : {"grades: 2\n", "classes: 3\n", "periods: 早 1 2 3 4\n", "days: 3\n", "teachers: 4\n",
                             "cross-grade teachers: 1\n", "lessons: 2\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST(CliCommands, ShowPrintsTheClassGrid)
{
    auto school = BuildSchool(SmallSchool());
    CClassTable* table = SchoolOf(*school).ClassTable(0, 1);
    PutLesson(table->Cell(0, 0), "早读");
    PutLesson(table->Cell(1, 2), "数学");
    PutLock(table->Cell(1, 2), true);
    std::ostringstream out, err;
    EXPECT_EQ(cli::ShowClass(*school, "七年级(2)", out, err), 0);
    EXPECT_EQ(out.str(),
              "七年级(2)班课程表\n"
              "早\t早读\t-\t-\n"
              "1\t-\t-\t数学*\n"
              "2\t-\t-\t-\n"
              "3\t-\t-\t-\n"
              "4\t-\t-\t-\n");
    EXPECT_EQ(cli::ShowClass(*school, "七年级(3)", out, err), 1);
    EXPECT_NE(err.str().find("七年级(3)"), std::string::npos);
}

TEST(CliCommands, TeacherShowsCombinedClassesUnderTheNumberedTitle)
{
    auto school = BuildSchool(SmallSchool());
    for (int c = 0; c < 2; ++c) {
        ClassCell& cell = SchoolOf(*school).ClassTable(0, c)->Cell(2, 1);
        PutLesson(cell, "语文");
    }
    std::ostringstream out, err;
    EXPECT_EQ(cli::ShowTeacher(*school, "张伟", out, err), 0);
    EXPECT_EQ(out.str(),
              "1. 张伟 教师任课情况表 [共1节课]\n"
              "早\t-\t-\t-\n"
              "1\t-\t-\t-\n"
              "2\t-\t七年级1.2语文\t-\n"
              "3\t-\t-\t-\n"
              "4\t-\t-\t-\n");
    EXPECT_EQ(cli::ShowTeacher(*school, "无名", out, err), 1);
}

}  // namespace
