/*
 * Turns what the user types into the school's own terms: a class name into its class table, a day
 * and a period into a 0-based week time, a grade argument into grade indexes. Each lookup reads
 * the document's school data afresh and keeps no state between calls. A failed lookup writes its
 * reason and the valid choices to `err` and returns nullptr or nullopt. FindCell chains the steps
 * in order: FindClass, then ReadWeekTime, then the class's in-use check, stopping at the first
 * that fails.
 */
#include "CliSupport.h"

#include <algorithm>

#include "PlacedLessons.h"
#include "Text.h"

namespace cli {
namespace {

bool AllDigits(const std::string& text)
{
    // Empty text counts as no digits, so "" never reaches std::stoi in DayIndex.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The 0-based day, or -1 when the text names no day of this school's week.
int DayIndex(const CSkedDoc& doc, const std::string& text)
{
    // -1 stays the answer unless a digit form or a day name matches.
    int day = -1;
    // At most two digits keeps std::stoi far from overflow; "3" gives day 2, while "0" gives -1
    // and is rejected by the range test below.
    if (AllDigits(text) && text.size() <= 2)
        day = std::stoi(text) - 1;
    // A name found in sked::kDayNames takes that name's index, even when the school's week is
    // shorter; the range test then drops it.
    for (size_t d = 0; d < sked::kDayNames.size(); ++d)
        if (text == sked::kDayNames[d])
            day = static_cast<int>(d);
    // Only days 0..daysPerWeek-1 pass, so "7" in a five-day school returns -1 like an unknown
    // name.
    return day >= 0 && day < doc.School().daysPerWeek ? day : -1;
}

int RowIndex(const CSkedDoc& doc, const std::string& label)
{
    const CSchool& school = doc.School();
    // A row beyond the period count, or one without a label, can never be matched.
    const int rows = std::min(school.PeriodCount(), static_cast<int>(school.periodLabels.size()));
    for (int row = 0; row < rows; ++row)
        if (school.periodLabels[static_cast<size_t>(row)] == label)
            return row;
    return -1;
}

std::string DayChoices(const CSkedDoc& doc)
{
    const CSchool& school = doc.School();
    // Without this guard, the name lookup below would index kDayNames at -1.
    if (school.daysPerWeek <= 0)
        return "这个学校没有上课日";
    const std::string last = std::to_string(school.daysPerWeek);
    return "用 1-" + last + " 或 " + std::string(sked::kDayNames[0]) + "-" +
           std::string(sked::kDayNames[static_cast<size_t>(school.daysPerWeek - 1)]);
}

std::string RowChoices(const CSkedDoc& doc)
{
    const CSchool& school = doc.School();
    std::string labels;
    // Uses the same bound as RowIndex, so exactly the labels that can be typed are listed.
    for (int row = 0; row < school.PeriodCount() && row < static_cast<int>(school.periodLabels.size()); ++row)
        labels += (row ? " " : "") + school.periodLabels[static_cast<size_t>(row)];
    return "节次: " + labels;
}

}  // namespace

// Walks grades and classes in order and returns the first table whose name matches; slots with no
// table are skipped.
const CClassTable* FindClass(const CSkedDoc& doc, const std::string& className)
{
    const CSchool& school = doc.School();
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c); table && table->ClassName() == className)
                return table;
    return nullptr;
}

std::optional<WeekTime> ReadWeekTime(const CSkedDoc& doc, const std::string& day, const std::string& period,
                                     std::ostream& err)
{
    const WeekTime time{DayIndex(doc, day), RowIndex(doc, period)};
    // The day is checked first, so when both parts are wrong only the day's message is printed.
    if (time.day < 0) {
        err << "没有这一天: " << day << " (" << DayChoices(doc) << ")\n";
        return std::nullopt;
    }
    if (time.row < 0) {
        err << "没有这一节: " << period << " (" << RowChoices(doc) << ")\n";
        return std::nullopt;
    }
    return time;
}

const ClassCell* FindCell(const CSkedDoc& doc, const std::string& className, const std::string& day,
                          const std::string& period, std::ostream& err)
{
    const CClassTable* table = FindClass(doc, className);
    if (!table) {
        err << "没有这个班级: " << className << '\n';
        return nullptr;
    }
    const std::optional<WeekTime> time = ReadWeekTime(doc, day, period, err);
    if (!time)
        return nullptr;
    // A time the school has but this class does not use is refused with the class named.
    if (!table->InUse(time->row, time->day)) {
        err << className << " 没有这一节: " << day << ' ' << period << '\n';
        return nullptr;
    }
    // The pointer refers into the document's class table and stays valid only as long as that
    // table does.
    return &table->Cell(time->row, time->day);
}

std::string LessonText(const std::string& text, bool locked)
{
    return (text.empty() ? std::string("-") : text) + (locked ? "*" : "");
}

// Text that is one grade's name and also another grade's 1-based number yields both grades; "all"
// yields every grade in order.
std::vector<int> GradesNamed(const CSkedDoc& doc, const std::string& text)
{
    const CSchool& school = doc.School();
    std::vector<int> grades;
    for (int g = 0; g < school.gradeCount; ++g)
        if (text == "all" || text == school.gradeNames[static_cast<size_t>(g)] || text == std::to_string(g + 1))
            grades.push_back(g);
    return grades;
}

std::string GradeChoices(const CSkedDoc& doc)
{
    const CSchool& school = doc.School();
    std::string names;
    for (const std::string& name : school.gradeNames)
        names += name + " ";
    // With grades 七年级 and 八年级 this gives "年级: 七年级 八年级 或 1-2 或 all".
    return "年级: " + names + "或 1-" + std::to_string(school.gradeCount) + " 或 all";
}

// Each class's counts are added into `total` with +=; `milliseconds` is printed as given.
void PrintPlaced(const CSkedDoc& doc, const std::vector<int>& grades, long long milliseconds, std::ostream& out)
{
    const CSchool& school = doc.School();
    PlacedLessons total;
    for (int grade : grades)
        for (int c = 0; c < school.ClassCount(grade); ++c)
            if (const CClassTable* table = school.ClassTable(grade, c)) {
                const PlacedLessons sum = CountPlacedLessons(*table);
                out << table->ClassName() << ' ' << sum.placed << '/' << sum.required << '\n';
                total += sum;
            }
    out << "total: " << total.placed << '/' << total.required << " (" << milliseconds << " ms)\n";
}

}  // namespace cli
