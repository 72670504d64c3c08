/*
 * Counts each teacher's part in the changes of a date range and puts the counts in order. A change
 * is kept when its absent lesson falls in the range, both ends included. Each kind then adds to
 * the counters of the by and absent teachers. The result follows the school's list of teachers,
 * and any other names come after it, sorted as strings.
 */
#include "CoverTally.h"

#include <algorithm>
#include <unordered_map>

#include "School.h"

std::vector<CoverTally> TallyCovers(const CSchool& school, const CCoverRecord& record, TermDay from, TermDay to)
{
    std::unordered_map<std::string, CoverTally> byName;
    // Creates a zeroed tally on first use and stamps the name on it, so only teachers who take
    // part get an entry.
    const auto of = [&](const std::string& teacher) -> CoverTally& {
        CoverTally& tally = byName[teacher];
        tally.teacher = teacher;
        return tally;
    };
    for (const CoverChange& change : record.Changes()) {
        if (change.lesson.at.day < from || to < change.lesson.at.day)
            continue;
        switch (change.kind) {
        case CoverKind::Substitute:
            ++of(change.by).substitutions;
            ++of(change.absent).givenAway;
            break;
        case CoverKind::Exchange:
            // Each side of an exchange counts one, and neither side counts toward givenAway.
            ++of(change.by).exchanges;
            ++of(change.absent).exchanges;
            break;
        case CoverKind::SelfStudy:
            // A self-study without a supervisor still counts against the absent teacher.
            if (!change.by.empty())
                ++of(change.by).supervisions;
            ++of(change.absent).givenAway;
            break;
        }
    }
    std::vector<CoverTally> tallies;
    tallies.reserve(byName.size());
    for (const std::string& teacher : school.allTeachers)
        if (const auto found = byName.find(teacher); found != byName.end()) {
            tallies.push_back(found->second);
            // Erasing each match leaves only names outside the school's list for the second pass.
            byName.erase(found);
        }
    std::vector<CoverTally> others;
    for (auto& [name, tally] : byName)
        others.push_back(tally);
    std::sort(others.begin(), others.end(),
              [](const CoverTally& a, const CoverTally& b) { return a.teacher < b.teacher; });
    tallies.insert(tallies.end(), others.begin(), others.end());
    return tallies;
}
