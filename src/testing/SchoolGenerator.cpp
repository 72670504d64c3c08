/*
 * Builds a test school whose timetable is known in advance. It sizes each subject's weekly hours
 * to the regular periods, names a teacher for each class and subject, and fills the timetable cell
 * by cell. It then writes the workbook that this timetable satisfies. Generator::Run sets the
 * order: teachers first, then the optional FillLimits built from their loads, then the greedy
 * fill, and for packed shapes the spreading of unneeded doubles and the filling of free periods.
 * Put and Clear update a cell, its teacher's busy bits and the limit counts together, so these
 * stay in step. The hours sheet is read off the finished timetable, so a lesson that could not be
 * placed lowers the hours instead of making the workbook unsolvable.
 */
#include "SchoolGenerator.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <random>
#include <unordered_map>

#include "GeneratedLessonRules.h"
#include "LessonRuleSheet.h"
#include "SchoolSetUp.h"
#include "SkedDoc.h"

namespace {

// A subject as the tables list it. classesPerTeacher is how many consecutive classes of a grade
// share one teacher, through classIndex / classesPerTeacher in TeacherName.
struct Subject {
    const char* name;
    int hours;  // weekly lessons aimed at
    int classesPerTeacher;
    bool crossGrade;  // one teacher for the same classes of two grades
};

// Weekly lessons filling 7 regular rows on 5 days, and 8 rows on 7 days.
const std::vector<Subject> kFiveDays = {
    {"语文", 6, 2, false}, {"数学", 6, 2, false}, {"英语", 5, 2, false}, {"物理", 3, 3, false}, {"化学", 2, 3, false},
    {"生物", 2, 3, false}, {"历史", 2, 3, false}, {"地理", 2, 3, false}, {"政治", 2, 3, false}, {"体育", 2, 4, false},
    {"音乐", 1, 2, true},  {"美术", 1, 2, true},  {"信息", 1, 2, true}};
// Both tables keep 语文, 数学 and 英语 as their first three entries, which kCore in SubjectsFor and
// mine[0] in AssignmentSheet rely on.
const std::vector<Subject> kSevenDays = {
    {"语文", 8, 2, false}, {"数学", 8, 2, false}, {"英语", 7, 2, false}, {"物理", 5, 3, false}, {"化学", 4, 3, false},
    {"生物", 4, 3, false}, {"地理", 3, 3, false}, {"历史", 3, 3, false}, {"政治", 3, 3, false}, {"体育", 4, 3, false},
    {"音乐", 2, 2, true},  {"美术", 2, 2, true},  {"信息", 3, 2, true}};

// Indexed by grade. The generated shapes use all twelve names or start at index 6.
const char* const kGradeNames[] = {"一年级", "二年级", "三年级", "四年级", "五年级",   "六年级",
                                   "七年级", "八年级", "九年级", "十年级", "十一年级", "十二年级"};
const char* const kEarlyStudy = "早读";
const char* const kEveningStudy = "晚自习";
// The group name the time-exclusion sheet uses for the core subjects. GroupSheet defines it with
// the same three names Forbidden tests.
const char* const kCoreGroup = "主科";

using Grid = std::vector<std::vector<std::string>>;

// Steps the hours of subjects[from…] by one, each subject in turn, until all the hours sum to
// `cells`.
void Balance(std::vector<Subject>& subjects, int cells, size_t from)
{
    // The sum covers every subject, including those before `from`, so only the later ones absorb
    // the difference.
    int sum = 0;
    for (const Subject& subject : subjects)
        sum += subject.hours;
    const size_t count = subjects.size() - from;
    // At most four rounds over the steppable subjects. When all of them are at 1 and the sum is
    // still too high, the loop ends with the sum above `cells`.
    for (size_t i = 0; sum != cells && i < 4 * count; ++i) {
        Subject& subject = subjects[from + i % count];
        const int step = sum < cells ? 1 : -1;
        // No subject is stepped below one weekly lesson. Such a step is skipped and the loop moves
        // on to the next subject.
        if (subject.hours + step >= 1) {
            subject.hours += step;
            sum += step;
        }
    }
}

// The subjects with their hours scaled to the regular cells of the week (to more when the shape
// aims higher), 语文, 数学 and 英语 raised above the days when it asks, and the classes of a
// teacher.
std::vector<Subject> SubjectsFor(const SchoolShape& shape, int regularCells)
{
    std::vector<Subject> subjects = shape.days >= 7 ? kSevenDays : kFiveDays;
    // Integer division: 35 regular cells at 115 percent give 4025 / 100 = 40 cells.
    const int cells = regularCells * shape.aimPercent / 100;
    int base = 0;
    for (const Subject& subject : subjects)
        base += subject.hours;
    for (Subject& subject : subjects)
        subject.hours = std::max(1, static_cast<int>(std::lround(subject.hours * static_cast<double>(cells) / base)));
    Balance(subjects, cells, 0);
    // The core subjects are set to days + coreExtra and only the later subjects are rebalanced.
    // Continuing the example with 5 days and coreExtra 4, the core becomes 9, 9, 9 for a sum of
    // 45, and 物理, 化学, 生物, 历史 and 地理 each lose one to get back to 40.
    if (shape.coreExtra > 0) {
        constexpr size_t kCore = 3;  // 语文, 数学, 英语 lead the tables
        for (size_t s = 0; s < kCore; ++s)
            subjects[s].hours = shape.days + shape.coreExtra;
        Balance(subjects, cells, kCore);
    }
    // A non-zero classesPerTeacher in the shape overrides the per-subject values of the tables.
    if (shape.classesPerTeacher > 0)
        for (Subject& subject : subjects)
            subject.classesPerTeacher = shape.classesPerTeacher;
    return subjects;
}

// One generation run. The fields are filled in Run's order, and each step reads what the earlier
// ones left.
class Generator {
public:
    // endRegular is one past the last regular row, because early self-study comes first and
    // evening study last. With 1 early, 4 morning, 4 afternoon and 1 evening row, the regular rows
    // are 1 to 6. subjects is declared after firstRegular and endRegular, so its initializer sees
    // them set.
    explicit Generator(const SchoolShape& schoolShape)
        : shape(schoolShape), random(schoolShape.seed), firstRegular(schoolShape.early),
          endRegular(schoolShape.morning + schoolShape.afternoon - schoolShape.evening),
          subjects(SubjectsFor(schoolShape, (endRegular - firstRegular) * schoolShape.days))
    {}

