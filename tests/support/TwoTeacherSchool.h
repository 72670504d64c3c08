#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CellWrites.h"
#include "ClassTable.h"
#include "School.h"

// Three classes of 七年级 (an early and an evening self-study row, five
// days) shared by two teachers: 王芳 teaches 数学 and the self-study rows and
// 班会 of every class, 张伟 teaches 语文. The teacher tables are added, empty.
inline std::vector<CClassTable*> BuildTwoTeacherSchool(CSchool& school)
{
    school.gradeNames = {"七年级"};
    school.classCounts = {3};
    school.gradeCount = 1;
    school.morningLessons = 4;
    school.earlyStudyCount = 1;
    school.afternoonLessons = 4;
    school.eveningStudyCount = 1;
    school.daysPerWeek = 5;
    std::vector<CClassTable*> classes;
    for (int c = 0; c < 3; ++c) {
        auto table = std::make_unique<CClassTable>("七年级(" + std::to_string(c + 1) + ")班课程表");
        table->SetDays(5);
        table->SetPeriods(4, 1, 4, 1);
        table->courses.AddCourse("数学", 5, "王芳");
        table->courses.AddCourse("早读", 1, "王芳");
        table->courses.AddCourse("晚自习", 1, "王芳");
        table->courses.AddCourse("班会", 1, "王芳");
        table->courses.AddCourse("语文", 6, "张伟");
        classes.push_back(school.AdoptClassTable(0, c, std::move(table)));
    }
    school.AddTeacherTable("王芳");
    school.AddTeacherTable("张伟");
    return classes;
}

// The school above as a test fixture: its tables, its two teachers, and
// Place to put a lesson the way every writer does. A derived fixture may
// name a message sink before SetUp runs.
class TwoTeacherSchoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        classes = BuildTwoTeacherSchool(school);
        wang = school.FindTeacherTable("王芳");
        zhang = school.FindTeacherTable("张伟");
    }

    ClassCell& Place(int classIndex, int row, int day, const std::string& subject)
    {
        ClassCell& cell = classes[static_cast<size_t>(classIndex)]->Cell(row, day);
        PutLesson(cell, subject);
        return cell;
    }

    CSchool school;
    std::vector<CClassTable*> classes;
    CTeacherTable* wang = nullptr;
    CTeacherTable* zhang = nullptr;
};
