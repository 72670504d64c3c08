/*
 * Implements the command line's report commands and its save. Info prints facts about the workbook
 * and school, and sends any import warnings to err. ShowClass and ShowTeacher print one week's
 * grid through PrintGrid, formatting each cell with LessonText. Each command returns 0 on success.
 * It returns 1 when a class or teacher name is unknown, with the message on err, or when saving
 * fails.
 */
#include "CliCommands.h"

#include <filesystem>
#include <ostream>

#include "CliSupport.h"
#include "SkedDoc.h"

namespace cli {
namespace {

// Counts the non-empty cells of every class over each period row and day; this is the "lessons"
// total. Classes for which ClassTable gives null are skipped.
int FilledCells(const CSkedDoc& doc)
{
    const CSchool& school = doc.School();
    int filled = 0;
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                for (int row = 0; row < school.PeriodCount(); ++row)
                    for (int day = 0; day < school.daysPerWeek; ++day)
                        filled += table->Cell(row, day).IsEmpty() ? 0 : 1;
    return filled;
}

// The rules of the "排课规则" sheet as understood, one line each; nothing
// for a workbook without the sheet. The rows left out are the warnings.
void PrintLessonRules(const CLessonRules& rules, std::ostream& out)
{
    // Empty rows mean there is no sheet, so nothing is printed. A sheet whose rows all failed
    // still prints "lesson rules: 0".
    if (rules.rows.empty())
        return;
    out << "lesson rules: " << rules.rules.size() << '\n';
    for (const LessonRule& rule : rules.rules)
        out << "lesson rule: " << LessonRuleText(rule) << '\n';
}

}  // namespace

int Info(const CSkedDoc& doc, std::ostream& out, std::ostream& err)
{
    for (const ImportWarning& warning : doc.ImportWarnings())
        err << "警告: " << ImportWarningText(warning) << '\n';
    // The class total is summed before the per-grade lines so it can be printed after them.
    int classes = 0;
    for (int g = 0; g < doc.School().gradeCount; ++g)
        classes += doc.School().ClassCount(g);
    // Only the file name is printed, not its directory.
    out << "workbook: " << std::filesystem::path(doc.WorkbookPath()).filename().string() << '\n';
    // The school's own name and term, from its "学校信息" sheet when given.
    if (!doc.School().schoolInfo.schoolName.empty())
        out << "school: " << doc.School().schoolInfo.schoolName << '\n';
    if (!doc.School().schoolInfo.term.empty())
        out << "term: " << doc.School().schoolInfo.term << '\n';
    out << "grades: " << doc.School().gradeCount << '\n';
    for (int g = 0; g < doc.School().gradeCount; ++g)
        out << "grade " << (g + 1) << ": " << doc.School().gradeNames[static_cast<size_t>(g)] << " ("
            << doc.School().ClassCount(g) << " classes)\n";
    out << "classes: " << classes << '\n';
    out << "periods:";
    for (const std::string& label : doc.School().periodLabels)
        out << ' ' << label;
    out << '\n';
    out << "days: " << doc.School().daysPerWeek << '\n';
    out << "teachers: " << doc.School().allTeachers.size() << '\n';
    out << "cross-grade teachers: " << doc.School().crossGradeTeachers.size() << '\n';
    out << "rules: " << doc.School().timeRules.rules.size() << '\n';
    PrintLessonRules(doc.School().lessonRules, out);
    out << "lessons: " << FilledCells(doc) << '\n';
    return 0;
}

int ShowClass(const CSkedDoc& doc, const std::string& className, std::ostream& out, std::ostream& err)
{
    const CClassTable* table = FindClass(doc, className);
    if (!table) {
        err << "没有这个班级: " << className << '\n';
        return 1;
    }
    out << table->title << '\n';
    PrintGrid(doc, out, [&](int row, int day) {
        const ClassCell& cell = table->Cell(row, day);
        return LessonText(cell.Lesson(), cell.Locked());
    });
    return 0;
}

int ShowTeacher(const CSkedDoc& doc, const std::string& name, std::ostream& out, std::ostream& err)
{
    const CTeacherTable* teacher = doc.School().FindTeacherTable(name);
    if (!teacher) {
        err << "没有这个教师: " << name << '\n';
        return 1;
    }
    out << teacher->number << ". " << teacher->name << " 教师任课情况表 [共" << teacher->LessonCount() << "节课]\n";
    PrintGrid(doc, out, [&](int row, int day) {
        // A teacher's cell counts as locked if any of the teacher's class cells at this row and
        // day is locked. The loop does not stop at the first match, which leaves the result
        // unchanged.
        bool locked = false;
        for (const ClassCell* cell : teacher->cells)
            if (cell->period == row && cell->day == day && cell->Locked())
                locked = true;
        return LessonText(teacher->CellText(row, day), locked);
    });
    return 0;
}

int Save(CSkedDoc& doc, std::ostream& out)
{
    // On failure nothing is printed here; the caller only sees status 1.
    if (!doc.SaveDataFile())
        return 1;
    out << "saved: " << doc.DataFilePath() << '\n';
    return 0;
}

}  // namespace cli
