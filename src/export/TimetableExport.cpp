#include "TimetableExport.h"

#include "ExportStyle.h"
#include "Messages.h"
#include "OutputGuard.h"
#include "SkedDoc.h"
#include "TimetableSheet.h"
#include "WholeSchoolSheet.h"
#include "XlsxOutput.h"

namespace {

// The steps of an export: one a timetable and one for the whole-school
// sheet fill the first third of the bar; writing the file out when it is
// closed, which cannot be followed, takes about twice as long as filling
// its sheets (the largest school: about 1 s and 2 s), so the bar waits there.
class ExportSteps {
public:
    ExportSteps(const CSkedDoc& doc, IProgressSink& sink) : sink(sink)
    {
        for (int grade = 0; grade < doc.gradeCount; ++grade)
            total += doc.ClassCount(grade);
        total += static_cast<int>(doc.teacherTables.size()) + 1;
        total *= 3;
    }

    void Step() { sink.ShowDone(++done, total); }

private:
    IProgressSink& sink;
    int done = 0;
    int total = 0;
};

void AddClassTimetables(CTimetableSheet& sheet, const CSkedDoc& doc, ExportSteps& steps)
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
            steps.Step();
        }
    }
}

void AddTeacherTimetables(CTimetableSheet& sheet, const CSkedDoc& doc, ExportSteps& steps)
{
    for (const auto& teacher : doc.teacherTables) {
        const std::string title =
            teacher->name + " 教师任课情况表 [共" + std::to_string(teacher->LessonCount()) + "节课]";
        const CTeacherTable* table = teacher.get();
        sheet.Add({title, [table](int row, int day) { return ExportedCell{table->CellText(row, day), ""}; }});
        steps.Step();
    }
}

}  // namespace

bool ExportTimetablesXlsx(const CSkedDoc& doc, const std::string& path, std::string& error,
                          IProgressSink* progress)
{
    std::string problem = sked::OutputRefusal(path, &doc);
    if (problem.empty()) {
        // Runs in the writing process: the steps reach `progress` through it.
        const auto fill = [&doc](lxw_workbook* book, IProgressSink& sink, std::string&) {
            ExportSteps steps(doc, sink);
            const CExportStyle style(book);
            CTimetableSheet classes(book, "班级课表", style, doc);
            AddClassTimetables(classes, doc, steps);
            classes.Finish();
            CTimetableSheet teachers(book, "教师课表", style, doc);
            AddTeacherTimetables(teachers, doc, steps);
            teachers.Finish();
            WriteWholeSchoolSheet(book, style, doc);
            steps.Step();
            return true;
        };
        const bool written = xlsx_output::WriteWorkbook(path, xlsx_output::Existing::Replace, fill, problem, progress);
        if (progress)
            progress->SetProgress(0);
        if (written)
            return true;
    }
    error = "无法导出 " + path + ": " + problem;
    return false;
}
