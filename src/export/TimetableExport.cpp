#include "TimetableExport.h"

#include "ExportStyle.h"
#include "OutputGuard.h"
#include "SkedDoc.h"
#include "TimetableSheet.h"
#include "WholeSchoolSheet.h"
#include "XlsxOutput.h"

namespace {

void AddClassTimetables(CTimetableSheet& sheet, const CSkedDoc& doc)
{
    for (int grade = 0; grade < doc.gradeCount; ++grade) {
        for (int c = 0; c < doc.ClassCount(grade); ++c) {
            const CClassTable* table = doc.ClassTable(grade, c);
            if (table == nullptr)
                continue;
            sheet.Add({table->title, [table](int row, int day) {
                           const ClassCell& cell = table->Cell(row, day);
                           return ExportedCell{cell.Lesson(), cell.Teacher()};
                       }});
        }
    }
}

void AddTeacherTimetables(CTimetableSheet& sheet, const CSkedDoc& doc)
{
    for (const auto& teacher : doc.teacherTables) {
        const std::string title =
            teacher->name + " 教师任课情况表 [共" + std::to_string(teacher->LessonCount()) + "节课]";
        const CTeacherTable* table = teacher.get();
        sheet.Add({title, [table](int row, int day) { return ExportedCell{table->CellText(row, day), ""}; }});
    }
}

}  // namespace

bool ExportTimetablesXlsx(const CSkedDoc& doc, const std::string& path, std::string& error)
{
    std::string problem = sked::OutputRefusal(path, &doc);
    if (problem.empty()) {
        const auto fill = [&doc](lxw_workbook* book, std::string&) {
            const CExportStyle style(book);
            CTimetableSheet classes(book, "班级课表", style, doc);
            AddClassTimetables(classes, doc);
            classes.Finish();
            CTimetableSheet teachers(book, "教师课表", style, doc);
            AddTeacherTimetables(teachers, doc);
            teachers.Finish();
            WriteWholeSchoolSheet(book, style, doc);
            return true;
        };
        if (xlsx_output::WriteWorkbook(path, xlsx_output::Existing::Replace, fill, problem))
            return true;
    }
    error = "无法导出 " + path + ": " + problem;
    return false;
}
