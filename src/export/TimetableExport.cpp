#include "TimetableExport.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "ContentsSheet.h"
#include "ExportPage.h"
#include "ExportStyle.h"
#include "Messages.h"
#include "OutputGuard.h"
#include "SheetPlan.h"
#include "SheetTitle.h"
#include "SkedDoc.h"
#include "TimetableSheet.h"
#include "WholeSchoolSheet.h"
#include "XlsxOutput.h"

namespace {

constexpr const char* kWholeSchool = "总表";

// The steps of an export: one a timetable and one for the whole-school
// sheet fill the first third of the bar; writing the file out when it is
// closed, which cannot be followed, takes about twice as long as filling
// its sheets, so the bar waits there.
class ExportSteps {
public:
    ExportSteps(const CSkedDoc& doc, IProgressSink& sink) : sink(sink)
    {
        for (int grade = 0; grade < doc.School().gradeCount; ++grade)
            total += doc.School().ClassCount(grade);
        total += static_cast<int>(doc.School().teacherTables.size()) + 1;
        total *= 3;
    }

    void Step() { sink.ShowDone(++done, total); }

private:
    IProgressSink& sink;
    int done = 0;
    int total = 0;
};

// The timetables of one kind, group by group, each with its line in "目录".
struct TimetableList {
    std::vector<TimetableGroup> groups;
    std::vector<std::vector<ExportedTimetable>> timetables;  // by group
    std::vector<std::vector<ContentsEntry>> entries;          // by group: group and text, the place still to come
};

TimetableList ClassTimetables(const CSkedDoc& doc)
{
    const CSchool& school = doc.School();
    TimetableList list;
    for (int grade = 0; grade < school.gradeCount; ++grade) {
        const auto at = static_cast<std::size_t>(grade);
        const std::string gradeName = at < school.gradeNames.size() ? school.gradeNames[at] : "";
        list.groups.push_back({gradeName, 0});
        list.timetables.emplace_back();
        list.entries.emplace_back();
        for (int c = 0; c < school.ClassCount(grade); ++c) {
            const CClassTable* table = school.ClassTable(grade, c);
            if (table == nullptr)
                continue;
            list.timetables.back().push_back({table->title, [table](int row, int day) {
                                                   const ClassCell& cell = table->Cell(row, day);
                                                   return ExportedCell{cell.Lesson(), cell.Teacher()};
                                               }});
            list.entries.back().push_back({gradeName, table->title, "", 0});
            ++list.groups.back().count;
        }
    }
    return list;
}

// A teacher goes with the first grade whose teachers they are; one of no
// grade (none in a school read from its workbook) with a group of its own.
TimetableList TeacherTimetables(const CSkedDoc& doc)
{
    const CSchool& school = doc.School();
    std::unordered_map<std::string, std::size_t> gradeOf;
    const auto grades = static_cast<std::size_t>(std::max(school.gradeCount, 0));
    for (std::size_t g = grades; g-- > 0;)
        for (const std::string& name : school.gradeTeachers[g])
            gradeOf[name] = g;
    TimetableList list;
    for (std::size_t g = 0; g <= grades; ++g) {
        list.groups.push_back({g < school.gradeNames.size() && g < grades ? school.gradeNames[g] : "其他", 0});
        list.timetables.emplace_back();
        list.entries.emplace_back();
    }
    for (const auto& teacher : school.teacherTables) {
        const auto found = gradeOf.find(teacher->name);
        const std::size_t g = found == gradeOf.end() ? grades : found->second;
        const CTeacherTable* table = teacher.get();
        const std::string title =
            teacher->name + " 教师任课情况表 [共" + std::to_string(teacher->LessonCount()) + "节课]";
        list.timetables[g].push_back(
            {title, [table](int row, int day) { return ExportedCell{table->CellText(row, day), ""}; }});
        list.entries[g].push_back({"", teacher->name, "", 0});
        ++list.groups[g].count;
    }
    return list;
}

// Writes the timetables on the sheets of the plan; returns their lines of
// "目录", each with its place (a teacher's under the name of its sheet).
std::vector<ContentsEntry> WriteTimetables(lxw_workbook* book, const CExportStyle& style, const CSkedDoc& doc,
                                           const CSheetTitle& title, const std::string& kind, TimetableList list,
                                           std::vector<std::string>& taken, ExportSteps& steps)
{
    std::vector<ContentsEntry> contents;
    std::unique_ptr<CTimetableSheet> sheet;
    std::string sheetName;
    for (const SheetSlice& slice : PlanSheets(kind, list.groups, CTimetableSheet::kMaxTimetables, taken)) {
        if (slice.name != sheetName) {
            if (sheet)
                sheet->Finish();
            sheetName = slice.name;
            sheet = std::make_unique<CTimetableSheet>(book, sheetName, style, doc.School(), title);
        }
        for (std::size_t i = slice.first; i < slice.first + slice.count; ++i) {
            ContentsEntry entry = list.entries[slice.group][i];
            entry.row = sheet->Add(list.timetables[slice.group][i]);
            entry.sheet = sheetName;
            if (entry.group.empty())
                entry.group = sheetName;
            contents.push_back(std::move(entry));
            steps.Step();
        }
    }
    if (sheet)
        sheet->Finish();
    return contents;
}

std::uint8_t PaperCode(ExportPaper paper)
{
    return paper == ExportPaper::A4 ? export_page::kPaperA4 : export_page::kPaperA3;
}

}  // namespace

std::optional<ExportPaper> ReadExportPaper(const std::string& word)
{
    if (word == "A4")
        return ExportPaper::A4;
    if (word == "A3")
        return ExportPaper::A3;
    return std::nullopt;
}

bool ExportTimetablesXlsx(const CSkedDoc& doc, const std::string& path, std::string& error,
                          IProgressSink* progress, const ExportOptions& options)
{
    std::string problem = sked::OutputRefusal(path, &doc);
    if (problem.empty()) {
        const CSheetTitle title(doc.School().schoolInfo, options.date.value_or(Today()));
        // Runs in the writing process: the steps reach `progress` through it.
        const auto fill = [&doc, &title, &options](lxw_workbook* book, IProgressSink& sink, std::string&) {
            ExportSteps steps(doc, sink);
            const CExportStyle style(book);
            CContentsSheet contents(book, style, title);
            std::vector<std::string> taken{CContentsSheet::kName, kWholeSchool};
            const std::vector<ContentsEntry> classes =
                WriteTimetables(book, style, doc, title, "班级课表", ClassTimetables(doc), taken, steps);
            const std::vector<ContentsEntry> teachers =
                WriteTimetables(book, style, doc, title, "教师课表", TeacherTimetables(doc), taken, steps);
            WriteWholeSchoolSheet(book, style, doc.School(), title, PaperCode(options.wholeSchoolPaper));
            contents.Write(classes, teachers, kWholeSchool);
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