    GeneratedSchool Run()
    {
        // Teachers must exist before the limits, since Loads sums the hours of each named teacher.
        AssignTeachers();
        if (shape.lessonRules)
            limits.emplace(shape, Hours(), Loads());
        FillTimetable();
        // Spreading comes first because moving or dropping the second lesson of a double leaves
        // free periods for FillFreePeriods to take.
        if (shape.packed) {
            SpreadUnforcedDoubles();
            FillFreePeriods();
        }
        // The sheets are written only after every change to the timetable, since the hours sheet
        // counts what it holds.
        GeneratedSchool school;
        school.lessons = weeks;
        // Sheet 4 is the time-exclusion sheet and sheet 5 the name groups, which is how the
        // comments on Forbidden and kMorningGroup number them.
        school.workbook.sheets = {
            CWorkbookSheet({{"由 sked-school-generator 生成：先排出完整课表，再写出它所对应的排课工作簿。"}}),
            CWorkbookSheet(HoursSheet()), CWorkbookSheet(AssignmentSheet()), CWorkbookSheet(RuleSheet()),
            CWorkbookSheet(GroupSheet())};
        if (shape.lessonRules) {
            // The lesson-rule sheet is read off the finished weeks, so its limits are ones the
            // timetable already keeps.
            CWorkbookSheet& rules = school.workbook.sheets.emplace_back(
                generated_rules::RuleSheet(shape, weeks, TeacherMaps()));
            rules.SetName(sheet_term::kLessonRules);
        }
        return school;
    }

private:
    [[nodiscard]] int Grades() const { return static_cast<int>(shape.grades.size()); }
    [[nodiscard]] int Classes(int grade) const { return shape.grades[static_cast<size_t>(grade)].second; }
    [[nodiscard]] std::string GradeNumber(int grade) const { return std::to_string(grade + 1); }

    // Teachers per grade and subject; teachers[grade][class][subject].
    void AssignTeachers()
    {
        teachers.resize(static_cast<size_t>(Grades()));
        for (int g = 0; g < Grades(); ++g) {
            teachers[static_cast<size_t>(g)].assign(static_cast<size_t>(Classes(g)),
                                                    std::vector<std::string>(subjects.size()));
            for (size_t s = 0; s < subjects.size(); ++s)
                for (int c = 0; c < Classes(g); ++c)
                    teachers[static_cast<size_t>(g)][static_cast<size_t>(c)][s] = TeacherName(g, c, s);
        }
    }

