#pragma once

#include <string>

#include "CellPos.h"
#include "Messages.h"
#include "PlacementCheck.h"

class CSchool;

// Automatic scheduling of one grade: the core subjects' double lessons,
// then one greedy pass over the empty regular cells, day by day, period by
// period, class by class, each cell taking the first allowed candidate of
// the automatic placement check after the one it took last time (so a
// second run gives another timetable). Nothing placed before is moved.
class CGradeScheduler {
public:
    CGradeScheduler(CSchool& school, int grade);

    // Stepped once per cell visited, and SetProgress(0) at the end; may be null.
    IProgressSink* progress = nullptr;

    // The whole pass; false (nothing changes) for a grade the school does not have.
    bool Run();

    // A double lesson of the subject on the day in every class of the grade.
    void PlaceCoreSubjectPair(const std::string& subject, int day);
    // 1 when a lesson was placed in the empty cell, 0 when the cell was not
    // empty, -1 when no further candidate is allowed there.
    int PlaceNextCandidate(int classIndex, sked::CellPos at);

private:
    CSchool& school;
    int grade;
    PlacementCandidates candidates;  // reused from cell to cell
};
