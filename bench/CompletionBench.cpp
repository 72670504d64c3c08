// "完成排课" on the three generated schools (24, 36 and 600 classes) and on the three hard ones
// (9, 16 and 23 classes: packed, busy teachers, doubles forced), each of which has a known
// complete timetable, from an empty timetable; beside it "自动排课" alone on every grade. The
// counters give what each leaves: lessons unplaced, the soft-rule counts beside the fewest
// same-day repeats the hours force ("repeatBound"; every generated school's known timetable
// has no split repeat, and the hard ones' no repeat above that bound), and the process's peak
// memory.
//
// Before timing, every completed timetable is checked: every lesson placed and no teacher in
// two classes at once; the benchmark aborts otherwise.
//
// BM_CompleteRules completes the generated schools of 36 and 600 classes with their lesson
// rules of every kind (see GeneratedLessonRules.h; for the 600: 连堂 of 语文 once a week in
// every class, 体育 at most 5 classes of a grade at once, 信息 at most 34 of the school,
// 教师每天最多 5, 教师最多连上 3, 上午优先 for 语文 and 数学), after checking that the known
// timetable keeps every one. Its counters say whether every "必须" rule was kept ("mustKept"
// 1 or 0), the breaches of the "必须" rules and of the "尽量" ones as the audit counts them,
// and the lessons left; a timetable that breaks a rule is reported, not aborted on.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <utility>

#include "PeakMemory.h"
#include "PlacedLessons.h"
#include "SchoolGenerator.h"
#include "SchoolSetUp.h"
#include "SkedDoc.h"
#include "TimetableAudit.h"
#include "TimetableQuality.h"

