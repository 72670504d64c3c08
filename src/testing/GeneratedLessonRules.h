#pragma once

#include <array>
#include <bitset>
#include <string>
#include <unordered_map>
#include <vector>

#include "SchoolLimits.h"

struct SchoolShape;

// The lesson rules of a generated school ("排课规则"), of every kind, each kept by its known
// timetable: the fill keeps limits that make the rules bind, and the rules are then read off
// the timetable it made, so they hold whatever the fill could not place.
namespace generated_rules {

using Week = std::array<std::array<std::string, sked::kMaxDays>, sked::kMaxPeriodRows>;
using Busy = std::bitset<sked::kMaxCellsPerWeek>;  // row * kMaxDays + day
// [grade][class]: the teacher of each subject of the class.
using Teachers = std::vector<std::vector<std::unordered_map<std::string, std::string>>>;

// The subject every class gets a double lesson of, the one it may have as one, the subjects
// kept to the mornings, and the ones a room limits: 体育 per grade, 信息 over the school.
inline constexpr const char* kDoubled = "语文";
inline constexpr const char* kMaybeDoubled = "数学";
inline constexpr std::array<const char*, 2> kMorning = {"语文", "数学"};
// The name group of sheet 5 that names the morning subjects.
inline constexpr const char* kMorningGroup = "上午科";
inline constexpr const char* kGradeRoom = "体育";
inline constexpr const char* kSchoolRoom = "信息";

// What the fill keeps beyond the time-exclusion rules: the morning subjects before noon, a
// few classes of a room's subject at once, a teacher's day and run of lessons short.
class FillLimits {
public:
    // `hours`: each subject's weekly lessons aimed at; `loads`: each teacher's.
    FillLimits(const SchoolShape& shape, const std::unordered_map<std::string, int>& hours,
               const std::unordered_map<std::string, int>& loads);

    [[nodiscard]] bool Allows(int grade, const std::string& subject, const std::string& teacher, const Busy* busy,
                              int row, int day) const;
    // A lesson of the subject placed (+1) or taken away (-1).
    void Count(int grade, const std::string& subject, int row, int day, int delta);

private:
    [[nodiscard]] int RunThrough(const Busy& busy, int row, int day) const;
    [[nodiscard]] int LessonsOnDay(const Busy& busy, int day) const;

    const SchoolShape& shape;
    int firstRegular;
    int endRegular;
    int gradeRoomCap = 0;
    int schoolRoomCap = 0;
    int dayCap = 0;
    int runCap = 0;
    std::vector<std::array<int, sked::kMaxCellsPerWeek>> gradeRoom;  // per grade
    std::array<int, sked::kMaxCellsPerWeek> schoolRoom{};
};

// The sheet "排课规则" the known timetable keeps, header row first: 连堂 of kDoubled ("必须")
// and of kMaybeDoubled ("尽量") in the classes that have one, 同时最多 of the room subjects at
// the most the timetable has at once, 教师每天最多 and 教师最多连上 at the most a teacher has,
// and 上午优先 of the morning subjects in the classes that have them only before noon (one
// row naming their group kMorningGroup when that is the same classes for each).
[[nodiscard]] std::vector<std::vector<std::string>> RuleSheet(const SchoolShape& shape,
                                                              const std::vector<std::vector<Week>>& weeks,
                                                              const Teachers& teachers);

}  // namespace generated_rules
