#include "WorkbookImport.h"

#include "LessonRuleSheet.h"
#include "SchoolInfoSheet.h"
#include "Text.h"
#include "WorkbookFile.h"
#include "WorkbookTidy.h"

#include <algorithm>
#include <iterator>
#include <tuple>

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
constexpr const char* kEmptyCellText = "[空白]";

// "班数 是空的" or "班数 \"#DIV/0!\" 不是数字".
std::string NotANumber(const std::string& what, const std::string& text)
{
    return what + (text.empty() ? " 是空的" : " \"" + VisibleText(text) + "\" 不是数字");
}

bool HasGrade(const WorkbookContents& in, const std::string& name)
{
    return std::find(in.gradeNames.begin(), in.gradeNames.end(), name) != in.gradeNames.end();
}

// Says why a named grade row registers no grade: its class count is empty
// (a formula without a stored value reads so too), not a number, or not
// positive. A further row of a grade already read may leave the count empty.
void WarnUnreadGrade(const CWorkbookSheet& sheet, int row, WorkbookContents& out)
{
    const std::string& name = sheet.Text(row, 1);
    const std::string& countText = sheet.Text(row, 2);
    std::string problem;
    if (countText.empty() && !HasGrade(out, name))
        problem = "年级 \"" + name + "\" 的班数是空的";
    else if (!countText.empty() && !StartsWithNumber(countText))
        problem = NotANumber("班数", countText);
    else if (!countText.empty())
        problem = "班数 \"" + countText + "\" 不是正数";
    if (!problem.empty())
        out.warnings.push_back(WarningAt(sheet, sheet_term::kHours, row, 2, problem + ", 该年级未读入"));
}

// Registers the grade of one lesson-hours row. Only the first row of a grade
// carries its name and class count; further rows of the same grade (a class
// range with other hours) leave the name empty and register nothing. False,
// with `error` naming the cell, for a grade name the data file cannot hold:
// its class-count line is "name年级班数=count", read back from the first "=".
bool RegisterGrade(const CWorkbookSheet& sheet, int row, WorkbookContents& out, std::string& error)
{
    const std::string& name = sheet.Text(row, 1);
    const std::string& countText = sheet.Text(row, 2);
    const int classCount = sked::ReadLeadingInt(countText);
    if (name == "年级" || name.empty())
        return true;
    if (countText.empty() || classCount <= 0) {
        if (row > 1)
            WarnUnreadGrade(sheet, row, out);
        return true;
    }
    if (name.find('=') != std::string::npos) {
        const ImportWarning at = WarningAt(sheet, sheet_term::kHours, row, 1, "");
        error = WorkbookPlace(at.sheet, at.row, at.column) + ": 年级名 \"" + name +
                "\" 含有 \"=\"，数据文件 pkdata.txt 存不下这样的年级名，请改名";
        return false;
    }
    if (HasGrade(out, name))
        out.warnings.push_back(WarningAt(sheet, sheet_term::kHours, row, 1,
                                         "年级名 \"" + name + "\" 重复, 又读作一个同名的年级"));
    out.gradeNames.push_back(name);
    out.classCounts.push_back(classCount);
    return true;
}

// Says why a row's hours give no lessons: a class range that is no number
// (the row gives lessons only with one), or an hours cell that is not a
// number of lessons.
void WarnUnreadHours(const CWorkbookSheet& sheet, int row, int columns, WorkbookContents& out)
{
    bool anyHours = false;
    for (int column = kMinHoursColumns; column <= columns; ++column) {
        const std::string& text = sheet.Text(row, column);
        anyHours = anyHours || !text.empty();
        if (!text.empty() && (!StartsWithNumber(text) || sked::ReadLeadingInt(text) < 0))
            out.warnings.push_back(WarningAt(sheet, sheet_term::kHours, row, column,
                                             "\"" + sheet.Text(1, column) + "\" 的课时 \"" + VisibleText(text) +
                                                 "\" 不是节数, 当作 0"));
    }
    if (!anyHours)
        return;
    for (int column = 3; column <= 4; ++column) {
        const std::string& text = sheet.Text(row, column);
        if (!StartsWithNumber(text)) {
            const std::string what = column == 3 ? "起始班" : "结束班";
            out.warnings.push_back(
                WarningAt(sheet, sheet_term::kHours, row, column, NotANumber(what, text) + ", 该行课时未读入"));
            return;
        }
    }
    const int first = sked::ReadLeadingInt(sheet.Text(row, 3));
    const int last = sked::ReadLeadingInt(sheet.Text(row, 4));
    if (first <= 0 || last < first)
        out.warnings.push_back(WarningAt(sheet, sheet_term::kHours, row, 3,
                                         "班号范围 " + std::to_string(first) + "-" + std::to_string(last) +
                                             " 不对, 该行课时未读入"));
}

