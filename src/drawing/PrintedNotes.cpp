/*
 * Collects what a printed class page says beside its lessons: a time text for each period row, the
 * noon text, the class teacher and the subject teachers. Extras reports which of these texts are
 * non-empty, so a layout built from it reserves room only for the texts present. When SchoolInfo
 * is empty, every field stays empty and the page is the plain one.
 */
#include "PrintedNotes.h"

#include <set>

#include "ClassTable.h"
#include "SchoolInfo.h"
#include "TeacherTable.h"
#include "Text.h"

namespace {

std::string Times(const SchoolInfo& info, int row)
{
    const ClockSpan* span = info.PeriodTime(row);
    return span ? ClockSpanText(*span) : std::string();
}

std::string NoonText(const SchoolInfo& info, int morningRows)
{
    const ClockSpan* before = info.PeriodTime(morningRows - 1);
    const ClockSpan* after = info.PeriodTime(morningRows);
    // A span is given only when the morning's last end comes before the afternoon's first start;
    // otherwise the bare word is printed.
    if (!before || !after || before->endMinute >= after->startMinute)
        return "午休";
    return "午休 " + ClockSpanText({before->endMinute, after->startMinute});
}

// Each subject once, with its teacher, for the lessons a teacher gives:
// not self-study, not the class meeting, not a course without a person.
std::string SubjectTeachers(const CClassTable& table)
{
    std::string list;
    std::set<std::string> seen;
    for (const auto& course : table.courses.courses) {
        // A subject enters `seen` only after the other tests pass, so a subject whose first course
        // has no teacher can still be listed with a later course that has one.
        if (!course->HasOwnTeacher() || course->IsSelfStudy() || course->subject == "班会" ||
            !seen.insert(course->subject).second)
            continue;
        list += (list.empty() ? "" : ", ") + course->subject + " " + course->teacher;
    }
    return list.empty() ? list : "科任教师: " + list;
}

}  // namespace

PrintExtras ClassPageNotes::Extras() const
{
    return {!classTeacher.empty(), !times.empty(), !subjectTeachers.empty()};
}

ClassPageNotes ClassNotesOf(const CClassTable& table, const SchoolInfo& info)
{
    ClassPageNotes notes;
    if (info.Empty())
        return notes;
    if (!info.periodTimes.empty()) {
        for (int row = 0; row < table.PeriodCount(); ++row)
            notes.times.push_back(Times(info, row));
        notes.noon = NoonText(info, table.morning);
    }
    if (const std::string* teacher = info.ClassTeacher(table.gradeIndex, table.classIndex))
        notes.classTeacher = "班主任: " + *teacher;
    notes.subjectTeachers = SubjectTeachers(table);
    return notes;
}

std::string PrintedTeacherName(const std::string& teacher)
{
    if (teacher.empty() || teacher == sked::kOutsidePerson)
        return teacher;
    return "[" + teacher + "]";
}
