#pragma once

#include "CellWrites.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

// Two grades, three classes; rows 早 1 2 3 4 (three in the morning with
// the 早 row, two in the afternoon) over three days. 张伟 gives 语文 in
// both 七年级 classes and 早读 in 七年级(1).
inline SchoolText SmallSchool()
{
    SchoolText text;
    text.grades = {{"七年级", 2}, {"八年级", 1}};
    text.morning = 3;
    text.early = 1;
    text.afternoon = 2;
    text.evening = 0;
    text.days = 3;
    text.hours = R"(年级|班数|起|止|语文|数学|早读
                    七年级|2|1|2|5|5|3
                    八年级|1|1|1|5|5|3)";
    text.assignment = R"(年级|班级|语文|数学|早读
                         七年级|1|张伟|王芳|张伟
                         七年级|2|张伟|李强|李强
                         八年级|1|陈静|王芳|陈静)";
    return text;
}

// Puts a lesson into a cell as the windows do, so its teacher follows.
inline void Place(CSkedDoc& school, int grade, int classIndex, int row, int day, const std::string& subject)
{
    ClassCell& cell = SchoolOf(school).ClassTable(grade, classIndex)->Cell(row, day);
    PutLesson(cell, subject);
}
