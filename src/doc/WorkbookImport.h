#pragma once

#include "DataTable.h"
#include "ImportWarning.h"
#include "SchoolInfo.h"
#include "SchoolLimits.h"
#include "Workbook.h"

#include <string>
#include <utility>
#include <vector>

// What the scheduling workbook says about the school, read from its sheets by
// position: 2 lesson hours, 3 teaching assignment, 4 time-exclusion rules,
// 5 name groups (sheet 1 is the author's notes and is not read).
struct WorkbookContents {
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

    // What the workbook got wrong and how it was read, in sheet order; empty
    // for a workbook without mistakes.
    std::vector<ImportWarning> warnings;
};

// Reads sheets 2, 3, 5 and 4, in that order (groups must be known before the
// rules that name them), then the optional sheet "学校信息" found by its name
// (SchoolInfoSheet.h). Returns false, with `out` left empty and a message
// naming the problem, when the workbook has fewer than 5 sheets or describes
// a school beyond the limits above or with a negative count, or a grade name
// the data file cannot hold (one with "="; the message names its cell); the
// message does not name the file, the caller knows it. Names and numbers
// typed with stray spaces, line breaks or full-width digits are read as
// meant, and what was read past is said in `out.warnings`.
[[nodiscard]] bool ImportWorkbookContents(const CWorkbook& book, WorkbookContents& out,
                                          std::string& error);

// Reads the workbook file at `path` (ReadWorkbookFile) and imports it as
// above. Every failure message names the file, whether reading or importing
// failed.
[[nodiscard]] bool ImportWorkbookFile(const std::string& path, WorkbookContents& out,
                                      std::string& error);
