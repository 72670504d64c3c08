/*
 * Turns contents already read into a working school. SetContents copies the grades, both sheets,
 * the shape of the day, the school information and the rule rows into the CSchool. Build then runs
 * its steps in a fixed order. It makes the class tables and their courses from the lesson-hours
 * sheet, then the teacher lists and one teacher table per name from the assignment sheet. Next it
 * tells each teacher table its classes, and last it resolves the lesson rules. Each step looks up
 * tables that an earlier step created.
 */
#include "SchoolBuilder.h"

#include <algorithm>
#include <memory>

#include "ClassName.h"
#include "PeriodLabels.h"
#include "School.h"
#include "Text.h"

namespace {

// A linear search; this keeps each list in the order names were first seen.
bool Holds(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A teacher cell that names one of the school's teachers.
bool IsTeacherName(const std::string& name)
{
    // Empty cells and the outside-person marker name no teacher, so they get no list entry and no
    // teacher table.
    return !name.empty() && name != sked::kOutsidePerson;
}

}  // namespace

void CSchoolBuilder::SetContents(const SchoolContents& contents)
{
    school.gradeNames = contents.gradeNames;
    // Converts the int counts element by element into the school's unsigned list.
    school.classCounts.assign(contents.classCounts.begin(), contents.classCounts.end());
    // The grade count follows gradeNames, to which classCounts runs parallel.
    school.gradeCount = static_cast<int>(school.gradeNames.size());
    school.hoursGrid = contents.hoursGrid;
    school.assignmentGrid = contents.assignmentGrid;
    school.morningLessons = contents.morningLessons;
    school.earlyStudyCount = contents.earlyStudyCount;
    school.afternoonLessons = contents.afternoonLessons;
    school.eveningStudyCount = contents.eveningStudyCount;
    school.daysPerWeek = contents.daysPerWeek;
    school.schoolInfo = contents.info;
    school.lessonRules.rows = contents.lessonRuleRows;
    // Groups first: the rules resolve group names as they are added.
    for (const auto& [name, members] : contents.groups)
        school.timeRules.AddGroup(name, members);
    for (const SchoolContents::Rule& rule : contents.rules)
        school.timeRules.AddRule(rule.target, rule.firstDay, rule.lastDay, rule.firstPeriod, rule.lastPeriod,
                                 rule.courses);
}

void CSchoolBuilder::Build()
{
    // Class tables must exist before the teacher steps, since InitTeacherClassInfo finds them by
    // grade name and class.
    BuildClassTables();
    BuildTeacherLists();
    InitTeacherClassInfo();
    // Resolved last, because the rule rows name classes, courses and teachers that only now exist.
    school.lessonRules.Resolve(school, school.lessonRules.rows);
}

int CSchoolBuilder::BuildPeriodLabels()
{
    school.periodLabels = sked::PeriodLabels(school.morningLessons, school.earlyStudyCount, school.afternoonLessons,
                                             school.eveningStudyCount);
    return static_cast<int>(school.periodLabels.size());
}

bool CSchoolBuilder::BuildClassTables()
{
    BuildPeriodLabels();
    // Both bounds keep the loops inside the fixed classTables array, whatever the counts say.
    for (int g = 0; g < school.gradeCount && g < CSchool::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < CSchool::kMaxClasses; ++c) {
            // The title takes the 1-based class number, so c = 0 gives class 1.
            auto table =
                std::make_unique<CClassTable>(ClassTableTitle(school.gradeNames[static_cast<size_t>(g)], c + 1));
            // The table was moved into the school, so the returned pointer is the one to
            // configure.
            CClassTable* adopted = school.AdoptClassTable(g, c, std::move(table));
            adopted->SetDays(school.daysPerWeek);
            adopted->SetPeriods(school.morningLessons, school.earlyStudyCount, school.afternoonLessons,
                                school.eveningStudyCount);
        }
    // Courses come after every table is adopted, because AddClassCourse looks each table up in the
    // school.
    AddCoursesFromHoursGrid();
    return true;
}

void CSchoolBuilder::AddCoursesFromHoursGrid()
{
    const CDataTable& hours = school.hoursGrid;
    std::string gradeName;
    // Row 0 is the header whose cells name the subjects. A blank grade cell keeps the grade of the
    // row above, so rows "高一", "", "" all belong to 高一.
    for (int r = 1; r < hours.RowCount(); ++r) {
        if (!hours.GetAt(r, 0).empty())
            gradeName = hours.GetAt(r, 0);
        // Columns 2 and 3 give the first and last class number. For example, 3 and 5 cover class
        // indices 2 to 4, and an unreadable or zero first number skips the row.
        const int first = sked::ReadLeadingInt(hours.GetAt(r, 2));
        const int last = sked::ReadLeadingInt(hours.GetAt(r, 3));
        if (first <= 0 || last < first)
            continue;
        // From column 4 on, each cell is a lesson count for the subject named in the header above
        // it.
        for (int k = 4; k < hours.ColumnCount(); ++k) {
            const int lessons = sked::ReadLeadingInt(hours.GetAt(r, k));
            if (lessons <= 0)
                continue;
            // Classes beyond the grade are refused by AddClassCourse; stop
            // there rather than walking an absurd range.
            for (int c = first - 1; c <= last - 1 && c < CSchool::kMaxClasses; ++c)
                AddClassCourse(gradeName, c, hours.GetAt(0, k), lessons);
        }
    }
}

bool CSchoolBuilder::AddClassCourse(const std::string& gradeName, int classIndex, const std::string& subject,
                                    int lessons)
{
    int g = -1;
    for (int i = 0; i < school.gradeCount && i < static_cast<int>(school.gradeNames.size()); ++i)
        if (school.gradeNames[static_cast<size_t>(i)] == gradeName)
            g = i;  // the last grade of that name
    if (g < 0 || classIndex < 0 || classIndex >= school.ClassCount(g))
        return false;
    CClassTable* table = school.ClassTable(g, classIndex);
    if (!table)
        return false;

    const CDataTable& assignment = school.assignmentGrid;
    std::string teacher;
    // Rows match on exact grade text and 1-based class number. If no row or subject column
    // matches, the teacher stays "" and the course is added without one.
    for (int row = 1; row < assignment.RowCount(); ++row) {
        if (assignment.GetAt(row, 0) != gradeName || sked::ReadLeadingInt(assignment.GetAt(row, 1)) != classIndex + 1)
            continue;
        // The first column whose header equals the subject gives the teacher.
        for (int j = 2; j < assignment.ColumnCount(); ++j)
            if (assignment.GetAt(0, j) == subject) {
                teacher = assignment.GetAt(row, j);
                break;
            }
        break;  // only the first row of the class counts
    }
    table->courses.AddCourse(subject, lessons, teacher);
    return true;
}

bool CSchoolBuilder::BuildTeacherLists()
{
    // Blocks are runs of consecutive rows with the same grade cell: a grade
    // written in two places of the sheet makes two blocks. Each block has
    // one list of gradeTeachers; a block beyond those lists (the import
    // refuses such a sheet) contributes nothing.
    const CDataTable& assignment = school.assignmentGrid;
    const int rows = assignment.RowCount();
    const int columns = assignment.ColumnCount();
    int blockStart = 1;
    // Blocks are numbered by run, not by grade name, and stop at kMaxGrades.
    for (int block = 0; blockStart < rows && block < CSchool::kMaxGrades; ++block) {
        const std::string& grade = assignment.GetAt(blockStart, 0);
        int blockEnd = blockStart + 1;
        while (blockEnd < rows && assignment.GetAt(blockEnd, 0) == grade)
            ++blockEnd;
        auto& list = school.gradeTeachers[static_cast<size_t>(block)];
        // Columns are walked outermost, so a block's list holds the teachers of column 2 before
        // those of column 3.
        for (int k = 2; k < columns; ++k)
            for (int row = blockStart; row < blockEnd; ++row) {
                const std::string& name = assignment.GetAt(row, k);
                if (IsTeacherName(name) && !Holds(list, name))
                    list.push_back(name);
            }
        blockStart = blockEnd;
    }

    // A name met again in a later block, even one of the same grade written elsewhere, is recorded
    // once as cross-grade.
    for (const auto& list : school.gradeTeachers)
        for (const std::string& name : list) {
            if (!Holds(school.allTeachers, name))
                school.allTeachers.push_back(name);
            else if (!Holds(school.crossGradeTeachers, name))
                school.crossGradeTeachers.push_back(name);
        }

    // One table per distinct name, in allTeachers order.
    for (const std::string& name : school.allTeachers)
        school.AddTeacherTable(name);  // numbered position + 1
    return true;
}

void CSchoolBuilder::InitTeacherClassInfo()
{
    const CDataTable& assignment = school.assignmentGrid;
    for (int i = 1; i < assignment.RowCount(); ++i) {
        const std::string& grade = assignment.GetAt(i, 0);
        // An unreadable or zero class number gives a negative index, and the row is skipped.
        const int classIndex = sked::ReadLeadingInt(assignment.GetAt(i, 1)) - 1;
        if (classIndex < 0)
            continue;
        CClassTable* table = school.FindClassTable(grade, classIndex);
        if (!table)
            continue;
        for (int j = 2; j < assignment.ColumnCount(); ++j) {
            const std::string& teacher = assignment.GetAt(i, j);
            if (!IsTeacherName(teacher))
                continue;
            if (CTeacherTable* teacherTable = school.FindTeacherTable(teacher))
                teacherTable->AddAssignment(grade, assignment.GetAt(0, j), table);
            else
                school.Message("CSkedDoc::InitTeacherClassInfo");  // the text users have always seen
        }
    }
}
