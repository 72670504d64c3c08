#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SkedDoc.h"

// What the commands of sked-cli share: finding a class, reading a day and
// a period as the user types them, and printing a grid.
namespace cli {

// CLASS is the class name as in its title less "班课程表", e.g. 七年级(1).
const CClassTable* FindClass(const CSkedDoc& doc, const std::string& className);

// A time of the week as typed: DAY is 1-7 or a day name (星期三), PERIOD a
// period label (早, 3, 晚2). Prints why to `err` and returns false when
// either is not a time of this school.
struct WeekTime {
    int day = 0;
    int row = 0;
};
std::optional<WeekTime> ReadWeekTime(const CSkedDoc& doc, const std::string& day, const std::string& period,
                                     std::ostream& err);

// The class's cell at the typed time; nullptr after a message to `err`.
const ClassCell* FindCell(const CSkedDoc& doc, const std::string& className, const std::string& day,
                          const std::string& period, std::ostream& err);

// The 0-based grades the argument names: "all", a grade name or its 1-based number.
std::vector<int> GradesNamed(const CSkedDoc& doc, const std::string& text);
// What a grade argument may be, for the message when it names none.
std::string GradeChoices(const CSkedDoc& doc);
// "CLASS placed/required" for each class of the grades, then "total: placed/required (N ms)";
// self-study not counted.
void PrintPlaced(const CSkedDoc& doc, const std::vector<int>& grades, long long milliseconds, std::ostream& out);

// A lesson as the grids print it: "-" for empty, a trailing "*" when locked.
std::string LessonText(const std::string& text, bool locked);

// One line per period row: the label, then a tab and the text of each day.
template <typename CellText>
void PrintGrid(const CSkedDoc& doc, std::ostream& out, CellText cellText)
{
    const CSchool& school = doc.School();
    for (int row = 0; row < school.PeriodCount(); ++row) {
        out << (row < static_cast<int>(school.periodLabels.size()) ? school.periodLabels[static_cast<size_t>(row)]
                                                                   : "");
        for (int day = 0; day < school.daysPerWeek; ++day)
            out << '\t' << cellText(row, day);
        out << '\n';
    }
}

}  // namespace cli