    // The name is the teacher's identity everywhere. Classes whose names match share one busy
    // bitset, so they never get that teacher at the same time.
    std::string TeacherName(int grade, int classIndex, size_t s) const
    {
        const Subject& subject = subjects[s];
        if (std::string(subject.name) == "体育" && grade == Grades() - 1)
            return "专门人";  // an outside coach: never a teacher of the list, never a clash
        // Consecutive classes share a group number. With 3 classes per teacher, class index 4
        // gives 4 / 3 + 1 = 2, so grade 1's 物理 teacher is 物理老师1-2.
        const std::string group = std::to_string(classIndex / subject.classesPerTeacher + 1);
        // Grades 1 and 2, 3 and 4, … share the teacher of these subjects.
        const int partner = grade % 2 == 0 ? grade + 1 : grade - 1;
        // The shared name applies only when the partner grade exists and has a class at the same
        // index. Otherwise the name falls back to one of its own grade. For grade index 1 and
        // class 0 of 音乐, low is 0 and the name is 音乐老师1/2-1.
        if (subject.crossGrade && partner < Grades() && classIndex < Classes(partner)) {
            const int low = std::min(grade, partner);
            return std::string(subject.name) + "老师" + GradeNumber(low) + "/" + GradeNumber(low + 1) + "-" + group;
        }
        return std::string(subject.name) + "老师" + GradeNumber(grade) + "-" + group;
    }

    // The rules of sheet 4, kept while filling: the core subjects not in the last two regular
    // periods of the last day; 体育 of the first grade not in the first regular period; every
    // third 数学 teacher of a grade free in Monday's first two regular periods.
    [[nodiscard]] bool Forbidden(int grade, int classIndex, size_t s, int row, int day) const
    {
        const std::string name = subjects[s].name;
        const bool core = name == "语文" || name == "数学" || name == "英语";
        // Rows endRegular - 2 and endRegular - 1 are the last two regular periods. RuleSheet
        // writes the same cells 1-based, so the two must change together.
        if (core && day == shape.days - 1 && row >= endRegular - 2)
            return true;
        if (name == "体育" && grade == 0 && row == firstRegular)
            return true;
        // This clause holds for any subject s, but only a 数学 teacher's name passes
        // IsFreedMathTeacher. The fill only asks about regular rows.
        return day == 0 && row <= firstRegular + 1 &&
               IsFreedMathTeacher(teachers[static_cast<size_t>(grade)][static_cast<size_t>(classIndex)][s]);
    }

    [[nodiscard]] static bool IsFreedMathTeacher(const std::string& teacher)
    {
        if (!teacher.starts_with("数学老师"))
            return false;
        // The group number after the last dash picks every third group: 1, 4, 7 and so on. 数学老师2-4
        // gives (4 - 1) % 3 = 0 and is freed; 数学老师2-2 is not.
        const size_t dash = teacher.rfind('-');
        return dash != std::string::npos && (std::stoi(teacher.substr(dash + 1)) - 1) % 3 == 0;
    }

    [[nodiscard]] std::unordered_map<std::string, int> Hours() const
    {
        std::unordered_map<std::string, int> hours;
        for (const Subject& subject : subjects)
            hours[subject.name] = subject.hours;
        return hours;
    }

    // A teacher's weekly load sums the hours of every class they teach, so a 物理 teacher with three
    // classes of 3 hours gets 9. The outside coach gets no load.
    [[nodiscard]] std::unordered_map<std::string, int> Loads() const
    {
        std::unordered_map<std::string, int> loads;
        for (const auto& grade : teachers)
            for (const auto& classTeachers : grade)
                for (size_t s = 0; s < subjects.size(); ++s)
                    if (classTeachers[s] != "专门人")
                        loads[classTeachers[s]] += subjects[s].hours;
        return loads;
    }

    // The same teachers keyed by subject name for each class, which is the form
    // generated_rules::RuleSheet reads.
    [[nodiscard]] generated_rules::Teachers TeacherMaps() const
    {
        generated_rules::Teachers maps(teachers.size());
        for (size_t g = 0; g < teachers.size(); ++g)
            for (const auto& classTeachers : teachers[g]) {
                auto& map = maps[g].emplace_back();
                for (size_t s = 0; s < subjects.size(); ++s)
                    map[subjects[s].name] = classTeachers[s];
            }
        return maps;
    }

    // The limits the rules ask of the fill; always true for a school without them.
    [[nodiscard]] bool WithinLimits(int g, int c, size_t s, int row, int day) const
    {
        if (!limits)
            return true;
        // A teacher not yet placed anywhere has no entry in busy and is passed on as a null
        // pointer. find is used because this method is const and must not insert.
        const std::string& teacher = teachers[static_cast<size_t>(g)][static_cast<size_t>(c)][s];
        const auto it = busy.find(teacher);
        return limits->Allows(g, subjects[s].name, teacher, it == busy.end() ? nullptr : &it->second, row, day);
    }

