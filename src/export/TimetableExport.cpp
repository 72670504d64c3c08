#include "TimetableExport.h"

#include "DocFiles.h"
#include "ExportStyle.h"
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

// The files that hold the school: an export must not take their place,
// nor take a workbook's name in the school folder (an export named
// "排课工作簿.xls" there would be read as the school next time).
bool IsSchoolFile(const CSkedDoc& doc, const std::string& path)
{
    const std::string folder = doc.ProgramFolder();
    for (const std::string& file : {doc.WorkbookPath(), doc.DataFilePath(), folder + CSkedDoc::kWorkbookName,
                                    folder + CSkedDoc::kXlsxWorkbookName})
        if (!file.empty() && docfiles::SameFile(path, file))
            return true;
    return false;
}

}  // namespace

bool ExportTimetablesXlsx(const CSkedDoc& doc, const std::string& path, std::string& error)
{
    std::string problem;
    if (IsSchoolFile(doc, path)) {
        problem = "这是学校的排课工作簿或课表文件，不能用导出的文件替换";
    } else {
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
