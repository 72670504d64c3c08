#pragma once

#include <string>
#include <utility>
#include <vector>

#include "DataTable.h"
#include "LessonRules.h"
#include "SchoolInfo.h"

// What a school is made of before it is built: its grades, the lesson-hours
// and teaching-assignment sheets, the school day, the name groups and the
// time-exclusion rules, and what the school says about itself. The workbook
// import reads it; CSchoolBuilder makes the school from it.
struct SchoolContents {
    std::vector<std::string> gradeNames;
    std::vector<int> classCounts;  // parallel to gradeNames
    // The sheets as read: cell (row 1, column 1) of the used range at (0, 0),
    // header row included, end-marker row and everything below left out.
    CDataTable hoursGrid;
    CDataTable assignmentGrid;  // empty grade cells filled from the row above

    int morningLessons = 0;     // morning rows, early self-study included
    int earlyStudyCount = 0;
    int afternoonLessons = 0;   // afternoon rows, evening self-study included
    int eveningStudyCount = 0;
    int daysPerWeek = 0;        // at most 7

    // Name groups in sheet order: the group name and its member text, each
    // member followed by one space (one more when an empty cell ended the
    // row), the form the rule list expands.
    std::vector<std::pair<std::string, std::string>> groups;

    struct Rule {
        std::string target;
        int firstDay = 0;
        int lastDay = 0;
        int firstPeriod = 0;
        int lastPeriod = 0;
        std::string courses;  // a course, several, or a group name
    };
    std::vector<Rule> rules;  // numbers as written (1-based)

    // The optional "学校信息" sheet: name, term, dates, period times, class
    // teachers; empty when the workbook has no such sheet.
    SchoolInfo info;

    // The rows of the optional "排课规则" sheet as typed; understood once the
    // school is built, since they name its classes, courses and teachers.
    std::vector<LessonRuleRow> lessonRuleRows;
};