    // With the rules, every class gets a double lesson of their doubled subject, forced or not.
    [[nodiscard]] bool WantsDouble(const GeneratedSchool::Week& week, size_t s) const
    {
        // Only kDoubled is wanted as a double, and only until the class has a day with two lessons
        // of it.
        if (!limits || std::string(subjects[s].name) != generated_rules::kDoubled)
            return false;
        for (int day = 0; day < shape.days; ++day)
            if (TodayCount(week, s, day) > 1)
                return false;
        return true;
    }

    // Not const, because operator[] inserts an empty bitset for a teacher seen for the first time.
    // The outside coach is never busy, so it can take several classes in one period.
    [[nodiscard]] bool Busy(const std::string& teacher, int row, int day)
    {
        return teacher != "专门人" && busy[teacher].test(static_cast<size_t>(row * sked::kMaxDays + day));
    }

    void FillTimetable()
    {
        weeks.resize(static_cast<size_t>(Grades()));
        // Per class and subject, the lessons still aimed at. It starts at the subject's hours, and
        // only FillCell and FillFreePeriod lower it.
        remaining.resize(static_cast<size_t>(Grades()));
        std::vector<std::pair<int, int>> classes;
        for (int g = 0; g < Grades(); ++g) {
            weeks[static_cast<size_t>(g)].resize(static_cast<size_t>(Classes(g)));
            for (int c = 0; c < Classes(g); ++c) {
                classes.emplace_back(g, c);
                auto& left = remaining[static_cast<size_t>(g)].emplace_back();
                for (const Subject& subject : subjects)
                    left.push_back(subject.hours);
                FillSelfStudy(weeks[static_cast<size_t>(g)][static_cast<size_t>(c)]);
            }
        }
        // The fill runs day by day, then period by period across all classes, so daysLeft in
        // FillCell falls as the week goes on. The class order is reshuffled for every cell so no
        // class always picks its teachers first.
        for (int day = 0; day < shape.days; ++day)
            for (int row = firstRegular; row < endRegular; ++row) {
                std::shuffle(classes.begin(), classes.end(), random);
                for (const auto& [g, c] : classes)
                    FillCell(g, c, row, day);
            }
    }

    // Only the rows outside the regular range get self-study. The regular cells are left for the
    // fill.
    void FillSelfStudy(GeneratedSchool::Week& week) const
    {
        for (int day = 0; day < shape.days; ++day) {
            for (int row = 0; row < shape.early; ++row)
                week[static_cast<size_t>(row)][static_cast<size_t>(day)] = kEarlyStudy;
            for (int row = endRegular; row < shape.morning + shape.afternoon; ++row)
                week[static_cast<size_t>(row)][static_cast<size_t>(day)] = kEveningStudy;
        }
    }

    // The most urgent subject whose teacher is free and that the rules and the day allow:
    // once a day, or twice side by side when the rest of the week is too short for it.
    void FillCell(int g, int c, int row, int day)
    {
        auto& week = weeks[static_cast<size_t>(g)][static_cast<size_t>(c)];
        auto& left = remaining[static_cast<size_t>(g)][static_cast<size_t>(c)];
        // daysLeft counts today, so on the last day it is 1 and the score is simply the lessons
        // left.
        const int daysLeft = shape.days - day;
        // A double may pair with the row above only when that row is regular and is not the last
        // morning row, so no double spans the break between morning and afternoon. With morning 4,
        // row 4 cannot pair with row 3.
        const bool sideBySide = row - 1 >= firstRegular && row - 1 != shape.morning - 1;
        int best = -1;
        double bestScore = -1;
        // Noise in [0, 0.3), drawn from the seeded generator, varies the choice among subjects of
        // similar urgency.
        std::uniform_real_distribution<double> noise(0.0, 0.3);
        for (size_t s = 0; s < subjects.size(); ++s) {
            const std::string& teacher = teachers[static_cast<size_t>(g)][static_cast<size_t>(c)][s];
            if (left[s] <= 0 || Busy(teacher, row, day) || Forbidden(g, c, s, row, day) ||
                !WithinLimits(g, c, s, row, day))
                continue;
            const int today = TodayCount(week, s, day);
            // A second lesson on the same day is allowed only as a double right after the first.
            // It also needs the lessons left to no longer fit one per remaining day, or the class
            // to still want its kDoubled double. For example, 3 left with 2 days left (counting
            // today) gives 3 > 1, which allows it.
            const bool asDouble = today == 1 && sideBySide &&
                                  week[static_cast<size_t>(row - 1)][static_cast<size_t>(day)] == subjects[s].name &&
                                  (left[s] > daysLeft - 1 || WantsDouble(week, s));
            if (today > 0 && !asDouble)
                continue;
            // Urgency is the lessons left per day left. A double gets a bonus of 1, so once
            // allowed it usually wins.
            const double score = static_cast<double>(left[s]) / daysLeft + (asDouble ? 1.0 : 0.0) + noise(random);
            if (score > bestScore) {
                bestScore = score;
                best = static_cast<int>(s);
            }
        }
        if (best < 0)
            return;  // a free period: the hours follow what was placed
        const auto s = static_cast<size_t>(best);
        Put(g, c, s, row, day);
        // The lesson counts against the aim whether or not it completes a double.
        --left[s];
    }

