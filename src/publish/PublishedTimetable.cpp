/*
 * Turns the document's class and teacher tables into PublishedTimetable values, so the pages and
 * calendars read only these and never the document. CollectTimetables walks every grade's classes
 * first and then the teacher tables in order. ClassTimetable copies a class grid cell by cell.
 * TeacherTimetable places each class cell filed with a teacher at its period and day, and merges
 * cells that share a slot into one combined lesson.
 */
#include "PublishedTimetable.h"

#include "ClassName.h"
#include "SkedDoc.h"
#include "Text.h"
#include "WeeklyLoad.h"

namespace {

PublishedTimetable ClassTimetable(const CClassTable& table, int grade, int classIndex)
{
    PublishedTimetable published;
    published.kind = PublishedTimetable::Kind::Class;
    published.name = table.ClassName() + "班";
    published.group = table.GradeName();
    // Zero-based indexes become one-based in the stem: grade 0, class 2 gives "c1-3".
    published.fileStem = "c" + std::to_string(grade + 1) + "-" + std::to_string(classIndex + 1);
    published.grade = grade;
    published.classIndex = classIndex;
    // Both bounds apply, so rows or days beyond the published grid's size are dropped rather than
    // written past the arrays.
    for (int row = 0; row < table.PeriodCount() && row < sked::kMaxPeriodRows; ++row) {
        for (int day = 0; day < table.days && day < sked::kMaxDays; ++day) {
            const ClassCell& cell = table.Cell(row, day);
            if (cell.IsEmpty())
                continue;
            // A lesson taken by kOutsidePerson is published with no teacher, so its page shows the
            // subject alone and no link.
            const bool outsider = cell.Teacher() == sked::kOutsidePerson;
            published.cells[row][day] = {cell.Lesson(), outsider ? std::string() : cell.Teacher(), {}};
            ++published.lessonCount;
        }
    }
    return published;
}

// A teacher's week from the class cells filed with the teacher, so that a
// combined lesson names every class in full.
PublishedTimetable TeacherTimetable(const CTeacherTable& teacher, int index)
{
    PublishedTimetable published;
    published.kind = PublishedTimetable::Kind::Teacher;
    published.name = teacher.name;
    published.group = "教师";
    published.fileStem = "t" + std::to_string(index + 1);
    published.load = WeeklyLoadText(teacher);
    for (const ClassCell* cell : teacher.cells) {
        // The class name is read through `table`, so a cell without one is skipped, as is any cell
        // outside the grid.
        if (cell == nullptr || cell->table == nullptr || cell->IsEmpty() || cell->period < 0 ||
            cell->period >= sked::kMaxPeriodRows || cell->day < 0 || cell->day >= sked::kMaxDays)
            continue;
        PublishedLesson& lesson = published.cells[cell->period][cell->day];
        const std::string className = cell->table->ClassName() + "班";
        // The first cell in a slot sets the lesson and is counted once; each later cell in that
        // slot only adds its class to `with`. A combined lesson for three classes therefore counts
        // as 1, and its shortWith comes from the first cell's slot alone.
        if (lesson.Empty()) {
            const int at = cell->period * sked::kMaxDays + cell->day;  // the teacher table's index
            lesson = {cell->Lesson(), className, ShortClassName(teacher.gradeParts[at], teacher.classParts[at])};
            ++published.lessonCount;
        } else {
            lesson.with += "、" + className;
        }
    }
    return published;
}

}  // namespace

std::vector<PublishedTimetable> CollectTimetables(const CSkedDoc& doc)
{
    const CSchool& school = doc.School();
    std::vector<PublishedTimetable> timetables;
    for (int grade = 0; grade < school.gradeCount; ++grade)
        for (int c = 0; c < school.ClassCount(grade); ++c)
            if (const CClassTable* table = school.ClassTable(grade, c))
                timetables.push_back(ClassTimetable(*table, grade, c));
    // The stem follows the position `t` even when null entries are skipped, so "t12" is always the
    // twelfth teacher table.
    for (size_t t = 0; t < school.teacherTables.size(); ++t)
        if (school.teacherTables[t])
            timetables.push_back(TeacherTimetable(*school.teacherTables[t], static_cast<int>(t)));
    return timetables;
}
