#include "WorkbookImport.h"

#include "Text.h"
#include "WorkbookFile.h"

#include <algorithm>

namespace {

constexpr int kHoursSheet = 2;
constexpr int kAssignmentSheet = 3;
constexpr int kRuleSheet = 4;
constexpr int kGroupSheet = 5;
// Columns beyond these are ignored, as the grids and group texts were sized.
constexpr int kMaxGridColumns = 79;
constexpr int kMaxGroupColumns = 51;
// A grade row needs the grade, class count, class range and one subject.
constexpr int kMinHoursColumns = 5;

constexpr const char* kEndMarker = "结束";

// Registers the grade of one lesson-hours row. Only the first row of a grade
// carries its name and class count; further rows of the same grade (a class
// range with other hours) leave the name empty and register nothing.
void RegisterGrade(const CWorkbookSheet& sheet, int row, WorkbookContents& out)
{
    const std::string& name = sheet.Text(row, 1);
    const std::string& countText = sheet.Text(row, 2);
    const int classCount = sked::ReadLeadingInt(countText);
    if (name != "年级" && !name.empty() && !countText.empty() && classCount > 0) {
        out.gradeNames.push_back(name);
        out.classCounts.push_back(classCount);
    }
}

// Grade rows of the lesson-hours sheet; returns the end-marker row, or 0
// when the sheet has none.
int ReadGradeRows(const CWorkbookSheet& sheet, WorkbookContents& out)
{
    const int columns = std::min(sheet.ColumnCount(), kMaxGridColumns);
    for (int row = 1; row <= sheet.RowCount(); ++row) {
        if (sheet.Text(row, 1) == kEndMarker)
            return row;
        for (int column = 1; column <= columns; ++column) {
            const std::string& text = sheet.Text(row, column);
            if (!text.empty())
                out.hoursGrid.SetAt(row - 1, column - 1, text);
        }
        if (sheet.ColumnCount() >= kMinHoursColumns)
            RegisterGrade(sheet, row, out);
    }
    return 0;
}

// The label rows below the end marker. Labels are whole cell texts, so
// "(含早自习)" with ASCII parentheses is the only form recognised; a label
// given twice keeps the later value.
void ReadSchoolDay(const CWorkbookSheet& sheet, int markerRow, WorkbookContents& out)
{
    if (markerRow == 0)
        return;
    for (int row = markerRow + 1; row <= sheet.RowCount(); ++row) {
        const std::string& label = sheet.Text(row, 1);
        const int value = sked::ReadLeadingInt(sheet.Text(row, 2));
        if (label == "上午课数")
            out.morningLessons = value;
        else if (label == "(含早自习)")
            out.earlyStudyCount = value;
        else if (label == "下午课数")
            out.afternoonLessons = value;
        else if (label == "(含晚自习)")
            out.eveningStudyCount = value;
        else if (label == "天数")
            out.daysPerWeek = std::min(value, sked::kMaxDays);
    }
}

// The teaching-assignment sheet; an empty grade cell repeats the grade of the
// row above, so every stored row names its grade.
void ReadAssignments(const CWorkbookSheet& sheet, WorkbookContents& out)
{
    const int columns = std::min(sheet.ColumnCount(), kMaxGridColumns);
    std::string lastGrade;
    for (int row = 1; row <= sheet.RowCount(); ++row) {
        if (sheet.Text(row, 1) == kEndMarker)
            return;
        for (int column = 1; column <= columns; ++column) {
            const std::string& text = sheet.Text(row, column);
            if (!text.empty()) {
                out.assignmentGrid.SetAt(row - 1, column - 1, text);
                if (column == 1)
                    lastGrade = text;
            } else if (column == 1) {
                out.assignmentGrid.SetAt(row - 1, 0, lastGrade);
            }
        }
    }
}

// Name groups: the member text keeps the trailing spaces the rule list's
// expansion expects (see WorkbookContents::groups).
void ReadGroups(const CWorkbookSheet& sheet, WorkbookContents& out)
{
    const int columns = std::min(sheet.ColumnCount(), kMaxGroupColumns);
    for (int row = 1; row <= sheet.RowCount(); ++row) {
        const std::string& name = sheet.Text(row, 1);
        if (name.empty())
            return;
        std::string members;
        for (int column = 2; column <= columns; ++column) {
            const std::string& member = sheet.Text(row, column);
            members += member + " ";
            if (member.empty())
                break;
        }
        if (!sheet.Text(row, 2).empty())
            out.groups.emplace_back(name, members);
    }
}

// Rules from row 2 (row 1 is the header) until the end marker or the first
// row with a gap among the day and period columns and the course.
void ReadRules(const CWorkbookSheet& sheet, WorkbookContents& out)
{
    for (int row = 2; row <= sheet.RowCount(); ++row) {
        if (sheet.Text(row, 1) == kEndMarker)
            return;
        for (int column = 2; column <= 6; ++column)
            if (sheet.Text(row, column).empty())
                return;
        out.rules.push_back({sheet.Text(row, 1), sked::ReadLeadingInt(sheet.Text(row, 2)),
                             sked::ReadLeadingInt(sheet.Text(row, 3)),
                             sked::ReadLeadingInt(sheet.Text(row, 4)),
                             sked::ReadLeadingInt(sheet.Text(row, 5)), sheet.Text(row, 6)});
    }
}

// Maximal runs of assignment rows (from row 2) with the same grade cell. The
// model files each run as one grade of classes, so it bounds them as grades.
int CountAssignmentBlocks(const CDataTable& grid)
{
    int blocks = 0;
    for (int row = 1; row < grid.RowCount(); ++row)
        if (row == 1 || grid.GetAt(row, 0) != grid.GetAt(row - 1, 0))
            ++blocks;
    return blocks;
}

std::string Exceeds(const std::string& what, long long value, int limit)
{
    return what + " " + std::to_string(value) + " 超过上限 " + std::to_string(limit);
}

bool CheckSchoolDay(const WorkbookContents& in, std::string& error)
{
    const std::pair<const char*, int> counts[] = {
        {"上午课数", in.morningLessons},      {"早自习数", in.earlyStudyCount},
        {"下午课数", in.afternoonLessons},    {"晚自习数", in.eveningStudyCount},
        {"天数", in.daysPerWeek}};
    for (const auto& [label, value] : counts) {
        if (value < 0) {
            error = std::string(label) + " " + std::to_string(value) + " 不能是负数";
            return false;
        }
    }
    // Counts saturate at INT_MAX when read; their sum must not wrap round
    // to a small number that passes.
    const long long rows = static_cast<long long>(in.morningLessons) + in.afternoonLessons;
    if (rows > sked::kMaxPeriodRows) {
        error = Exceeds("每天的课数 (上午课数+下午课数)", rows, sked::kMaxPeriodRows);
        return false;
    }
    if (in.earlyStudyCount > in.morningLessons) {
        error = "早自习数 " + std::to_string(in.earlyStudyCount) + " 超过上午课数 " +
                std::to_string(in.morningLessons);
        return false;
    }
    if (in.eveningStudyCount > in.afternoonLessons) {
        error = "晚自习数 " + std::to_string(in.eveningStudyCount) + " 超过下午课数 " +
                std::to_string(in.afternoonLessons);
        return false;
    }
    return true;
}

bool CheckLimits(const WorkbookContents& in, std::string& error)
{
    const int grades = static_cast<int>(in.gradeNames.size());
    if (grades > sked::kMaxGrades) {
        error = Exceeds("年级数", grades, sked::kMaxGrades);
        return false;
    }
    for (int grade = 0; grade < grades; ++grade) {
        if (in.classCounts[grade] > sked::kMaxClassesPerGrade) {
            error = Exceeds(in.gradeNames[grade] + " 的班数", in.classCounts[grade],
                            sked::kMaxClassesPerGrade);
            return false;
        }
    }
    const int blocks = CountAssignmentBlocks(in.assignmentGrid);
    if (blocks > sked::kMaxGrades) {
        error = Exceeds("课务分工表中的年级段数", blocks, sked::kMaxGrades);
        return false;
    }
    return CheckSchoolDay(in, error);
}

}  // namespace

bool ImportWorkbookContents(const CWorkbook& book, WorkbookContents& out, std::string& error)
{
    out = WorkbookContents{};
    if (book.SheetCount() < kGroupSheet) {
        error = "工作簿只有 " + std::to_string(book.SheetCount()) +
                " 个工作表，至少需要 5 个 (说明、课时表、课务分工、不排课时间、名称组)";
        return false;
    }
    WorkbookContents read;
    const CWorkbookSheet& hours = book.Sheet(kHoursSheet);
    ReadSchoolDay(hours, ReadGradeRows(hours, read), read);
    ReadAssignments(book.Sheet(kAssignmentSheet), read);
    ReadGroups(book.Sheet(kGroupSheet), read);
    ReadRules(book.Sheet(kRuleSheet), read);
    if (!CheckLimits(read, error))
        return false;
    out = std::move(read);
    return true;
}

bool ImportWorkbookFile(const std::string& path, WorkbookContents& out, std::string& error)
{
    out = WorkbookContents{};
    CWorkbook book;
    if (!ReadWorkbookFile(path, book, error))
        return false;
    if (!ImportWorkbookContents(book, out, error)) {
        error = "无法导入排课工作簿 " + path + ": " + error;
        return false;
    }
    return true;
}