    // A double is placed when the lessons left outnumber the days left, and a later day may
    // still miss the subject; then the double was not needed. Its second lesson moves to such
    // a day, into a free period or in exchange for a lesson that can take its place, or else
    // is left out (the hours follow).
    void SpreadUnforcedDoubles()
    {
        // The while loop ends because each pass either moves a lesson to a day that lacked the
        // subject or removes one lesson of a double.
        for (int g = 0; g < Grades(); ++g)
            for (int c = 0; c < Classes(g); ++c)
                for (size_t s = 0; s < subjects.size(); ++s)
                    while (UnforcedDouble(g, c, s)) {
                        const auto [row, day] = SecondOfDouble(g, c, s);
                        // A dropped lesson is not credited back to remaining.
                        if (!MoveToMissingDay(g, c, s, row, day))
                            Clear(g, c, row, day);
                    }
    }

    // The free periods left by the fill and by the doubles taken apart.
    void FillFreePeriods()
    {
        for (int g = 0; g < Grades(); ++g)
            for (int c = 0; c < Classes(g); ++c)
                for (int day = 0; day < shape.days; ++day)
                    for (int row = firstRegular; row < endRegular; ++row)
                        if (SubjectAt(g, c, row, day) < 0)
                            FillFreePeriod(g, c, row, day);
    }

    // A lesson of a subject the class lacks that day, the one with the most lessons still
    // aimed at: the day keeps no repeat and the week gains a lesson.
    void FillFreePeriod(int g, int c, int row, int day)
    {
        // A subject with none left may still be picked, which takes its count below zero. Ties go
        // to the subject listed first.
        const auto& left = remaining[static_cast<size_t>(g)][static_cast<size_t>(c)];
        int best = -1;
        for (size_t s = 0; s < subjects.size(); ++s)
            if (CanTake(g, c, s, row, day, -1) && (best < 0 || left[s] > left[static_cast<size_t>(best)]))
                best = static_cast<int>(s);
        if (best >= 0) {
            Put(g, c, static_cast<size_t>(best), row, day);
            --remaining[static_cast<size_t>(g)][static_cast<size_t>(c)][static_cast<size_t>(best)];
        }
    }

    // True while the class has a day with two or more lessons of the subject and also a day with
    // none. Once every day has the subject, its doubles stay.
    [[nodiscard]] bool UnforcedDouble(int g, int c, size_t s) const
    {
        const auto& week = weeks[static_cast<size_t>(g)][static_cast<size_t>(c)];
        int days = 0;
        int doubles = 0;
        for (int day = 0; day < shape.days; ++day) {
            const int today = TodayCount(week, s, day);
            days += today > 0 ? 1 : 0;
            doubles += today > 1 ? 1 : 0;
        }
        return doubles > 0 && days < shape.days;
    }

    // Finds the first day with a double and returns its latest lesson of the subject. The scan
    // stops above firstRegular because the later of two lessons can never sit in the first regular
    // row. After UnforcedDouble is true, the {-1, -1} result is not reached.
    [[nodiscard]] std::pair<int, int> SecondOfDouble(int g, int c, size_t s) const
    {
        const auto& week = weeks[static_cast<size_t>(g)][static_cast<size_t>(c)];
        for (int day = 0; day < shape.days; ++day)
            if (TodayCount(week, s, day) > 1)
                for (int row = endRegular - 1; row > firstRegular; --row)
                    if (Holds(g, c, row, day, s))
                        return {row, day};
        return {-1, -1};
    }

