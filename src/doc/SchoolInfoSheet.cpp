/*
 * Reads the optional key-value sheet of school facts. The key in the first column picks a field;
 * the second column, and for period times and class teachers the third, gives its value.
 * FindInfoSheet locates the sheet by name after the positional sheets. One InfoSheetReader then
 * reads every row in order and finally checks the term's end against its start. Period labels and
 * class names are built from counts already in `out`, so those must be filled first.
 */
#include "SchoolInfoSheet.h"

#include "ClassName.h"
#include "PeriodLabels.h"
#include "SchoolInfoText.h"
#include "WorkbookTidy.h"

#include <algorithm>
#include <utility>

namespace {

// The sheets before it are read by position, whatever their names.
constexpr int kPositionalSheets = 5;

const CWorkbookSheet* FindInfoSheet(const CWorkbook& book)
{
    for (int position = kPositionalSheets + 1; position <= book.SheetCount(); ++position)
        if (TidyName(book.Sheet(position).Name()) == sheet_term::kSchoolInfo)
            return &book.Sheet(position);
    return nullptr;
}

// Reads one row at a time; each mistake becomes one warning at its cell.
class InfoSheetReader {
public:
    InfoSheetReader(const CWorkbookSheet& sheet, WorkbookContents& out)
        : sheet(sheet),
          out(out),
          labels(sked::PeriodLabels(out.morningLessons, out.earlyStudyCount, out.afternoonLessons,
                                    out.eveningStudyCount))
    {
    }

    void ReadRow(int row)
    {
        const std::string key = TidyName(sheet.Text(row, 1));
        const std::string value = TidyName(sheet.Text(row, 2));
        if (key == "学校名称")
            out.info.schoolName = value;
        else if (key == "学年学期")
            out.info.term = value;
        else if (key == "执行日期" || key == "结束日期")
            ReadDate(row, key, key == "执行日期" ? out.info.firstDay : out.info.lastDay);
        else if (key == "作息")
            ReadPeriodTime(row);
        else if (key == "班主任")
            ReadClassTeacher(row);
        else if (!key.empty() || !value.empty() || !TidyName(sheet.Text(row, 3)).empty())
            Warn(row, 1,
                 (key.empty() ? std::string("项目是空的") : "不认识的项目 \"" + VisibleText(key) + "\"") +
                     ", 该行未读入 (项目可以是 学校名称、学年学期、执行日期、结束日期、作息、班主任)");
    }

    // The term must not end before the timetable starts.
    void CheckTermEnd()
    {
        // Checked after all rows, so the order of 执行日期 and 结束日期 in the sheet does not matter;
        // equal dates pass.
        if (lastDayRow == 0 || !out.info.firstDay || !out.info.lastDay || *out.info.lastDay >= *out.info.firstDay)
            return;
        Warn(lastDayRow, 2,
             "结束日期 " + DateText(*out.info.lastDay) + " 早于执行日期 " + DateText(*out.info.firstDay) + ", 未读入");
        out.info.lastDay.reset();
    }

private:
    void Warn(int row, int column, std::string text)
    {
        out.warnings.push_back(WarningAt(sheet, sheet_term::kSchoolInfo, row, column, std::move(text)));
    }

    void ReadDate(int row, const std::string& key, std::optional<CivilDate>& date)
    {
        const std::string& text = sheet.Text(row, 2);
        // A blank date leaves the field as it was, while a later row with the same key overwrites
        // an earlier one.
        if (TidyName(text).empty())
            return;
        const std::optional<CivilDate> read = ReadCivilDate(text);
        if (!read) {
            Warn(row, 2, key + " \"" + VisibleText(text) + "\" 不是日期 (应写成 2026-09-01 这样), 未读入");
            return;
        }
        date = read;
        // Only an end date that was read records its row, so CheckTermEnd warns at the cell where
        // that date was written.
        if (key == "结束日期")
            lastDayRow = row;
    }

    void ReadPeriodTime(int row)
    {
        const std::string label = TidyNumber(TidyName(sheet.Text(row, 2)));
        const auto found = std::find(labels.begin(), labels.end(), label);
        if (found == labels.end()) {
            std::string shown;
            for (const std::string& known : labels)
                shown += (shown.empty() ? "" : " ") + known;
            Warn(row, 2, "没有节次 \"" + VisibleText(label) + "\" (每天的节次: " + shown + "), 该行未读入");
            return;
        }
        const std::string& text = sheet.Text(row, 3);
        const std::optional<ClockSpan> span = ReadClockSpan(text);
        // Example: 07:50-07:20 reads as a span but starts after it ends, so it warns; a start
        // equal to the end warns too.
        if (!span)
            Warn(row, 3, "作息时间 \"" + VisibleText(text) + "\" 不是 07:20-07:50 这样的起止时间, 未读入");
        else if (span->startMinute >= span->endMinute)
            Warn(row, 3, "作息时间 \"" + ClockSpanText(*span) + "\" 的开始不早于结束, 未读入");
        else
            out.info.periodTimes[static_cast<int>(found - labels.begin())] = *span;
    }

    // The class named so, as (grade, class index); the later grade when a
    // name is given twice, as the lesson hours take it. (-1, -1) for none.
    std::pair<int, int> ClassNamed(const std::string& text) const
    {
        const std::string key = ClassNameKey(text);
        // Grades are searched from the last, so a name that two grades share goes to the later
        // one. Class numbers run from 1 up to the grade's count, capped at kMaxClassesPerGrade.
        for (int grade = static_cast<int>(out.gradeNames.size()) - 1; grade >= 0; --grade) {
            const int classes = std::min(out.classCounts[static_cast<std::size_t>(grade)], sked::kMaxClassesPerGrade);
            for (int index = 0; index < classes; ++index)
                if (ClassNameKey(ClassNameOf(out.gradeNames[static_cast<std::size_t>(grade)], index + 1)) == key)
                    return {grade, index};
        }
        return {-1, -1};
    }

    void ReadClassTeacher(int row)
    {
        const std::string& text = sheet.Text(row, 2);
        const std::pair<int, int> named = ClassNamed(text);
        if (named.first < 0) {
            Warn(row, 2, "没有班级 \"" + VisibleText(text) + "\" (班级写成 七年级(1) 这样), 该行未读入");
            return;
        }
        const std::string teacher = TidyName(sheet.Text(row, 3));
        // A blank teacher leaves any earlier entry for that class in place.
        if (!teacher.empty())
            out.info.classTeachers[named] = teacher;
    }

    const CWorkbookSheet& sheet;
    WorkbookContents& out;
    const std::vector<std::string> labels;
    int lastDayRow = 0;  // the row of the 结束日期 read, 0 when none
};

}  // namespace

void ReadSchoolInfoSheet(const CWorkbook& book, WorkbookContents& out)
{
    const CWorkbookSheet* sheet = FindInfoSheet(book);
    if (sheet == nullptr)
        return;
    InfoSheetReader reader(*sheet, out);
    // Reading starts at row 1, so a header row there is read as an entry like any other.
    for (int row = 1; row <= sheet->RowCount(); ++row)
        reader.ReadRow(row);
    reader.CheckTermEnd();
}
