/*
 * Turns a cover record (absences and lesson changes) into a tab-separated text file and reads such
 * a file back, using the school's period labels, grade and class names and its term calendar to
 * write and look up days, rows and classes. Format writes a header of '#' lines, then one line per
 * absence and one per change. Parse decodes the bytes, drops a UTF-8 byte order mark and hands
 * each line to ReadLine, which picks a reader by the first field and records each line it cannot
 * take as a problem with its number. A Names object is built for each call and holds the class
 * lookup that reading needs.
 */
#include "CoverFile.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ClassName.h"
#include "GbkCodec.h"
#include "School.h"
#include "SchoolInfoText.h"
#include "Text.h"

namespace coverfile {
namespace {

// The first field of an absence line; change lines start with the word CoverKindWord gives for
// their kind.
constexpr const char* kAbsenceWord = "请假";
// Written in the rows field when an absence lists no rows, and read back as an empty row list.
constexpr const char* kWholeDay = "全天";
// Every header line starts with '#', so ReadLine skips them when the file is read back.
constexpr const char* kHeader =
    "# sked 调代课记录: 每行一项, 各项以制表符分隔\n"
    "# 请假\t起\t止\t教师\t节次(全天或如 1,2)\t备注\n"
    "# 代课|调课|自习\t日期\t节次\t班级\t科目\t请假教师\t由谁\t调至日期\t调至节次\t调至科目\t备注\n";

// Notes and names never carry the file's separators.
std::string Field(std::string text)
{
    // A tab or line break left in would split the line or shift every later column when the file
    // is read.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Always gives at least one field, even for an empty line, and keeps empty fields: "a\t\tb" gives
// "a", "", "b", and a trailing tab gives a trailing "". ReadLine relies on fields[0] existing.
std::vector<std::string> SplitTabs(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// What the lines name, looked up by the texts the file writes.
class Names {
public:
    // Keys each class by ClassNameKey of the same name Class writes, so ReadClass finds a class
    // from the text Format wrote for it.
    Names(const CSchool& school, const CTermCalendar& calendar) : school(school), calendar(calendar)
    {
        school.ForEachClass(-1, [&](int grade, int classIndex, const CClassTable&) {
            classes[ClassNameKey(ClassNameOf(school.gradeNames[static_cast<size_t>(grade)], classIndex + 1))] = {
                grade, classIndex};
        });
    }

    [[nodiscard]] std::string Day(TermDay day) const
    {
        // A date when the calendar has one for the day, otherwise the "第N周" form with the day's
        // name, which ReadDay also accepts.
        if (const std::optional<CivilDate> date = calendar.DateOf(day))
            return DateText(*date);
        return "第" + std::to_string(day.week) + "周" + std::string(sked::kDayNames[static_cast<size_t>(day.day)]);
    }
    [[nodiscard]] std::string Row(int row) const
    {
        // A row without a label is written as its number; ReadRow matches labels only, so such a
        // row does not read back.
        return row >= 0 && row < static_cast<int>(school.periodLabels.size())
                   ? school.periodLabels[static_cast<size_t>(row)]
                   : std::to_string(row);
    }
    [[nodiscard]] std::string Class(int grade, int classIndex) const
    {
        // classIndex counts from 0, the name's number from 1.
        return ClassNameOf(school.gradeNames[static_cast<size_t>(grade)], classIndex + 1);
    }

    // Each reader gives "" and fills `why` when the text names nothing.
    [[nodiscard]] std::optional<TermDay> ReadDay(const std::string& text, std::string& why) const;
    [[nodiscard]] std::optional<int> ReadRow(const std::string& text, std::string& why) const
    {
        // Exact match on the label; with duplicate labels the first wins.
        const auto found = std::find(school.periodLabels.begin(), school.periodLabels.end(), text);
        if (found == school.periodLabels.end()) {
            why = "节次 \"" + text + "\" 不存在";
            return std::nullopt;
        }
        return static_cast<int>(found - school.periodLabels.begin());
    }
    [[nodiscard]] std::optional<std::pair<int, int>> ReadClass(const std::string& text, std::string& why) const
    {
        const auto found = classes.find(ClassNameKey(text));
        if (found == classes.end()) {
            why = "班级 \"" + text + "\" 不存在";
            return std::nullopt;
        }
        return found->second;
    }

private:
    const CSchool& school;
    const CTermCalendar& calendar;
    std::map<std::string, std::pair<int, int>> classes;
};

std::optional<TermDay> Names::ReadDay(const std::string& text, std::string& why) const
{
    // "第3周星期四"
    if (text.starts_with("第")) {
        const size_t week = text.find("周");
        // "第" and "周" are three bytes each in UTF-8: for "第3周星期四", "周" is found at byte 4, the
        // number is read from substr(3, 1) = "3", and the day name starts at byte 7.
        const int number = week == std::string::npos ? 0 : sked::ReadLeadingInt(text.substr(3, week - 3));
        const std::string dayName = week == std::string::npos ? "" : text.substr(week + 3);
        const auto named = std::find(sked::kDayNames.begin(), sked::kDayNames.end(), dayName);
        const int day = static_cast<int>(named - sked::kDayNames.begin());
        // The week must lie in 1..kMaxTermWeeks and the day must be one the school teaches on.
        if (number >= 1 && number <= kMaxTermWeeks && named != sked::kDayNames.end() && day < school.daysPerWeek)
            return TermDay{number, day};
        why = "日期 \"" + text + "\" 无法识别";
        return std::nullopt;
    }
    // Any other text must be a calendar date, which only a calendar with dates can turn into a
    // week and day.
    const std::optional<CivilDate> date = ReadCivilDate(text);
    if (!date) {
        why = "日期 \"" + text + "\" 无法识别";
        return std::nullopt;
    }
    if (!calendar.HasDates()) {
        why = "日期 \"" + text + "\": 学校信息没有执行日期, 无法定出是第几周";
        return std::nullopt;
    }
    const std::optional<TermDay> day = calendar.DayOf(*date);
    if (!day)
        why = "日期 \"" + text + "\" 不是本学期的上课日";
    return day;
}

std::string AbsenceLine(const Absence& absence, const Names& names)
{
    std::string rows;
    for (int row : absence.rows)
        rows += (rows.empty() ? "" : ",") + names.Row(row);
    // Rows are joined by commas as labels; an absence with no rows is written as 全天.
    return std::string(kAbsenceWord) + '\t' + names.Day(absence.from) + '\t' + names.Day(absence.to) + '\t' +
           Field(absence.teacher) + '\t' + (rows.empty() ? kWholeDay : rows) + '\t' + Field(absence.note) + '\n';
}

std::string ChangeLine(const CoverChange& change, const Names& names)
{
    const bool exchange = change.kind == CoverKind::Exchange;
    // Every change line has eleven fields, so the note stays in field 10 whatever the kind.
    std::string line = std::string(CoverKindWord(change.kind)) + '\t' + names.Day(change.lesson.at.day) + '\t' +
                       names.Row(change.lesson.at.row) + '\t' +
                       names.Class(change.lesson.grade, change.lesson.classIndex) + '\t' + Field(change.subject) +
                       '\t' + Field(change.absent) + '\t' + Field(change.by) + '\t';
    if (exchange)
        line += names.Day(change.swapWith.day) + '\t' + names.Row(change.swapWith.row) + '\t' +
                Field(change.swapSubject) + '\t';
    else
        line += "\t\t\t";
    return line + Field(change.note) + '\n';
}

std::optional<Absence> ReadAbsence(const std::vector<std::string>& fields, const Names& names, std::string& why)
{
    // Needs at least the dates, teacher and rows fields, and a teacher; the note is optional.
    if (fields.size() < 5 || fields[3].empty()) {
        why = "请假一行应有 起、止、教师、节次";
        return std::nullopt;
    }
    Absence absence;
    const std::optional<TermDay> from = names.ReadDay(fields[1], why);
    // The second date is read only when the first was, so `why` keeps the first failure.
    const std::optional<TermDay> to = from ? names.ReadDay(fields[2], why) : std::nullopt;
    if (!to)
        return std::nullopt;
    absence.from = *from;
    absence.to = *to;
    absence.teacher = fields[3];
    if (fields[4] != kWholeDay)
        for (const std::string& label : CCannotPkOnTime::SplitNames(fields[4])) {
            const std::optional<int> row = names.ReadRow(label, why);
            if (!row)
                return std::nullopt;
            absence.rows.push_back(*row);
        }
    if (fields.size() > 5)
        absence.note = fields[5];
    return absence;
}

std::optional<CoverKind> KindOf(const std::string& word)
{
    for (CoverKind kind : {CoverKind::Substitute, CoverKind::Exchange, CoverKind::SelfStudy})
        if (word == CoverKindWord(kind))
            return kind;
    return std::nullopt;
}

std::optional<CoverChange> ReadChange(const std::vector<std::string>& fields, CoverKind kind, const Names& names,
                                      std::string& why)
{
    // Subject and absent teacher are required; "by" may be empty except for a substitute, checked
    // further down.
    if (fields.size() < 7 || fields[4].empty() || fields[5].empty()) {
        why = "应有 日期、节次、班级、科目、请假教师、由谁";
        return std::nullopt;
    }
    CoverChange change;
    change.kind = kind;
    const std::optional<TermDay> day = names.ReadDay(fields[1], why);
    // Each lookup runs only when the one before succeeded, so `why` names the first field that
    // failed.
    const std::optional<int> row = day ? names.ReadRow(fields[2], why) : std::nullopt;
    const std::optional<std::pair<int, int>> klass = row ? names.ReadClass(fields[3], why) : std::nullopt;
    if (!klass)
        return std::nullopt;
    change.lesson = {{*day, *row}, klass->first, klass->second};
    change.subject = fields[4];
    change.absent = fields[5];
    change.by = fields[6];
    if (kind == CoverKind::Exchange) {
        // fields[9] is read below, so an exchange needs at least ten fields; when it has fewer,
        // `why` is still empty and the general message is given.
        const std::optional<TermDay> swapDay = fields.size() > 9 ? names.ReadDay(fields[7], why) : std::nullopt;
        const std::optional<int> swapRow = swapDay ? names.ReadRow(fields[8], why) : std::nullopt;
        if (!swapRow) {
            if (why.empty())
                why = "调课一行应有 调至日期、调至节次、调至科目";
            return std::nullopt;
        }
        change.swapWith = {*swapDay, *swapRow};
        change.swapSubject = fields[9];
    } else if (kind == CoverKind::Substitute && change.by.empty()) {
        why = "代课一行没有写由谁代课";
        return std::nullopt;
    }
    if (fields.size() > 10)
        change.note = fields[10];
    return change;
}

void ReadLine(std::string_view line, const Names& names, ReadResult& result, int number)
{
    // Strips the carriage return of a CRLF line ending.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty() || line.starts_with("#"))
        return;
    const std::vector<std::string> fields = SplitTabs(line);
    std::string why;
    if (fields[0] == kAbsenceWord) {
        if (std::optional<Absence> absence = ReadAbsence(fields, names, why)) {
            result.record.AddAbsence(std::move(*absence));
            return;
        }
    } else if (const std::optional<CoverKind> kind = KindOf(fields[0])) {
        if (std::optional<CoverChange> change = ReadChange(fields, *kind, names, why)) {
            // A non-empty result from SetChange is taken to mean an earlier line named the same
            // lesson; the line is then reported even though SetChange has already been given the
            // change.
            if (!result.record.SetChange(std::move(*change)).empty())
                why = "与前面一行是同一节课, 前面那一行不再算数";
            else
                return;
        }
    } else {
        why = "开头应是 请假、代课、调课 或 自习";
    }
    // Only lines not returned from above get here, each with the reason its reader gave.
    result.problems.push_back({number, std::string(line), why});
}

}  // namespace

std::string Format(const CCoverRecord& record, const CSchool& school, const CTermCalendar& calendar)
{
    const Names names(school, calendar);
    std::string text = kHeader;
    for (const Absence& absence : record.Absences())
        text += AbsenceLine(absence, names);
    for (const CoverChange& change : record.Changes())
        text += ChangeLine(change, names);
    return text;
}

ReadResult Parse(std::string_view bytes, const CSchool& school, const CTermCalendar& calendar)
{
    ReadResult result;
    size_t bad = 0;
    const std::optional<std::string> text = sked::DecodeTextFile(bytes, &bad);
    if (!text) {
        result.problems.push_back({0, {}, "第" + std::to_string(bad + 1) + "个字节起不是文字"});
        return result;
    }
    const Names names(school, calendar);
    std::string_view rest = *text;
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    // Line numbers count blank and '#' lines too, so they match the file as it is laid out.
    for (int number = 1; !rest.empty(); ++number) {
        const size_t end = rest.find('\n');
        ReadLine(rest.substr(0, end), names, result, number);
        // A last line without a newline is still read; end is npos there, so the rest is removed
        // whole.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return result;
}

std::optional<TermDay> ReadDay(const std::string& text, const CSchool& school, const CTermCalendar& calendar,
                               std::string& why)
{
    return Names(school, calendar).ReadDay(text, why);
}

std::optional<int> ReadRow(const std::string& text, const CSchool& school, std::string& why)
{
    // A calendar from the school's information, since Names needs one; row lookup itself never
    // consults it.
    const CTermCalendar calendar(school.schoolInfo, school.daysPerWeek);
    return Names(school, calendar).ReadRow(text, why);
}

std::string ProblemText(const LineProblem& problem)
{
    // A whole-file problem shows only its reason; any other names its line and text.
    if (problem.line == 0)
        return problem.why;
    return "第" + std::to_string(problem.line) + "行 \"" + problem.text + "\": " + problem.why;
}

}  // namespace coverfile
