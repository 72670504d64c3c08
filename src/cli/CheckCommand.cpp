// `check`: every hard rule the timetable breaks that can be seen from its
// cells. For every class the lessons still to place and those beyond a
// course's weekly count, then the lessons that must not be in their cell;
// at the end every teacher who is in two classes at once.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "CliCommands.h"
#include "LessonRuleCheck.h"
#include "SkedDoc.h"
#include "Text.h"
#include "TimetableProblems.h"

namespace cli {
namespace {

template <typename Visit>
void ForEachClass(const CSkedDoc& doc, Visit visit)
{
    const CSchool& school = doc.School();
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                visit(*table);
}

// "七年级(1): 数学 剩2, 地理 多1"; the number of courses placed too often.
int PrintCounts(const CClassTable& table, std::ostream& out)
{
    std::string line;
    int beyond = 0;
    for (const auto& course : table.courses.courses) {
        const int left = course->lessonsPerWeek - table.CountSubject(course->subject);
        if (left == 0)
            continue;
        line += (line.empty() ? "" : ", ") + course->subject + (left > 0 ? " 剩" : " 多") + std::to_string(std::abs(left));
        beyond += left < 0 ? 1 : 0;
    }
    if (!line.empty())
        out << table.ClassName() << ": " << line << '\n';
    return beyond;
}

// In the words of the placement check's verdicts where it has them.
const char* FaultText(LessonFault fault)
{
    switch (fault) {
    case LessonFault::NotACourse:
        return "不是本班课程";
    case LessonFault::WrongRow:
        return "时间不匹配";
    case LessonFault::TimeExcluded:
        break;
    }
    return "某时间不排某课";
}

std::string TimeText(int day, const std::string& label)
{
    return std::string(sked::kDayNames[static_cast<size_t>(day)]) + ' ' + label;
}

// "时间不匹配: 七年级(1) 星期一 早 数学", one line for each rule a lesson breaks.
int PrintMisplaced(const CClassTable& table, std::ostream& out)
{
    const std::vector<MisplacedLesson> misplaced = MisplacedLessons(table);
    for (const MisplacedLesson& lesson : misplaced)
        out << FaultText(lesson.fault) << ": " << table.ClassName() << ' '
            << TimeText(lesson.cell->day, table.PeriodLabel(lesson.cell->period)) << ' ' << lesson.cell->Lesson()
            << '\n';
    return static_cast<int>(misplaced.size());
}

// "重课: 王芳 星期一 3: 七年级(1) 数学, 七年级(2) 数学"
void PrintClash(const TeacherClash& clash, int day, const std::string& label, std::ostream& out)
{
    out << "重课: " << clash.teacher << ' ' << TimeText(day, label) << ':';
    for (size_t i = 0; i < clash.cells.size(); ++i)
        out << (i ? ", " : " ") << clash.cells[i]->table->ClassName() << ' ' << clash.cells[i]->Lesson();
    out << '\n';
}

int PrintClashes(const CSkedDoc& doc, std::ostream& out)
{
    const CSchool& school = doc.School();
    int clashes = 0;
    const int rows = std::min(school.PeriodCount(), static_cast<int>(school.periodLabels.size()));
    for (int day = 0; day < school.daysPerWeek && day < CClassTable::kMaxDays; ++day)
        for (int row = 0; row < rows && row < CClassTable::kMaxRows; ++row)
            for (const TeacherClash& clash : TeacherClashesAt(school, row, day)) {
                PrintClash(clash, day, school.periodLabels[static_cast<size_t>(row)], out);
                ++clashes;
            }
    return clashes;
}

// "排课规则第3行 同时最多 星期一第3节 多1个班", for the rules that must be kept. A course
// with lessons still to place has not failed its double lessons yet.
int PrintRuleBreaches(const CSkedDoc& doc, std::ostream& out)
{
    int broken = 0;
    for (const sked::lesson_rules::LessonRuleBreach& breach : sked::lesson_rules::FindRuleBreaches(doc.School(), -1)) {
        if (!breach.rule->required)
            continue;
        if (breach.table &&
            breach.table->CountSubject(breach.subject) < breach.table->courses.LessonsPerWeek(breach.subject))
            continue;
        out << sked::lesson_rules::BreachText(breach) << '\n';
        ++broken;
    }
    return broken;
}

}  // namespace

int Check(const CSkedDoc& doc, std::ostream& out)
{
    int broken = 0;
    ForEachClass(doc, [&](const CClassTable& table) {
        broken += PrintCounts(table, out);
        broken += PrintMisplaced(table, out);
    });
    broken += PrintRuleBreaches(doc, out);
    const int clashes = PrintClashes(doc, out);
    out << "clashes: " << clashes << '\n';
    return clashes + broken > 0 ? 1 : 0;
}

}  // namespace cli
