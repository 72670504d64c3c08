#include "ClassCourse.h"

#include <algorithm>

#include "Text.h"

namespace {
const std::string kNoTeacher;
}

CClassCourse::CClassCourse(std::string subjectName, std::string teacherName, int lessons)
    : subject(std::move(subjectName)),
      teacher(std::move(teacherName)),
      lessonsPerWeek(lessons),
      kind(sked::KindOf(subject)),
      ownTeacher(!teacher.empty() && teacher != sked::kOutsidePerson)
{
}

void CClassCourse::ResetWorkingFields()
{
    placed = 0;
    teacherClash = 0;
    timeMismatch = 0;
    timeExcluded = 0;
    noonAdjacent = 0;
    progressConflict = 0;
    sameDay = 0;
    score = 0.0;
}

int CClassCourseList::AddCourse(const std::string& subject, int lessonsPerWeek, const std::string& teacher)
{
    courses.push_back(std::make_unique<CClassCourse>(subject, teacher, lessonsPerWeek));
    return static_cast<int>(courses.size());
}

CClassCourse* CClassCourseList::FindCourse(const std::string& subject) const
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

std::string CClassCourseList::CandidateSubject(const std::string& text) const
{
    static constexpr std::string_view kRemaining = "(剩";
    for (const auto& course : courses) {
        const std::string& subject = course->subject;
        if (text.size() > subject.size() && text.compare(0, subject.size(), subject) == 0 &&
            std::string_view(text).substr(subject.size()).starts_with(kRemaining))
            return subject;
    }
    return sked::ReplaceAll(text.substr(0, text.find('(')), " ", "");
}

bool CClassCourseList::IsAllowedCandidate(const std::string& text)
{
    // The first character is the subject's own, whatever it is.
    const auto lead = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const size_t first = text.empty() ? 0 : lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view rest = std::string_view(text).substr(std::min(first, text.size()));
    return rest.find("×") == std::string_view::npos && sked::Contains(text, "√") &&
           rest.find('(') != std::string_view::npos;
}
