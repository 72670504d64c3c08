#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

class CClassTable;
class CSchool;
class CTeacherTable;

// Rules of the school that several parts of the program apply: the
// placement check, the swap marks, the completion search and the quality
// report each ask here rather than writing the rule out again.
namespace sked::rules {

// The row on the other side of the noon break from `row`, for a day whose
// morning has `morning` rows (self-study included); none when the row does
// not touch the break. A teacher busy in both would teach through it.
[[nodiscard]] constexpr std::optional<int> NoonNeighbour(int morning, int row)
{
    if (row == morning - 1)
        return morning;
    if (row == morning)
        return morning - 1;
    return std::nullopt;
}

// The teacher's first assignment of the grade and subject (its slot), or -1:
// its classes are the parallel classes that keep the same pace.
[[nodiscard]] int ParallelSlot(const CTeacherTable& teacher, const std::string& grade, const std::string& subject);
// The classes of that slot; null when the teacher is unknown or has none.
[[nodiscard]] const std::vector<CClassTable*>* ParallelClasses(const CSchool& school, const std::string& teacher,
                                                               const std::string& grade, const std::string& subject);

// Each teacher's regular lessons a week over the school, self-study not
// counted, by name ("专门人" and the empty name left out).
[[nodiscard]] std::map<std::string, int> RegularLessonsByTeacher(const CSchool& school);

}  // namespace sked::rules
