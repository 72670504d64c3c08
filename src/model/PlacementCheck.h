#pragma once

#include <string>

#include "Text.h"

class CClassTable;
class CClassCourse;
class CSchool;
class ClassCell;

// One run of the placement check for one cell: which courses of the class
// may go there, how well, and the candidate texts the user and automatic
// scheduling choose from. The results live in the courses' working fields
// and the course list's candidate texts, as the windows read them there.
class CPlacementCheck {
public:
    CPlacementCheck(CClassTable& table, const ClassCell& cell);

    // Runs every step; returns the number of candidate texts.
    int Run();

    // The verdict a course's flags give, most important flag first.
    [[nodiscard]] static const char* Verdict(const CClassCourse& course);

private:
    void ResetCourses();
    void CountPlaced();
    void MarkSameDay();
    void MarkTimeMismatch();
    void MarkTeacherClash();
    void MarkTimeExcluded();
    void MarkNoonAdjacent();
    void MarkProgressConflict();
    void MarkProgressConflict(CClassCourse& course);
    void Score(CClassCourse& course) const;
    void RankCandidates();
    void WriteTexts();

    CClassTable& table;
    const ClassCell& cell;
    const CSchool* school;
    int row;
    int day;
    sked::StudyKind rowKind;  // early or evening self-study row, from its label
};