// Columns beyond those the import reads: one warning at the first filled one.
void WarnIgnoredColumns(const CWorkbookSheet& sheet, const char* term, int lastRow, int maxColumns,
                        WorkbookContents& out)
{
    for (int row = 1; row <= lastRow; ++row)
        for (int column = maxColumns + 1; column <= sheet.ColumnCount(); ++column)
            if (!sheet.Text(row, column).empty()) {
                out.warnings.push_back(WarningAt(sheet, term, row, column,
                                                 "只读前 " + std::to_string(maxColumns) + " 列, 从这一列起的内容未读入"));
                return;
            }
}

// The subjects of the header row. "[空白]" is how a cell is emptied (the
// placement menus, the edit commands), so a course of that name could never
// be placed: false, with `error` naming its cell.
bool CheckSubjectNames(const CWorkbookSheet& sheet, int columns, std::string& error)
{
    for (int column = kMinHoursColumns; column <= columns; ++column)
        if (sheet.Text(1, column) == kEmptyCellText) {
            const ImportWarning at = WarningAt(sheet, sheet_term::kHours, 1, column, "");
            error = WorkbookPlace(at.sheet, at.row, at.column) + ": 科目名 \"" + kEmptyCellText +
                    "\" 是清空单元格的写法，不能作科目名，请改名";
            return false;
        }
    return true;
}

// Grade rows of the lesson-hours sheet; `markerRow` becomes the end-marker
// row, or 0 when the sheet has none. False when a grade or a subject is
// refused.
bool ReadGradeRows(const CWorkbookSheet& sheet, WorkbookContents& out, int& markerRow, std::string& error)
{
    const int columns = std::min(sheet.ColumnCount(), kMaxGridColumns);
    if (!CheckSubjectNames(sheet, columns, error))
        return false;
    markerRow = EndMarkerRow(sheet);
    const int lastRow = markerRow > 0 ? markerRow - 1 : sheet.RowCount();
    for (int row = 1; row <= lastRow; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const std::string& text = sheet.Text(row, column);
            if (!text.empty())
                out.hoursGrid.SetAt(row - 1, column - 1, text);
        }
        if (sheet.ColumnCount() >= kMinHoursColumns && !RegisterGrade(sheet, row, out, error))
            return false;
        if (row > 1)
            WarnUnreadHours(sheet, row, columns, out);
    }
    WarnIgnoredColumns(sheet, sheet_term::kHours, lastRow, kMaxGridColumns, out);
    return true;
}

// The label rows below the end marker. Labels are whole cell texts, so
// "(含早自习)" with ASCII parentheses is the only form recognised; a label
// given twice keeps the later value.
void ReadSchoolDay(const CWorkbookSheet& sheet, int markerRow, WorkbookContents& out)
{
    if (markerRow == 0) {
        // Without a grade the sheet is not the hours sheet: WarnNoGrade says so.
        if (!out.gradeNames.empty())
            out.warnings.push_back(WarningAt(sheet, sheet_term::kHours, 0, 0,
                                         "没有\"结束\"行, 上午课数、下午课数和天数都读作 0"));
        return;
    }
    struct Label {
        const char* text;
        int* field;
    };
    const Label labels[] = {{"上午课数", &out.morningLessons},
                            {"(含早自习)", &out.earlyStudyCount},
                            {"下午课数", &out.afternoonLessons},
                            {"(含晚自习)", &out.eveningStudyCount},
                            {"天数", &out.daysPerWeek}};
    for (int row = markerRow + 1; row <= sheet.RowCount(); ++row) {
        const std::string& label = sheet.Text(row, 1);
        const std::string& valueText = sheet.Text(row, 2);
        const int value = sked::ReadLeadingInt(valueText);
        for (const Label& known : labels) {
            if (label != known.text)
                continue;
            *known.field = label == "天数" ? std::min(value, sked::kMaxDays) : value;
            if (!StartsWithNumber(valueText))
                out.warnings.push_back(
                    WarningAt(sheet, sheet_term::kHours, row, 2, NotANumber(label, valueText) + ", 读作 0"));
            else if (value > *known.field)
                out.warnings.push_back(WarningAt(sheet, sheet_term::kHours, row, 2,
                                                 "天数 " + std::to_string(value) + " 超过 " +
                                                     std::to_string(sked::kMaxDays) + ", 按 " +
                                                     std::to_string(sked::kMaxDays) + " 天读入"));
        }
    }
}