    // Tries each day without the subject and each of its regular rows. The subject must be able to
    // take the target cell, and any lesson already there must be able to take the vacated cell.
    // Both checks use the timetable as it stands before the swap.
    bool MoveToMissingDay(int g, int c, size_t s, int row, int day)
    {
        const auto& week = weeks[static_cast<size_t>(g)][static_cast<size_t>(c)];
        for (int toDay = 0; toDay < shape.days; ++toDay) {
            if (TodayCount(week, s, toDay) > 0)
                continue;
            for (int toRow = firstRegular; toRow < endRegular; ++toRow) {
                const int other = SubjectAt(g, c, toRow, toDay);
                if (!CanTake(g, c, s, toRow, toDay, -1))
                    continue;
                if (other >= 0 && !CanTake(g, c, static_cast<size_t>(other), row, day, static_cast<int>(s)))
                    continue;
                // Both cells are cleared before either put, so the outgoing lessons release their
                // busy bits and limit counts first. Clear on a free target does nothing.
                Clear(g, c, row, day);
                Clear(g, c, toRow, toDay);
                Put(g, c, s, toRow, toDay);
                if (other >= 0)
                    Put(g, c, static_cast<size_t>(other), row, day);
                return true;
            }
        }
        return false;
    }

    // Whether the subject may go into the cell as a lesson of its own on that day; `leaving`
    // is the subject whose lesson frees the cell (-1: the cell stays as it is).
    [[nodiscard]] bool CanTake(int g, int c, size_t s, int row, int day, int leaving)
    {
        const auto& week = weeks[static_cast<size_t>(g)][static_cast<size_t>(c)];
        const std::string& teacher = teachers[static_cast<size_t>(g)][static_cast<size_t>(c)][s];
        // With leaving equal to s, one of the day's lessons of s is about to go. A day holding
        // only that lesson then counts as free of it.
        const int today = TodayCount(week, s, day) - (leaving == static_cast<int>(s) ? 1 : 0);
        // today must be zero, so CanTake never makes a double.
        return today == 0 && !Busy(teacher, row, day) && !Forbidden(g, c, s, row, day) &&
               WithinLimits(g, c, s, row, day);
    }

    [[nodiscard]] bool Holds(int g, int c, int row, int day, size_t s) const
    {
        return weeks[static_cast<size_t>(g)][static_cast<size_t>(c)][static_cast<size_t>(row)]
                    [static_cast<size_t>(day)] == subjects[s].name;
    }

    // Self-study names and empty cells match no subject and give -1.
    [[nodiscard]] int SubjectAt(int g, int c, int row, int day) const
    {
        for (size_t s = 0; s < subjects.size(); ++s)
            if (Holds(g, c, row, day, s))
                return static_cast<int>(s);
        return -1;
    }

    // Put overwrites without checking. Callers first test the cell with CanTake, or with the
    // teacher, rule and limit checks in FillCell.
    void Put(int g, int c, size_t s, int row, int day)
    {
        weeks[static_cast<size_t>(g)][static_cast<size_t>(c)][static_cast<size_t>(row)][static_cast<size_t>(day)] =
            subjects[s].name;
        SetBusy(teachers[static_cast<size_t>(g)][static_cast<size_t>(c)][s], row, day, true);
        if (limits)
            limits->Count(g, subjects[s].name, row, day, 1);
    }

    // Clearing a cell that holds no subject does nothing, which MoveToMissingDay relies on when
    // the target period is free.
    void Clear(int g, int c, int row, int day)
    {
        const int s = SubjectAt(g, c, row, day);
        if (s < 0)
            return;
        weeks[static_cast<size_t>(g)][static_cast<size_t>(c)][static_cast<size_t>(row)][static_cast<size_t>(day)]
            .clear();
        SetBusy(teachers[static_cast<size_t>(g)][static_cast<size_t>(c)][static_cast<size_t>(s)], row, day, false);
        if (limits)
            limits->Count(g, subjects[static_cast<size_t>(s)].name, row, day, -1);
    }

    // Bits sit at row * kMaxDays + day, the layout of generated_rules::Busy. The outside coach
    // never gets a bitset.
    void SetBusy(const std::string& teacher, int row, int day, bool value)
    {
        if (teacher != "专门人")
            busy[teacher].set(static_cast<size_t>(row * sked::kMaxDays + day), value);
    }

    // Counts regular rows only, so self-study never counts toward a subject's day.
    [[nodiscard]] int TodayCount(const GeneratedSchool::Week& week, size_t s, int day) const
    {
        int count = 0;
        for (int row = firstRegular; row < endRegular; ++row)
            count += week[static_cast<size_t>(row)][static_cast<size_t>(day)] == subjects[s].name ? 1 : 0;
        return count;
    }

