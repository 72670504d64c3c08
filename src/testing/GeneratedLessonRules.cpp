/*
 * Supports generated test schools in two ways. FillLimits holds caps that a generator consults
 * through Allows and keeps current through Count while it fills the lesson grids. RuleReader reads
 * finished weeks back and writes a rule sheet. Each number on that sheet is the most its measure
 * reaches in those weeks, so the weeks meet every rule they state. Regular rows run from
 * shape.early to endRegular, and shape.morning marks the first afternoon row.
 */
#include "GeneratedLessonRules.h"

#include <algorithm>
#include <map>

#include "ClassName.h"
#include "SchoolGenerator.h"

namespace generated_rules {
namespace {

// Lessons taught by this name count toward no teacher's busy slots or limits.
constexpr const char* kOutsidePerson = "专门人";

int CeilDiv(int a, int b)
{
    // A divisor of zero or less gives 0, avoiding a division by zero: CeilDiv(7, 3) is 3.
    return b > 0 ? (a + b - 1) / b : 0;
}

size_t At(int row, int day)
{
    // Flattens a row and day into a Busy index with a stride of kMaxDays, matching the teacher
    // tables' layout.
    return static_cast<size_t>(row * sked::kMaxDays + day);
}

int Find(const std::unordered_map<std::string, int>& map, const std::string& key)
{
    const auto it = map.find(key);
    // A missing key reads as 0.
    return it == map.end() ? 0 : it->second;
}

// The rows of one half of the day that a row belongs to: [first, end).
struct Half {
    int first;
    int end;
};

Half HalfOf(const SchoolShape& shape, int row)
{
    const int endRegular = shape.morning + shape.afternoon - shape.evening;
    // The morning half skips the early rows and the afternoon half stops before the evening rows.
    // With early 1, morning 5, afternoon 6 and evening 2, the halves are rows 1 to 4 and rows 5 to
    // 8.
    return row < shape.morning ? Half{shape.early, shape.morning} : Half{shape.morning, endRegular};
}

}  // namespace

FillLimits::FillLimits(const SchoolShape& schoolShape, const std::unordered_map<std::string, int>& hours,
                       const std::unordered_map<std::string, int>& loads)
    : shape(schoolShape), firstRegular(schoolShape.early),
      endRegular(schoolShape.morning + schoolShape.afternoon - schoolShape.evening),
      gradeRoom(schoolShape.grades.size(), std::array<int, sked::kMaxCellsPerWeek>{})
{
    const int rows = endRegular - firstRegular;
    const int slots = rows * shape.days;
    int classes = 0;
    int widest = 0;
    for (const auto& [name, count] : shape.grades) {
        classes += count;
        widest = std::max(widest, count);
    }
    // One class more at once than an even spread needs, so the rules bind but leave room.
    gradeRoomCap = CeilDiv(widest * Find(hours, kGradeRoom), slots) + 1;
    schoolRoomCap = CeilDiv(classes * Find(hours, kSchoolRoom), slots) + 1;
    int heaviest = 0;
    for (const auto& [teacher, load] : loads)
        heaviest = std::max(heaviest, load);
    // The heaviest load spread evenly, plus one, but at least 4 (5 for a seven-day week) and never
    // more than the regular rows. A load of 18 over 5 days gives max(4, 4 + 1) = 5.
    dayCap = std::min(rows, std::max(shape.days >= 7 ? 5 : 4, CeilDiv(heaviest, shape.days) + 1));
    runCap = dayCap > 6 ? 4 : 3;
}

bool FillLimits::Allows(int grade, const std::string& subject, const std::string& teacher, const Busy* busy, int row,
                        int day) const
{
    // A morning subject is refused in any row from the first afternoon row on.
    if (row >= shape.morning && std::find(kMorning.begin(), kMorning.end(), subject) != kMorning.end())
        return false;
    if (subject == kGradeRoom && gradeRoom[static_cast<size_t>(grade)][At(row, day)] >= gradeRoomCap)
        return false;
    if (subject == kSchoolRoom && schoolRoom[At(row, day)] >= schoolRoomCap)
        return false;
    // Without a busy set, or for an outsider, only the room caps apply.
    if (busy == nullptr || teacher == kOutsidePerson)
        return true;
    // LessonsOnDay counts the lessons before this one is placed, hence `<`. RunThrough includes
    // the row itself, hence `<=`: with runCap 3, two busy neighbours pass, and three fail.
    return LessonsOnDay(*busy, day) < dayCap && RunThrough(*busy, row, day) <= runCap;
}

void FillLimits::Count(int grade, const std::string& subject, int row, int day, int delta)
{
    // Only the two room subjects are counted; `delta` is added, so opposite deltas for placing and
    // removing a lesson cancel.
    if (subject == kGradeRoom)
        gradeRoom[static_cast<size_t>(grade)][At(row, day)] += delta;
    if (subject == kSchoolRoom)
        schoolRoom[At(row, day)] += delta;
}

// The teacher's lessons side by side with the row, within its half of the day, itself aside.
int FillLimits::RunThrough(const Busy& busy, int row, int day) const
{
    const Half half = HalfOf(shape, row);
    int run = 0;
    // Each walk stops at the first free row or at the half's edge, so a run never joins morning to
    // afternoon.
    for (int r = row - 1; r >= half.first && busy.test(At(r, day)); --r)
        ++run;
    for (int r = row + 1; r < half.end && busy.test(At(r, day)); ++r)
        ++run;
    return run + 1;
}

int FillLimits::LessonsOnDay(const Busy& busy, int day) const
{
    int lessons = 0;
    // Only regular rows count, so the early and evening rows are not part of the daily cap.
    for (int row = firstRegular; row < endRegular; ++row)
        lessons += busy.test(At(row, day)) ? 1 : 0;
    return lessons;
}

namespace {

using Grid = std::vector<std::vector<std::string>>;
using Covered = std::vector<std::vector<bool>>;  // [grade][class]

class RuleReader {
public:
    RuleReader(const SchoolShape& shape, const std::vector<std::vector<Week>>& weeks, const Teachers& teachers)
        : shape(shape), weeks(weeks), endRegular(shape.morning + shape.afternoon - shape.evening)
    {
        for (size_t g = 0; g < weeks.size(); ++g)
            for (size_t c = 0; c < weeks[g].size(); ++c)
                for (int day = 0; day < shape.days; ++day)
                    for (int row = shape.early; row < endRegular; ++row) {
                        // A cell's teacher is looked up by its subject in that class's own map;
                        // outsiders and cells without a teacher mark no one busy.
                        const auto it = teachers[g][c].find(Lesson(g, c, row, day));
                        if (it != teachers[g][c].end() && it->second != kOutsidePerson)
                            busy[it->second].set(At(row, day));
                    }
    }

