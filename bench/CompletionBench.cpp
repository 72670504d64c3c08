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
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "PeakMemory.h"
#include "PlacedLessons.h"
#include "SchoolGenerator.h"
#include "SchoolSetUp.h"
#include "SkedDoc.h"
#include "TimetableAudit.h"
#include "TimetableQuality.h"

namespace {

enum class Kind { Usual, Hard };

const GeneratedSchool& School(int classes, Kind kind = Kind::Usual)
{
    static std::map<std::pair<int, Kind>, GeneratedSchool> schools;
    auto it = schools.find({classes, kind});
    if (it == schools.end())
        it = schools
                 .emplace(std::pair(classes, kind),
                          GenerateSchool(kind == Kind::Hard ? HardSchoolShape(classes) : GeneratedSchoolShape(classes)))
                 .first;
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

void Complete(benchmark::State& state, Kind kind)
{
    const auto classes = static_cast<int>(state.range(0));
    const GeneratedSchool& school = School(classes, kind);
    std::unique_ptr<CSkedDoc> doc;
    CompletionOutcome outcome;
    for (auto _ : state) {
        state.PauseTiming();
        doc = BuildGeneratedSchool(school);
        state.ResumeTiming();
        outcome = doc->CompleteTimetable(-1, CompletionOptions{});
    }
    if (outcome.unplaced != 0 || HasClash(*doc)) {
        std::fprintf(stderr, "completion_bench: %d classes: %d lessons left or a clash\n", classes, outcome.unplaced);
        std::abort();
    }
    Report(state, *doc, outcome.unplaced);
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
BENCHMARK(BM_AutoSchedule)->Arg(24)->Arg(36)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