    // Counts every row, so it also gives the weekly 早读 and 晚自习 counts for the hours sheet: 1 early
    // row on 5 days gives 5.
    [[nodiscard]] int Placed(int g, int c, const std::string& subject) const
    {
        int count = 0;
        for (const auto& row : weeks[static_cast<size_t>(g)][static_cast<size_t>(c)])
            count += static_cast<int>(std::count(row.begin(), row.end(), subject));
        return count;
    }

    // The column order of the hours and assignment sheets: 早读 only with early rows, then the
    // subjects in table order, then 晚自习 only with evening rows.
    [[nodiscard]] std::vector<std::string> SubjectNames() const
    {
        std::vector<std::string> names;
        if (shape.early > 0)
            names.emplace_back(kEarlyStudy);
        for (const Subject& subject : subjects)
            names.emplace_back(subject.name);
        if (shape.evening > 0)
            names.emplace_back(kEveningStudy);
        return names;
    }

    // One row per class: the hours are what its timetable holds.
    Grid HoursSheet() const
    {
        Grid rows;
        std::vector<std::string> header = {"年级", "班数", "起始班", "结束班"};
        for (const std::string& name : SubjectNames())
            header.push_back(name);
        rows.push_back(header);
        for (int g = 0; g < Grades(); ++g)
            for (int c = 0; c < Classes(g); ++c) {
                // The grade name and class count appear only on the first class of a grade. Each
                // class is its own range, with start and end both c + 1.
                std::vector<std::string> row = {c == 0 ? shape.grades[static_cast<size_t>(g)].first : "",
                                                c == 0 ? std::to_string(Classes(g)) : "", std::to_string(c + 1),
                                                std::to_string(c + 1)};
                for (const std::string& name : SubjectNames())
                    row.push_back(std::to_string(Placed(g, c, name)));
                rows.push_back(row);
            }
        rows.push_back({"结束"});
        rows.push_back({"上午课数", std::to_string(shape.morning)});
        rows.push_back({"(含早自习)", std::to_string(shape.early)});
        rows.push_back({"下午课数", std::to_string(shape.afternoon)});
        rows.push_back({"(含晚自习)", std::to_string(shape.evening)});
        rows.push_back({"天数", std::to_string(shape.days)});
        return rows;
    }

    Grid AssignmentSheet() const
    {
        Grid rows;
        std::vector<std::string> header = {"年级", "班级"};
        for (const std::string& name : SubjectNames())
            header.push_back(name);
        rows.push_back(header);
        for (int g = 0; g < Grades(); ++g)
            for (int c = 0; c < Classes(g); ++c) {
                const auto& mine = teachers[static_cast<size_t>(g)][static_cast<size_t>(c)];
                std::vector<std::string> row = {shape.grades[static_cast<size_t>(g)].first, std::to_string(c + 1)};
                if (shape.early > 0)
                    row.push_back(mine[0]);  // the class's 语文 teacher keeps self-study
                row.insert(row.end(), mine.begin(), mine.end());
                if (shape.evening > 0)
                    row.push_back(mine[0]);
                rows.push_back(row);
            }
        rows.push_back({"结束"});
        return rows;
    }

    // The time-exclusion sheet, written from the same rules Forbidden keeps, with days and periods
    // 1-based. With firstRegular 1 and endRegular 7, the core row covers periods 6 and 7 of the
    // last day.
    Grid RuleSheet() const
    {
        Grid rows = {{"对象", "起始天", "结束天", "起始节", "结束节", "课程"}};
        const auto period = [](int row) { return std::to_string(row + 1); };
        rows.push_back({"全校", std::to_string(shape.days), std::to_string(shape.days), period(endRegular - 2),
                        period(endRegular - 1), kCoreGroup});
        rows.push_back({shape.grades[0].first, "1", std::to_string(shape.days), period(firstRegular),
                        period(firstRegular), "体育"});
        std::vector<std::string> freed;
        // A teacher of several classes appears once per class, so each freed name is collected
        // only once.
        for (const auto& grade : teachers)
            for (const auto& classTeachers : grade)
                for (const std::string& teacher : classTeachers)
                    if (IsFreedMathTeacher(teacher) && std::find(freed.begin(), freed.end(), teacher) == freed.end())
                        freed.push_back(teacher);
        for (const std::string& teacher : freed)
            rows.push_back({teacher, "1", "1", period(firstRegular), period(firstRegular + 1), "全部"});
        rows.push_back({"结束"});
        return rows;
    }

    Grid GroupSheet() const
    {
        // The 主科 group backs kCoreGroup in the rule sheet. The morning group exists only with
        // lesson rules, for generated_rules::RuleSheet to name.
        Grid groups = {{kCoreGroup, "语文", "数学", "英语"}};
        if (shape.lessonRules) {
            std::vector<std::string> morning = {generated_rules::kMorningGroup};
            morning.insert(morning.end(), generated_rules::kMorning.begin(), generated_rules::kMorning.end());
            groups.push_back(morning);
        }
        return groups;
    }

