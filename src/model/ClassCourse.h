#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Text.h"

// One course of one class: a subject, its teacher and its weekly lessons.
class CClassCourse {
public:
    CClassCourse(std::string subjectName, std::string teacherName, int lessons);
    ~CClassCourse() = default;

    // Self-study subjects ("早读", "晚自习", …) belong only in rows of their kind.
    [[nodiscard]] const sked::StudyKind& Kind() const { return kind; }
    [[nodiscard]] bool IsSelfStudy() const { return kind.early || kind.evening; }
    // A real person who can be busy elsewhere: not "专门人", not empty.
    [[nodiscard]] bool HasOwnTeacher() const { return ownTeacher; }

    // Fixed once the course is made (the placement check relies on the
    // kinds worked out from them then).
    const std::string subject;
    const std::string teacher; // "专门人" = no particular teacher; may be empty
    int lessonsPerWeek = 0;

private:
    sked::StudyKind kind;
    bool ownTeacher = false;
};

// The courses of a class in the order the import added them.
class CClassCourseList {
public:
    CClassCourseList() = default;
    ~CClassCourseList() = default;
    CClassCourseList(const CClassCourseList&) = delete;
    CClassCourseList& operator=(const CClassCourseList&) = delete;

    // Appends a course; returns the new number of courses.
    int AddCourse(const std::string& subject, int lessonsPerWeek, const std::string& teacher);

    // Teacher of the first course with this subject; "" for an empty subject or none.
    [[nodiscard]] const std::string& TeacherOf(const std::string& subject) const;
    // lessonsPerWeek of the first course with this subject; 0 if none.
    [[nodiscard]] int LessonsPerWeek(const std::string& subject) const;
    [[nodiscard]] const CClassCourse* FindCourse(const std::string& subject) const;

    std::vector<std::unique_ptr<CClassCourse>> courses;
};
