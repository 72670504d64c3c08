#pragma once

#include <string>
#include <vector>

#include "CoverRecord.h"

class CSchool;

// One teacher's part in the changes of a stretch of days: what the school
// pays for (lessons given for others) and what it counts (lessons given
// away while away).
struct CoverTally {
    std::string teacher;
    int substitutions = 0;  // 代课: lessons given for an absent teacher
    int exchanges = 0;      // 调课: exchanges taken part in, either side
    int supervisions = 0;   // 自习 supervised
    int givenAway = 0;      // own lessons given to a substitute or to self-study while away
};

// Every teacher with a part in the changes dated from..to (both included),
// in the school's order of teachers, then names the school no longer has.
[[nodiscard]] std::vector<CoverTally> TallyCovers(const CSchool& school, const CCoverRecord& record, TermDay from,
                                                  TermDay to);