    // A reference, so the shape must outlive the Generator, as it does in GenerateSchool.
    const SchoolShape& shape;
    // Seeded from the shape, so one seed gives one school for a given standard library, whose
    // shuffle and distributions decide the draws.
    std::mt19937 random;
    int firstRegular;
    int endRegular;
    std::vector<Subject> subjects;
    std::vector<std::vector<std::vector<std::string>>> teachers;
    std::vector<std::vector<GeneratedSchool::Week>> weeks;
    std::vector<std::vector<std::vector<int>>> remaining;
    std::unordered_map<std::string, std::bitset<sked::kMaxCellsPerWeek>> busy;
    // Present only for a shape with lessonRules. Every limit check and count is skipped without
    // it.
    std::optional<generated_rules::FillLimits> limits;
};

}  // namespace

// The class count only picks a size. 600 or more gives 12 grades of 50 on 7 days with 5 afternoon
// periods. Otherwise it gives three grades, 七年级 to 九年级, of 12, 8 or 3 classes each, so classes =
// 20 gives 24.
SchoolShape GeneratedSchoolShape(int classes, unsigned seed)
{
    SchoolShape shape;
    shape.seed = seed;
    if (classes >= 600) {
        for (const char* name : kGradeNames)
            shape.grades.emplace_back(name, 50);
        shape.days = 7;
        shape.afternoon = 5;
        return shape;
    }
    const int perGrade = classes >= 36 ? 12 : classes > 9 ? 8 : 3;
    for (int g = 0; g < 3; ++g)
        shape.grades.emplace_back(kGradeNames[6 + g], perGrade);
    return shape;
}

// A denser school: 4 classes per teacher, hours aimed at 115 percent of the regular cells, core
// subjects raised by coreExtra, and packing after the fill. Up to 9 classes gives one grade of 9,
// up to 16 gives two of 8, and more gives 8, 8 and 7 on 7 days.
SchoolShape HardSchoolShape(int classes, unsigned seed)
{
    SchoolShape shape;
    shape.seed = seed;
    shape.classesPerTeacher = 4;
    shape.aimPercent = 115;
    shape.packed = true;
    if (classes <= 9) {
        shape.grades.emplace_back(kGradeNames[6], 9);
        shape.coreExtra = 4;
    } else if (classes <= 16) {
        for (int g = 0; g < 2; ++g)
            shape.grades.emplace_back(kGradeNames[6 + g], 8);
        shape.coreExtra = 3;
    } else {
        shape.grades = {{kGradeNames[6], 8}, {kGradeNames[7], 8}, {kGradeNames[8], 7}};
        shape.days = 7;
        shape.coreExtra = 4;
    }
    return shape;
}

GeneratedSchool GenerateSchool(const SchoolShape& shape)
{
    // The Generator is a temporary, so the shape reference it holds stays valid for the whole run.
    return Generator(shape).Run();
}

std::unique_ptr<CSkedDoc> BuildGeneratedSchool(const GeneratedSchool& school, const std::string& folder)
{
    auto doc = std::make_unique<CSkedDoc>();
    // An empty folder is replaced by a fixed path before the document is built from the workbook.
    doc->SetProgramFolder(folder.empty() ? "/nonexistent-sked-generated-school" : folder);
    doc->OnNewDocument(school.workbook);
    return doc;
}

void PutKnownTimetable(CSkedDoc& doc, const GeneratedSchool& school)
{
    // Copies the known lessons into the document's class tables, only where both the document and
    // the school have the grade and class. Each cell's current lock flag is passed back unchanged.
    for (int g = 0; g < SchoolOf(doc).gradeCount && g < static_cast<int>(school.lessons.size()); ++g)
        for (int c = 0;
             c < SchoolOf(doc).ClassCount(g) && c < static_cast<int>(school.lessons[static_cast<size_t>(g)].size());
             ++c)
            for (int row = 0; row < SchoolOf(doc).PeriodCount(); ++row)
                for (int day = 0; day < SchoolOf(doc).daysPerWeek; ++day) {
                    ClassCell& cell = SchoolOf(doc).ClassTable(g, c)->Cell(row, day);
                    SchoolOf(doc).SetCell(cell,
                                          school.lessons[static_cast<size_t>(g)][static_cast<size_t>(c)]
                                                        [static_cast<size_t>(row)][static_cast<size_t>(day)],
                                          cell.Locked());
                }
}
