/*
 * Builds the texts a printed class or teacher page shows beside its lessons, taken from the
 * school's information sheet and the tables. ClassNotesOf gathers the period times, the noon
 * break, the class teacher and the subject teachers into a ClassPageNotes, and its Extras reports
 * which of them are there. WeeklyLoadText counts a teacher's lessons by kind. ShortClassName and
 * PrintedTeacherName shape the names that go into cells.
 */
#include "PrintedNotes.h"

#include <array>
#include <set>

#include "ClassTable.h"
#include "SchoolInfo.h"
#include "TeacherTable.h"
#include "Text.h"

namespace {

// The sheet's time for one period row as text, or "" when that row has none, so the times vector
// keeps one entry per row.
std::string Times(const SchoolInfo& info, int row)
{
    const ClockSpan* span = info.PeriodTime(row);
    return span ? ClockSpanText(*span) : std::string();
}

// The break lies between the last morning row (morningRows - 1) and the first afternoon row. For
// example, a morning ending at minute 710 and an afternoon starting at minute 840 give the span
// 710–840. A missing end, or an end at or after the start, leaves the bare label.
std::string NoonText(const SchoolInfo& info, int morningRows)
{
    const ClockSpan* before = info.PeriodTime(morningRows - 1);
    const ClockSpan* after = info.PeriodTime(morningRows);
    if (!before || !after || before->endMinute >= after->startMinute)
        return "午休";
    return "午休 " + ClockSpanText({before->endMinute, after->startMinute});
}

// Each subject once, with its teacher, for the lessons a teacher gives:
// not self-study, not the class meeting, not a course without a person.
std::string SubjectTeachers(const CClassTable& table)
{
    std::string list;
    // Only the first course of each subject counts, so a second teacher of the same subject is not
    // listed.
    std::set<std::string> seen;
    for (const auto& course : table.courses.courses) {
        if (!course->HasOwnTeacher() || course->IsSelfStudy() || course->subject == "班会" ||
            !seen.insert(course->subject).second)
            continue;
        list += (list.empty() ? "" : ", ") + course->subject + " " + course->teacher;
    }
    // An empty list stays "" without its label, so Extras reports no subject teachers.
    return list.empty() ? list : "科任教师: " + list;
}

}  // namespace

PrintExtras ClassPageNotes::Extras() const
{
    // The noon text has no flag of its own; it is printed with the times.
    return {!classTeacher.empty(), !times.empty(), !subjectTeachers.empty()};
}

ClassPageNotes ClassNotesOf(const CClassTable& table, const SchoolInfo& info)
{
    ClassPageNotes notes;
    if (info.Empty())
        return notes;
    // Times are filled only when the sheet gives any period time at all. There is then one entry
    // per period row, blank for the rows without a time.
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

std::string WeeklyLoadText(const CTeacherTable& teacher)
{
    // 正课, 早读, 晚自习, 班会
    std::array<int, 4> counts{};
    for (const std::string& subject : teacher.subjectParts) {
        if (subject.empty())
            continue;
        const sked::StudyKind kind = sked::KindOf(subject);
        // Early is tested before evening, and both before the class meeting, so a subject of two
        // kinds counts once. Anything else counts as 正课.
        ++counts[kind.early ? 1 : kind.evening ? 2 : subject == "班会" ? 3 : 0];
    }
    static const std::array<const char*, 4> kNames = {"正课", "早读", "晚自习", "班会"};
    // 正课 is always printed, even as 0; the other kinds appear only when they occur. For example,
    // counts {12, 0, 5, 1} give "正课 12  晚自习 5  班会 1".
    std::string text = std::string(kNames[0]) + " " + std::to_string(counts[0]);
    for (size_t k = 1; k < counts.size(); ++k)
        if (counts[k] > 0)
            text += std::string("  ") + kNames[k] + " " + std::to_string(counts[k]);
    return text;
}

std::string ShortClassName(const std::string& gradePart, const std::string& classPart)
{
    if (classPart.empty())
        return gradePart;
    static const std::string kGrade = "年级";
    std::string grade = gradePart;
    // The suffix is cut only when something precedes it, so a grade named just "年级" keeps its
    // name. For example, "七年级" with "1.3" gives "七(1、3)".
    if (grade.size() > kGrade.size() && grade.compare(grade.size() - kGrade.size(), kGrade.size(), kGrade) == 0)
        grade.resize(grade.size() - kGrade.size());
    return grade + "(" + sked::ReplaceAll(classPart, ".", "、") + ")";
}

std::string PrintedTeacherName(const std::string& teacher)
{
    // No teacher and the outside person come back unchanged.
    if (teacher.empty() || teacher == sked::kOutsidePerson)
        return teacher;
    return "[" + teacher + "]";
}
