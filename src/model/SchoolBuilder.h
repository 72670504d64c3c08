#pragma once

#include <string>

#include "SchoolContents.h"

class CSchool;

// Builds a school from its already-read contents: the grades, the school
// day, the rules, then the class tables with their courses (from the
// lesson-hours sheet), the teacher lists and tables and each teacher's
// classes (from the teaching-assignment sheet). Files and their mistakes
// are the reader's business; the timetable's cells stay empty, and where
// the tables stand on the screen is the window's.
class CSchoolBuilder {
public:
    explicit CSchoolBuilder(CSchool& built) : school(built) {}

    // The contents' grades, sheets, school day, name groups, rules and school
    // information put into the school, which must be empty.
    void SetContents(const SchoolContents& contents);
    // Class tables, teacher lists and the teachers' classes, from what the
    // school holds: BuildClassTables, BuildTeacherLists, InitTeacherClassInfo.
    void Build();

    // The period labels and one empty class table per class, each with the
    // courses the lesson-hours sheet gives it.
    bool BuildClassTables();
    // A course of the class (index from 0) of the last grade of that name,
    // with the teacher the class's first assignment row names for the
    // subject; false for a grade or class the school does not have.
    bool AddClassCourse(const std::string& gradeName, int classIndex, const std::string& subject, int lessons);
    // The labels of the day's rows ("早", "1", …, "晚"); returns how many.
    int BuildPeriodLabels();
    // The teachers of every grade block of the assignment sheet, the school's
    // teachers, those of several grades, and one teacher table each.
    bool BuildTeacherLists();
    // Each assignment row's teachers told their grade, subject and class.
    void InitTeacherClassInfo();

private:
    void AddCoursesFromHoursGrid();

    CSchool& school;
};
