#pragma once

#include "School.h"
#include "SchoolBuilder.h"

// The school the data-file target reads against, built once: two grades
// whose names contain one another ("一年级" in "十一年级"), 2 and 12
// classes, 5 morning rows (2 early self-study), 5 afternoon rows (1 evening
// self-study), 6 days. Its period labels are 早1 早2 1..7 晚, so a lesson
// line can use each form the reader knows: 第早1节, 第3节, 晚自习.
inline CSchool& DataFileSchool()
{
    static CSchool* built = [] {
        auto* school = new CSchool;
        school->gradeNames = {"一年级", "十一年级"};
        school->classCounts = {2, 12};
        school->gradeCount = 2;
        school->morningLessons = 5;
        school->earlyStudyCount = 2;
        school->afternoonLessons = 5;
        school->eveningStudyCount = 1;
        school->daysPerWeek = 6;
        CSchoolBuilder(*school).BuildClassTables();
        return school;
    }();
    return *built;
}