// An hours sheet that gives no grade is most often another sheet in its
// place (a cover inserted before it, a chart): the sheets are taken by
// position, so say which one was read.
void WarnNoGrade(const CWorkbookSheet& sheet, WorkbookContents& out)
{
    if (!out.gradeNames.empty())
        return;
    const std::string which = sheet.Name().empty() ? "第2个工作表" : "第2个工作表 \"" + sheet.Name() + "\" ";
    out.warnings.push_back(WarningAt(sheet, sheet_term::kHours, 0, 0,
                                     which + "中没有读到年级; 工作表按位置读取, 第2个工作表应是课时表"));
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

// Says which assignment rows give no teachers because their class number
// is not a number, and the columns beyond those read.
void WarnUnreadAssignments(const CWorkbookSheet& sheet, WorkbookContents& out)
{
    const int marker = EndMarkerRow(sheet);
    const int lastRow = marker > 0 ? marker - 1 : sheet.RowCount();
    const int columns = std::min(sheet.ColumnCount(), kMaxGridColumns);
    for (int row = 2; row <= lastRow; ++row) {
        bool anyTeacher = false;
        for (int column = 3; column <= columns && !anyTeacher; ++column)
            anyTeacher = !sheet.Text(row, column).empty();
        const std::string& number = sheet.Text(row, 2);
        if (anyTeacher && (!StartsWithNumber(number) || sked::ReadLeadingInt(number) <= 0))
            out.warnings.push_back(WarningAt(sheet, sheet_term::kAssignment, row, 2,
                                             (StartsWithNumber(number) ? "班号 \"" + number + "\" 不是正数"
                                                                       : NotANumber("班号", number)) +
                                                 ", 该行的任课教师未读入"));
    }
    WarnIgnoredColumns(sheet, sheet_term::kAssignment, lastRow, kMaxGridColumns, out);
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

// The order a reader goes through the workbook: sheet by sheet in the
// template's order, row by row, left to right; the whole sheet first.
void SortBySheetAndCell(std::vector<ImportWarning>& warnings)
{
    const auto rank = [](const ImportWarning& warning) {
        const std::string terms[] = {sheet_term::kHours, sheet_term::kAssignment, sheet_term::kRules,
                                     sheet_term::kGroups, sheet_term::kSchoolInfo};
        const auto sheet = std::find(std::begin(terms), std::end(terms), warning.sheet) - std::begin(terms);
        return std::tuple(sheet, warning.row, warning.column);
    };
    std::stable_sort(warnings.begin(), warnings.end(),
                     [&](const ImportWarning& a, const ImportWarning& b) { return rank(a) < rank(b); });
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
    // Copies, read as meant (WorkbookTidy) before the specified reading.
    CWorkbookSheet hours = book.Sheet(kHoursSheet);
    CWorkbookSheet assignments = book.Sheet(kAssignmentSheet);
    CWorkbookSheet rules = book.Sheet(kRuleSheet);
    TidyHoursSheet(hours, kMaxGridColumns, read.warnings);
    TidyAssignmentSheet(assignments, kMaxGridColumns, read.warnings);
    TidyRuleSheet(rules, read.warnings);
    int markerRow = 0;
    if (!ReadGradeRows(hours, read, markerRow, error))
        return false;
    ReadSchoolDay(hours, markerRow, read);
    WarnNoGrade(hours, read);
    ReadAssignments(assignments, read);
    WarnUnreadAssignments(assignments, read);
    ReadGroups(book.Sheet(kGroupSheet), read);
    ReadRules(rules, read);
    if (!CheckLimits(read, error))
        return false;
    // Its period labels and classes are those of the school just read.
    ReadSchoolInfoSheet(book, read);
    ReadLessonRuleSheet(book, read);
    SortBySheetAndCell(read.warnings);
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
