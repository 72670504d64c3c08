#include "CliCommands.h"

#include <filesystem>
#include <ostream>

#include "CliSupport.h"
#include "SkedDoc.h"

namespace cli {
namespace {

int FilledCells(const CSkedDoc& doc)
{
    int filled = 0;
    for (int g = 0; g < doc.gradeCount; ++g)
        for (int c = 0; c < doc.ClassCount(g); ++c)
            if (const CClassTable* table = doc.ClassTable(g, c))
                for (int row = 0; row < doc.PeriodCount(); ++row)
                    for (int day = 0; day < doc.daysPerWeek; ++day)
                        filled += table->Cell(row, day).IsEmpty() ? 0 : 1;
    return filled;
}

}  // namespace

int Info(const CSkedDoc& doc, std::ostream& out, std::ostream& err)
{
    for (const ImportWarning& warning : doc.ImportWarnings())
        err << "警告: " << ImportWarningText(warning) << '\n';
    int classes = 0;
    for (int g = 0; g < doc.gradeCount; ++g)
        classes += doc.ClassCount(g);
    out << "workbook: " << std::filesystem::path(doc.WorkbookPath()).filename().string() << '\n';
    // The school's own name and term, from its "学校信息" sheet when given.
    if (!doc.schoolInfo.schoolName.empty())
        out << "school: " << doc.schoolInfo.schoolName << '\n';
    if (!doc.schoolInfo.term.empty())
        out << "term: " << doc.schoolInfo.term << '\n';
    out << "grades: " << doc.gradeCount << '\n';
    for (int g = 0; g < doc.gradeCount; ++g)
        out << "grade " << (g + 1) << ": " << doc.gradeNames[static_cast<size_t>(g)] << " (" << doc.ClassCount(g)
            << " classes)\n";
    out << "classes: " << classes << '\n';
    out << "periods:";
    for (const std::string& label : doc.periodLabels)
        out << ' ' << label;
    out << '\n';
    out << "days: " << doc.daysPerWeek << '\n';
    out << "teachers: " << doc.allTeachers.size() << '\n';
    out << "cross-grade teachers: " << doc.crossGradeTeachers.size() << '\n';
    out << "rules: " << doc.timeRules.rules.size() << '\n';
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
        return LessonText(cell.Lesson(), cell.locked != 0);
    });
    return 0;
}

int ShowTeacher(const CSkedDoc& doc, const std::string& name, std::ostream& out, std::ostream& err)
{
    const CTeacherTable* teacher = doc.FindTeacherTable(name);
    if (!teacher) {
        err << "没有这个教师: " << name << '\n';
        return 1;
    }
    out << teacher->number << ". " << teacher->name << " 教师任课情况表 [共" << teacher->LessonCount() << "节课]\n";
    PrintGrid(doc, out, [&](int row, int day) {
        bool locked = false;
        for (const ClassCell* cell : teacher->cells)
            if (cell->period == row && cell->day == day && cell->locked)
                locked = true;
        return LessonText(teacher->CellText(row, day), locked);
    });
    return 0;
}

int Save(CSkedDoc& doc, std::ostream& out)
{
    if (!doc.SaveDataFile())
        return 1;
    out << "saved: " << doc.DataFilePath() << '\n';
    return 0;
}

}  // namespace cli
