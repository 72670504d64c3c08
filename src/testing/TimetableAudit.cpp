/*
 * Checks a timetable from its cells alone. ForEachCell walks every class's grid row by row and day
 * by day, and each check reads cell lessons, teachers and period labels together with the class
 * courses and the time rules. HardRuleBreaks collects one text per broken cell or course, teacher
 * clashes first. LessonsLeft and SameDayRepeatFloor sum per-course counts, and LessonList renders
 * the cells as text for a before-and-after comparison. Nothing here changes the school.
 */
#include "TimetableAudit.h"

#include <algorithm>
#include <map>

#include "Text.h"

namespace {

// Null class tables are skipped; every period row is visited, self-study rows included, and the
// visitor also sees empty cells.
template <typename Visit> void ForEachCell(const CSchool& school, Visit visit)
{
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                for (int row = 0; row < school.PeriodCount(); ++row)
                    for (int day = 0; day < school.daysPerWeek; ++day)
                        visit(*table, table->Cell(row, day));
}

// Uses the cell's own period and day rather than loop indices, giving text such as "七年级(1) 2,3
// 数学".
std::string Where(const CClassTable& table, const ClassCell& cell)
{
    return table.ClassName() + " " + std::to_string(cell.period) + "," + std::to_string(cell.day) + " " + cell.Lesson();
}

void FindClashes(const CSchool& school, std::vector<std::string>& breaks)
{
    // (teacher, row, day) -> the cells, and whether one of them is not supervised self-study
    std::map<std::string, std::pair<int, bool>> seen;
    ForEachCell(school, [&](const CClassTable& table, const ClassCell& cell) {
        const std::string& teacher = cell.Teacher();
        // Empty cells, cells without a teacher and "专门人" never take part in a clash.
        if (cell.IsEmpty() || teacher.empty() || teacher == "专门人")
            return;
        // The row's label tells whether it is an early or an evening self-study row.
        const std::string label = school.periodLabels[static_cast<size_t>(cell.period)];
        const std::string key = teacher + "@" + std::to_string(cell.period) + "," + std::to_string(cell.day);
        // Keys are plain text, so one count covers a teacher at one row and day across all
        // classes.
        auto& [count, unsupervised] = seen[key];
        ++count;
        // Two supervised self-study lessons at once are allowed, but once any lesson in the slot
        // is not one, every later cell there is reported; the first cell of a slot is never
        // reported itself, so three cells at once give two breaks.
        const bool selfStudyInItsRow = (sked::Contains(cell.Lesson(), "早") && sked::Contains(label, "早")) ||
                                       (sked::Contains(cell.Lesson(), "晚") && sked::Contains(label, "晚"));
        unsupervised = unsupervised || !selfStudyInItsRow;
        if (count >= 2 && unsupervised)
            breaks.push_back("重课 " + key + " " + Where(table, cell));
    });
}

}  // namespace

std::vector<std::string> HardRuleBreaks(const CSchool& school)
{
    std::vector<std::string> breaks;
    FindClashes(school, breaks);
    ForEachCell(school, [&](const CClassTable& table, const ClassCell& cell) {
        if (cell.IsEmpty())
            return;
        const std::string label = school.periodLabels[static_cast<size_t>(cell.period)];
        // A lesson outside the class's courses still goes through the checks below, so one cell
        // may give several breaks.
        const CClassCourse* course = table.courses.FindCourse(cell.Lesson());
        if (!course)
            breaks.push_back("不是本班课程 " + Where(table, cell));
        // A lesson containing 早 belongs only in a row labelled 早, and such a row takes only such
        // lessons; likewise for 晚, so 数学 in an early row is a break too.
        if (sked::Contains(cell.Lesson(), "早") != sked::Contains(label, "早") ||
            sked::Contains(cell.Lesson(), "晚") != sked::Contains(label, "晚"))
            breaks.push_back("时间不匹配 " + Where(table, cell));
        // A non-negative result means a time rule forbids this lesson at this cell.
        if (school.timeRules.FindRule(cell.Lesson(), cell) >= 0)
            breaks.push_back("某时间不排某课 " + Where(table, cell));
    });
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                for (const auto& course : table->courses.courses)
                    if (table->CountSubject(course->subject) > course->lessonsPerWeek)
                        breaks.push_back("超过周课时 " + table->ClassName() + " " + course->subject);
    return breaks;
}

int LessonsLeft(const CSchool& school)
{
    int left = 0;
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                for (const auto& course : table->courses.courses)
                    left += std::max(0, course->lessonsPerWeek - table->CountSubject(course->subject));
    return left;
}

int SameDayRepeatFloor(const CSchool& school)
{
    int floor = 0;
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                for (const auto& course : table->courses.courses)
                    if (!course->IsSelfStudy())
                        floor += std::max(0, course->lessonsPerWeek - school.daysPerWeek);
    return floor;
}

std::vector<std::string> LessonList(const CSchool& school, bool lockedOnly)
{
    std::vector<std::string> lessons;
    ForEachCell(school, [&](const CClassTable& table, const ClassCell& cell) {
        // With lockedOnly only locked cells are listed; a locked cell carries a trailing "*" in
        // either mode.
        if (!cell.IsEmpty() && (!lockedOnly || cell.Locked()))
            lessons.push_back(Where(table, cell) + (cell.Locked() ? "*" : ""));
    });
    return lessons;
}
