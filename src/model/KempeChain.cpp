/*
 * Finds a chain of lessons that can move between two slots. Moving a lesson to the target pushes
 * whoever holds the class's cell or the teacher there back to the lesson's own slot, and each
 * lesson pushed may displace others in turn. Lessons are visited breadth first in queue order.
 * seen holds one search stamp per lesson, so no clearing is needed between searches.
 */
#include "KempeChain.h"

#include <algorithm>

#include "CompletionState.h"

bool CKempeChain::Add(const CCompletionState& state, int lesson, int to)
{
    // A negative index means no occupant, and a lesson already in the chain needs nothing more;
    // both count as success.
    if (lesson < 0 || seen[static_cast<size_t>(lesson)] == search)
        return true;
    // Fails when the lesson's course is not allowed at the slot it would move to.
    if (!state.CourseData(state.CourseOf(lesson)).allowed.test(static_cast<size_t>(to)))
        return false;
    seen[static_cast<size_t>(lesson)] = search;
    lessons.push_back(lesson);
    targets.push_back(to);
    return true;
}

bool CKempeChain::Find(const CCompletionState& state, int lesson, int target, int limit)
{
    lessons.clear();
    targets.clear();
    // After the reset, stamp 0 means unseen and the search starts again at 1.
    if (++search == 0) {  // the stamps wrapped round: start them again
        std::fill(seen.begin(), seen.end(), 0U);
        search = 1;
    }
    const int from = state.SlotOfLesson(lesson);
    if (from < 0 || from == target || !Add(state, lesson, target))
        return false;
    for (size_t next = 0; next < lessons.size(); ++next) {
        // The queue grows while it is walked; the search stops once more than limit lessons are
        // queued.
        if (static_cast<int>(lessons.size()) > limit)
            return false;
        const int moving = lessons[next];
        const int to = targets[next];
        // The chain alternates between the two slots: a lesson headed for target displaces others
        // to from, and a lesson headed for from displaces others to target.
        const int back = to == target ? from : target;
        const CompletionCourse& course = state.CourseData(state.CourseOf(moving));
        // Whoever holds the class's cell, or the teacher, at the time it goes to must go back.
        if (!Add(state, state.Occupant(course.classIndex, to), back))
            return false;
        // Teacher conflicts are followed only for courses whose clashes flag is set.
        if (course.clashes && !Add(state, state.TeacherLesson(course.teacher, to), back))
            return false;
    }
    return static_cast<int>(lessons.size()) <= limit;
}