namespace {

enum class Kind { Usual, Hard, Rules };

SchoolShape ShapeOf(int classes, Kind kind)
{
    SchoolShape shape = kind == Kind::Hard ? HardSchoolShape(classes) : GeneratedSchoolShape(classes);
    shape.lessonRules = kind == Kind::Rules;
    return shape;
}

const GeneratedSchool& School(int classes, Kind kind = Kind::Usual)
{
    static std::map<std::pair<int, Kind>, GeneratedSchool> schools;
    auto it = schools.find({classes, kind});
    if (it == schools.end())
        it = schools.emplace(std::pair(classes, kind), GenerateSchool(ShapeOf(classes, kind))).first;
    return it->second;
}

PlacedLessons Placed(const CSkedDoc& doc)
{
    PlacedLessons sum;
    for (int g = 0; g < SchoolOf(doc).gradeCount; ++g)
        sum += CountPlacedLessons(doc.School(), g);
    return sum;
}

bool HasClash(const CSkedDoc& doc)
{
    for (int row = 0; row < SchoolOf(doc).PeriodCount(); ++row)
        for (int day = 0; day < SchoolOf(doc).daysPerWeek; ++day) {
            std::map<std::string, int> seen;
            for (int g = 0; g < SchoolOf(doc).gradeCount; ++g)
                for (int c = 0; c < SchoolOf(doc).ClassCount(g); ++c) {
                    const ClassCell& cell = SchoolOf(doc).ClassTable(g, c)->Cell(row, day);
                    const bool selfStudy = row < SchoolOf(doc).earlyStudyCount ||
                                           row >= SchoolOf(doc).PeriodCount() - SchoolOf(doc).eveningStudyCount;
                    if (!cell.IsEmpty() && !selfStudy && !cell.Teacher().empty() && cell.Teacher() != "专门人" &&
                        ++seen[cell.Teacher()] > 1)
                        return true;
                }
        }
    return false;
}

void Report(benchmark::State& state, const CSkedDoc& doc, int unplaced)
{
    const PlacedLessons placed = Placed(doc);
    const TimetableQuality quality = MeasureQuality(doc.School(), -1);
    state.counters["placed%"] = 100.0 * placed.placed / std::max(1, placed.required);
    state.counters["unplaced"] = unplaced;
    state.counters["repeats"] = quality.sameDayRepeats;
    state.counters["repeatBound"] = SameDayRepeatFloor(doc.School());
    state.counters["split"] = quality.splitRepeats;
    state.counters["noon"] = quality.noonWarnings;
    state.counters["progress"] = quality.progressConflicts;
    state.counters["peakMB"] = PeakMemoryMiB();
}

// Completes a fresh copy of the school in each iteration, only the completion timed; `doc`
// keeps the last one.
CompletionOutcome TimeCompletions(benchmark::State& state, const GeneratedSchool& school,
                                  std::unique_ptr<CSkedDoc>& doc)
{
    CompletionOutcome outcome;
    for (auto _ : state) {
        state.PauseTiming();
        doc = BuildGeneratedSchool(school);
        state.ResumeTiming();
        outcome = doc->CompleteTimetable(-1, CompletionOptions{});
    }
    return outcome;
}

void Complete(benchmark::State& state, Kind kind)
{
    const auto classes = static_cast<int>(state.range(0));
    const GeneratedSchool& school = School(classes, kind);
    std::unique_ptr<CSkedDoc> doc;
    const CompletionOutcome outcome = TimeCompletions(state, school, doc);
    if (outcome.unplaced != 0 || HasClash(*doc)) {
        std::fprintf(stderr, "completion_bench: %d classes: %d lessons left or a clash\n", classes, outcome.unplaced);
        std::abort();
    }
    Report(state, *doc, outcome.unplaced);
}

// The breaches of the "必须" rules and of the "尽量" ones, as the audit counts them.
std::pair<int, int> RuleBreaches(const CSchool& school)
{
    const std::vector<int> breaches = LessonRuleBreaches(school);
    std::pair<int, int> sums;
    for (size_t i = 0; i < breaches.size(); ++i)
        (school.lessonRules.rules[i].required ? sums.first : sums.second) += breaches[i];
    return sums;
}

// The known timetable keeps every rule, or the school proves nothing.
void CheckKnownKeepsTheRules(const GeneratedSchool& school, int classes)
{
    auto doc = BuildGeneratedSchool(school);
    PutKnownTimetable(*doc, school);
    const std::vector<int> breaches = LessonRuleBreaches(doc->School());
    if (doc->School().lessonRules.rules.empty() || !doc->School().lessonRules.problems.empty() ||
        std::accumulate(breaches.begin(), breaches.end(), 0) != 0) {
        std::fprintf(stderr, "completion_bench: %d classes: the known timetable breaks its rules\n", classes);
        std::abort();
    }
}

void BM_CompleteRules(benchmark::State& state)
{
    const auto classes = static_cast<int>(state.range(0));
    const GeneratedSchool& school = School(classes, Kind::Rules);
    CheckKnownKeepsTheRules(school, classes);
    std::unique_ptr<CSkedDoc> doc;
    const CompletionOutcome outcome = TimeCompletions(state, school, doc);
    if (HasClash(*doc)) {
        std::fprintf(stderr, "completion_bench: %d classes with rules: a clash\n", classes);
        std::abort();
    }
    Report(state, *doc, outcome.unplaced);
    const auto [must, soft] = RuleBreaches(doc->School());
    state.counters["mustKept"] = must == 0 ? 1 : 0;
    state.counters["mustBreaches"] = must;
    state.counters["softBreaches"] = soft;
    state.counters["rules"] = static_cast<double>(doc->School().lessonRules.rules.size());
}

void BM_Complete(benchmark::State& state)
{
    Complete(state, Kind::Usual);
}

void BM_CompleteHard(benchmark::State& state)
{
    Complete(state, Kind::Hard);
}

// The specified pass alone, grade after grade, for comparison.
void BM_AutoSchedule(benchmark::State& state)
{
    const GeneratedSchool& school = School(static_cast<int>(state.range(0)));
    std::unique_ptr<CSkedDoc> doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc = BuildGeneratedSchool(school);
        state.ResumeTiming();
        for (int g = 0; g < SchoolOf(*doc).gradeCount; ++g)
            doc->ScheduleGrade(g);
    }
    const PlacedLessons placed = Placed(*doc);
    Report(state, *doc, placed.required - placed.placed);
}

BENCHMARK(BM_Complete)->Arg(24)->Arg(36)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteHard)->Arg(9)->Arg(16)->Arg(23)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteRules)->Arg(36)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSchedule)->Arg(24)->Arg(36)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