    Grid Sheet() const
    {
        // The header row comes first, and each rule that applies adds a row under it.
        Grid rows = {{"规则", "范围", "科目", "数", "要求"}};
        // A double-lesson rule covers only the classes whose week actually contains such a double.
        AddRow(rows, "连堂", Scope(Covering([&](size_t g, size_t c) { return HasDouble(g, c, kDoubled); })),
               kDoubled, "1", "必须");
        AddRow(rows, "连堂", Scope(Covering([&](size_t g, size_t c) { return HasDouble(g, c, kMaybeDoubled); })),
               kMaybeDoubled, "1", "尽量");
        for (size_t g = 0; g < weeks.size(); ++g)
            AddRow(rows, "同时最多", shape.grades[g].first, kGradeRoom, Number(MostAtOnce(kGradeRoom, g, g + 1)),
                   "必须");
        // The school-wide room cap is the most classes of all grades that hold the subject in one
        // slot.
        AddRow(rows, "同时最多", "全校", kSchoolRoom, Number(MostAtOnce(kSchoolRoom, 0, weeks.size())), "必须");
        AddRow(rows, "教师每天最多", "全校", "", Number(MostOfTeacher(false)), "必须");
        AddRow(rows, "教师最多连上", "全校", "", Number(MostOfTeacher(true)), "必须");
        std::vector<std::string> morningScopes;
        for (const char* subject : kMorning)
            morningScopes.push_back(
                Scope(Covering([&](size_t g, size_t c) { return OnlyInMorning(g, c, subject); })));
        // When every morning subject covers the same scope, one grouped row replaces a row for
        // each.
        if (std::all_of(morningScopes.begin(), morningScopes.end(),
                        [&](const std::string& scope) { return scope == morningScopes.front(); })) {
            AddRow(rows, "上午优先", morningScopes.front(), kMorningGroup, "", "尽量");
            return rows;
        }
        for (size_t i = 0; i < kMorning.size(); ++i)
            AddRow(rows, "上午优先", morningScopes[i], kMorning[i], "", "尽量");
        return rows;
    }

private:
    [[nodiscard]] const std::string& Lesson(size_t g, size_t c, int row, int day) const
    {
        return weeks[g][c][static_cast<size_t>(row)][static_cast<size_t>(day)];
    }

