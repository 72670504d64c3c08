/*
 * Builds a class's courses and looks them up by subject. FindCourse scans in insertion order and
 * returns the first match, so a later course with a repeated subject is never found. TeacherOf and
 * LessonsPerWeek both build on FindCourse.
 */
#include "ClassCourse.h"

#include <algorithm>

#include "Text.h"

namespace {
// A lasting empty string, so TeacherOf can return a reference that outlives the call.
const std::string kNoTeacher;
}

// kind and ownTeacher are declared after subject and teacher, so their initialisers already see
// the moved-in values.
CClassCourse::CClassCourse(std::string subjectName, std::string teacherName, int lessons)
    : subject(std::move(subjectName)),
      teacher(std::move(teacherName)),
      lessonsPerWeek(lessons),
      kind(sked::KindOf(subject)),
      ownTeacher(!teacher.empty() && teacher != sked::kOutsidePerson)
{
}

int CClassCourseList::AddCourse(const std::string& subject, int lessonsPerWeek, const std::string& teacher)
{
    courses.push_back(std::make_unique<CClassCourse>(subject, teacher, lessonsPerWeek));
    // Returns the count after the append, so the first course added returns 1.
    return static_cast<int>(courses.size());
}

const CClassCourse* CClassCourseList::FindCourse(const std::string& subject) const
{
    for (const auto& course : courses)
        if (course->subject == subject)
            return course.get();
    return nullptr;
}

const std::string& CClassCourseList::TeacherOf(const std::string& subject) const
{
    if (subject.empty())
        return kNoTeacher;
    const CClassCourse* course = FindCourse(subject);
    return course ? course->teacher : kNoTeacher;
}

int CClassCourseList::LessonsPerWeek(const std::string& subject) const
{
    const CClassCourse* course = FindCourse(subject);
    return course ? course->lessonsPerWeek : 0;
}
