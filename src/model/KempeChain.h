#pragma once

#include <cstddef>
#include <vector>

class CCompletionState;

// The lessons that must trade their times for one lesson to move from its cell to another time
// of its class without a clash: the lesson goes to the other time, the class's lesson there
// comes back, and so on through every teacher or class met at one of the two times (a Kempe
// chain over the graph of lessons sharing a class or a teacher). Moving them all keeps every
// hard rule of one cell, when each may go where it goes; the counts of the school's lesson
// rules over the two times (a teacher's day, the classes at once) are for the search to check
// after the move.
class CKempeChain {
public:
    explicit CKempeChain(int lessonCount) : seen(static_cast<std::size_t>(lessonCount), 0) {}

    // Finds the chain for the placed lesson to go to `target`; false when a lesson of it may not
    // go to the other time, or it grows beyond `limit` lessons.
    [[nodiscard]] bool Find(const CCompletionState& state, int lesson, int target, int limit);
    // The chain's lessons and, for each, the time it goes to.
    [[nodiscard]] const std::vector<int>& Lessons() const { return lessons; }
    [[nodiscard]] const std::vector<int>& Targets() const { return targets; }

private:
    [[nodiscard]] bool Add(const CCompletionState& state, int lesson, int to);

    std::vector<int> lessons;
    std::vector<int> targets;
    std::vector<unsigned> seen;  // per lesson: the search it was met in
    unsigned search = 0;
};