    // A rule over no class, or at no number, is left out.
    static void AddRow(Grid& rows, const char* rule, const std::string& scope, const std::string& subject,
                       const std::string& number, const char* requirement)
    {
        // A rule with no scope, or with the number "0", is dropped. The morning rows pass "" as
        // their number, which is not "0", so they are kept.
        if (!scope.empty() && number != "0")
            rows.push_back({rule, scope, subject, number, requirement});
    }

    static std::string Number(int value) { return std::to_string(value); }

    template <typename Test> Covered Covering(Test test) const
    {
        Covered covered(weeks.size());
        for (size_t g = 0; g < weeks.size(); ++g)
            for (size_t c = 0; c < weeks[g].size(); ++c)
                covered[g].push_back(test(g, c));
        return covered;
    }

    // "全校", whole grades and single classes, "、" between them; "" for none.
    [[nodiscard]] std::string Scope(const Covered& covered) const
    {
        std::vector<std::string> names;
        bool everyClass = true;
        for (size_t g = 0; g < covered.size(); ++g) {
            const auto& classes = covered[g];
            // A grade whose classes are all covered is named whole, and so is a grade with no
            // classes. Only when every grade is whole does the scope become "全校".
            if (std::all_of(classes.begin(), classes.end(), [](bool on) { return on; })) {
                names.push_back(shape.grades[g].first);
                continue;
            }
            everyClass = false;
            for (size_t c = 0; c < classes.size(); ++c)
                if (classes[c])
                    names.push_back(ClassNameOf(shape.grades[g].first, static_cast<int>(c) + 1));
        }
        if (everyClass)
            return "全校";
        std::string scope;
        for (const std::string& name : names)
            scope += (scope.empty() ? "" : "、") + name;
        return scope;
    }

    [[nodiscard]] bool HasDouble(size_t g, size_t c, const std::string& subject) const
    {
        for (int day = 0; day < shape.days; ++day)
            for (int row = shape.early; row + 1 < endRegular; ++row)
                if (row + 1 != shape.morning && Lesson(g, c, row, day) == subject &&
                    Lesson(g, c, row + 1, day) == subject)
                    return true;
        return false;
    }

    // A class that never has the subject also counts, since it has it in no afternoon.
    [[nodiscard]] bool OnlyInMorning(size_t g, size_t c, const std::string& subject) const
    {
        for (int day = 0; day < shape.days; ++day)
            for (int row = shape.morning; row < endRegular; ++row)
                if (Lesson(g, c, row, day) == subject)
                    return false;
        return true;
    }

    [[nodiscard]] int MostAtOnce(const std::string& subject, size_t firstGrade, size_t endGrade) const
    {
        int most = 0;
        // The maximum is taken over every regular slot of the count of classes in the grade range
        // that hold the subject there.
        for (int day = 0; day < shape.days; ++day)
            for (int row = shape.early; row < endRegular; ++row) {
                int classes = 0;
                for (size_t g = firstGrade; g < endGrade; ++g)
                    for (size_t c = 0; c < weeks[g].size(); ++c)
                        classes += Lesson(g, c, row, day) == subject ? 1 : 0;
                most = std::max(most, classes);
            }
        return most;
    }

    // The most lessons a teacher has on a day, or in a row within half a day.
    [[nodiscard]] int MostOfTeacher(bool inARow) const
    {
        int most = 0;
        for (const auto& [teacher, cells] : busy)
            for (int day = 0; day < shape.days; ++day) {
                int lessons = 0;
                int run = 0;
                for (int row = shape.early; row < endRegular; ++row) {
                    const bool on = cells.test(At(row, day));
                    lessons += on ? 1 : 0;
                    // A run restarts at the first afternoon row, so morning and afternoon runs
                    // stay apart, as in RunThrough.
                    run = on ? (row == shape.morning ? 1 : run + 1) : 0;
                    most = std::max(most, inARow ? run : lessons);
                }
            }
        return most;
    }

    const SchoolShape& shape;
    const std::vector<std::vector<Week>>& weeks;
    const int endRegular;
    std::map<std::string, Busy> busy;
};

}  // namespace

std::vector<std::vector<std::string>> RuleSheet(const SchoolShape& shape, const std::vector<std::vector<Week>>& weeks,
                                                const Teachers& teachers)
{
    return RuleReader(shape, weeks, teachers).Sheet();
}

}  // namespace generated_rules
