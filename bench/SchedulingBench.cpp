// The scheduling work on the largest school: the placement check of one
// cell (occupancy index against a scan of every class), the swap advice,
// and automatic scheduling of one grade and of the whole school.
//
// Before any timing, the indexed school and the scanning school must agree
// on the candidate texts of a sample of cells (and on automatic scheduling
// of one grade), or the comparison would be between two different
// computations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "BruteForceSchool.h"
#include "PlacementCheck.h"
#include "SyntheticSchool.h"

namespace {

constexpr unsigned kSeed = 1;
constexpr double kFill = 0.8;
// A class in the middle of the school: 六年级(25).
constexpr int kGrade = 5;
constexpr int kClass = 24;

CSkedDoc& IndexedSchool()
{
    static const auto school = BuildSyntheticSchool(kFill, kSeed);
    return *school;
}

CSkedDoc& BruteForceSchool()
{
    static const auto school = [] {
        auto doc = std::make_unique<CBruteForceSchool>();
        FillSyntheticSchool(*doc, kFill, kSeed);
        return doc;
    }();
    return *school;
}

// Empty timetables for automatic scheduling.
CSkedDoc& EmptySchool()
{
    static const auto school = BuildSyntheticSchool(0.0, kSeed);
    return *school;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "scheduling_bench: %s\n", what.c_str());
    std::abort();
}

// The first cell of the class, from (row 4, day 3) on in reading order and
// round, that is a regular row and empty (or filled, as asked): a cell in
// the middle of the week that both schools hold the same way.
std::pair<int, int> FindCell(const CSkedDoc& doc, bool filled)
{
    const CClassTable* table = doc.ClassTable(kGrade, kClass);
    const int rows = table->PeriodCount();
    const int cells = rows * table->days;
    const int start = 4 * table->days + 3;
    for (int k = 0; k < cells; ++k) {
        const int at = (start + k) % cells;
        const int row = at / table->days;
        const int day = at % table->days;
        if (table->IsRegularRow(row) && table->Cell(row, day).IsEmpty() != filled)
            return {row, day};
    }
    Fail(filled ? "no filled regular cell in the chosen class" : "no free regular cell in the chosen class");
}

ClassCell& FreeCell(CSkedDoc& doc)
{
    const auto [row, day] = FindCell(doc, false);
    return doc.ClassTable(kGrade, kClass)->Cell(row, day);
}

ClassCell& FilledCell(CSkedDoc& doc)
{
    const auto [row, day] = FindCell(doc, true);
    return doc.ClassTable(kGrade, kClass)->Cell(row, day);
}

std::string Where(int grade, int classIndex, int row, int day)
{
    return "grade " + std::to_string(grade) + " class " + std::to_string(classIndex) + " row " +
           std::to_string(row) + " day " + std::to_string(day);
}

// The three teacher queries themselves, for the teachers of the class, the
// empty name and an unknown one, at the cell and just outside the week.
void CompareQueries(const CSkedDoc& indexed, const CSkedDoc& scanned, int grade, int classIndex, int row, int day)
{
    const CClassTable* own = indexed.ClassTable(grade, classIndex);
    const CClassTable* ownScanned = scanned.ClassTable(grade, classIndex);
    std::vector<std::string> teachers = {"", "无此人"};
    for (const auto& course : own->courses.courses)
        teachers.push_back(course->teacher);
    const std::pair<int, int> times[] = {{row, day}, {-1, day}, {indexed.PeriodCount(), day}, {row, -1},
                                         {row, indexed.daysPerWeek}};
    for (const std::string& teacher : teachers)
        for (const auto& [r, d] : times) {
            if (indexed.IsTeacherBusy(teacher, d, r) != scanned.IsTeacherBusy(teacher, d, r) ||
                indexed.IsTeacherBusyElsewhere(teacher, d, r, own) !=
                    scanned.IsTeacherBusyElsewhere(teacher, d, r, ownScanned) ||
                indexed.IsTeacherBusyElsewhere(teacher, d, r, nullptr) !=
                    scanned.IsTeacherBusyElsewhere(teacher, d, r, nullptr) ||
                indexed.CountTeacherLessonsInPeriod(teacher, r) != scanned.CountTeacherLessonsInPeriod(teacher, r))
                Fail("teacher queries differ for \"" + teacher + "\" at " + Where(grade, classIndex, r, d));
        }
}

void CompareCandidates(CSkedDoc& indexed, CSkedDoc& scanned, int grade, int classIndex, int row, int day,
                       bool autoMode)
{
    const PlacementMode mode = autoMode ? PlacementMode::Automatic : PlacementMode::ByHand;
    CClassTable* a = indexed.ClassTable(grade, classIndex);
    CClassTable* b = scanned.ClassTable(grade, classIndex);
    if (CandidateTexts(ListCandidates(a->Cell(row, day), mode)) !=
        CandidateTexts(ListCandidates(b->Cell(row, day), mode)))
        Fail(std::string("candidate texts differ (") + (autoMode ? "automatic" : "hand") + " mode) at " +
             Where(grade, classIndex, row, day));
}

void CheckSchoolsAgree()
{
    CSkedDoc& indexed = IndexedSchool();
    CSkedDoc& scanned = BruteForceSchool();
    std::mt19937 random(12345);
    constexpr int kSample = 200;
    for (int k = 0; k < kSample; ++k) {
        const int grade = static_cast<int>(random() % static_cast<unsigned>(indexed.gradeCount));
        const int classIndex = static_cast<int>(random() % static_cast<unsigned>(indexed.ClassCount(grade)));
        const int row = static_cast<int>(random() % static_cast<unsigned>(indexed.PeriodCount()));
        const int day = static_cast<int>(random() % static_cast<unsigned>(indexed.daysPerWeek));
        if (indexed.ClassTable(grade, classIndex)->Cell(row, day).Lesson() !=
            scanned.ClassTable(grade, classIndex)->Cell(row, day).Lesson())
            Fail("the two schools were built differently at " + Where(grade, classIndex, row, day));
        CompareQueries(indexed, scanned, grade, classIndex, row, day);
        CompareCandidates(indexed, scanned, grade, classIndex, row, day, false);
        CompareCandidates(indexed, scanned, grade, classIndex, row, day, true);
    }
    // The benchmarked cells themselves.
    for (const bool filled : {false, true}) {
        const auto [row, day] = FindCell(indexed, filled);
        if (FindCell(scanned, filled) != std::make_pair(row, day))
            Fail("the benchmarked cell differs between the two schools");
        CompareCandidates(indexed, scanned, kGrade, kClass, row, day, false);
        CompareCandidates(indexed, scanned, kGrade, kClass, row, day, true);
    }
}

// Puts the empty school back as automatic scheduling found it: no lessons,
// and no resume index or double-lesson flag left from the last run, so each
// iteration does the same work.
void ResetForScheduling(CSkedDoc& doc)
{
    doc.ClearAllLessons();
    for (int g = 0; g < doc.gradeCount; ++g)
        for (int c = 0; c < doc.ClassCount(g); ++c) {
            CClassTable* table = doc.ClassTable(g, c);
            for (int row = 0; row < CClassTable::kMaxRows; ++row)
                for (int day = 0; day < CClassTable::kMaxDays; ++day) {
                    table->Cell(row, day).lastTried = -1;
                    table->Cell(row, day).doubleLesson = 0;
                }
        }
}

// Automatic scheduling of the benchmarked grade must fill the same lessons
// with the index as with the scan; the empty school is left empty again.
void CheckSchedulingAgrees()
{
    CSkedDoc& indexed = EmptySchool();
    CBruteForceSchool scanned;
    FillSyntheticSchool(scanned, 0.0, kSeed);
    ResetForScheduling(indexed);
    indexed.AutoScheduleGrade(kGrade);
    scanned.AutoScheduleGrade(kGrade);
    int lessons = 0;
    for (int c = 0; c < indexed.ClassCount(kGrade); ++c)
        for (int row = 0; row < indexed.PeriodCount(); ++row)
            for (int day = 0; day < indexed.daysPerWeek; ++day) {
                const ClassCell& a = indexed.ClassTable(kGrade, c)->Cell(row, day);
                const ClassCell& b = scanned.ClassTable(kGrade, c)->Cell(row, day);
                if (a.Lesson() != b.Lesson() || a.doubleLesson != b.doubleLesson || a.lastTried != b.lastTried)
                    Fail("automatic scheduling differs at " + Where(kGrade, c, row, day));
                lessons += a.IsEmpty() ? 0 : 1;
            }
    if (lessons == 0)
        Fail("automatic scheduling placed no lesson");
    ResetForScheduling(indexed);
}

void ListCandidatesOnFreeCell(benchmark::State& state, CSkedDoc& doc, bool autoMode)
{
    const ClassCell& cell = FreeCell(doc);
    const PlacementMode mode = autoMode ? PlacementMode::Automatic : PlacementMode::ByHand;
    // The list as a tip shows it: the check, then each candidate's text.
    PlacementCandidates candidates;
    for (auto _ : state) {
        ListCandidates(cell, mode, candidates);
        for (const PlacementCandidate& candidate : candidates)
            benchmark::DoNotOptimize(CandidateText(candidate));
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
}

void BM_ListCandidates_FreeCell(benchmark::State& state)
{
    ListCandidatesOnFreeCell(state, IndexedSchool(), false);
}
BENCHMARK(BM_ListCandidates_FreeCell)->Unit(benchmark::kMicrosecond);

void BM_ListCandidates_FreeCell_BruteForce(benchmark::State& state)
{
    ListCandidatesOnFreeCell(state, BruteForceSchool(), false);
}
BENCHMARK(BM_ListCandidates_FreeCell_BruteForce)->Unit(benchmark::kMicrosecond);

void BM_ListCandidates_AutoMode(benchmark::State& state)
{
    ListCandidatesOnFreeCell(state, IndexedSchool(), true);
}
BENCHMARK(BM_ListCandidates_AutoMode)->Unit(benchmark::kMicrosecond);

// ClearMarks is timed too: pausing the timer for it would cost more than it.
void MarkSwapTargetsOnFilledCell(benchmark::State& state, CSkedDoc& doc)
{
    CClassTable* table = doc.ClassTable(kGrade, kClass);
    ClassCell& cell = FilledCell(doc);
    for (auto _ : state) {
        benchmark::DoNotOptimize(table->MarkSwapTargets(cell));
        table->ClearMarks();
    }
}

void BM_MarkSwapTargets(benchmark::State& state)
{
    MarkSwapTargetsOnFilledCell(state, IndexedSchool());
}
BENCHMARK(BM_MarkSwapTargets)->Unit(benchmark::kMicrosecond);

void BM_MarkSwapTargets_BruteForce(benchmark::State& state)
{
    MarkSwapTargetsOnFilledCell(state, BruteForceSchool());
}
BENCHMARK(BM_MarkSwapTargets_BruteForce)->Unit(benchmark::kMicrosecond);

void BM_AutoScheduleGrade(benchmark::State& state)
{
    CSkedDoc& doc = EmptySchool();
    for (auto _ : state) {
        state.PauseTiming();
        ResetForScheduling(doc);
        state.ResumeTiming();
        doc.AutoScheduleGrade(kGrade);
    }
    state.counters["cells"] = static_cast<double>(doc.ClassCount(kGrade) * doc.daysPerWeek *
                                                  (doc.PeriodCount() - doc.earlyStudyCount - doc.eveningStudyCount));
}
BENCHMARK(BM_AutoScheduleGrade)->Unit(benchmark::kMillisecond);

// Undoing a scheduling run of a 50-class grade: every cell of the grade
// back as it was, with its teacher, and the observers told once.
void BM_UndoAutoScheduleGrade(benchmark::State& state)
{
    CSkedDoc& doc = EmptySchool();
    for (auto _ : state) {
        state.PauseTiming();
        ResetForScheduling(doc);
        doc.ScheduleGrade(kGrade);
        state.ResumeTiming();
        if (!doc.Undo())
            state.SkipWithError("nothing to undo");
    }
}
BENCHMARK(BM_UndoAutoScheduleGrade)->Unit(benchmark::kMillisecond);

void BM_AutoScheduleWholeSchool(benchmark::State& state)
{
    CSkedDoc& doc = EmptySchool();
    for (auto _ : state) {
        state.PauseTiming();
        ResetForScheduling(doc);
        state.ResumeTiming();
        for (int g = 0; g < doc.gradeCount; ++g)
            doc.AutoScheduleGrade(g);
    }
}
BENCHMARK(BM_AutoScheduleWholeSchool)->Unit(benchmark::kMillisecond);

// The console output as usual, keeping each benchmark's time (the median
// when repeated) so that the index can be set against the scan at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own reporter does.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single)
                continue;
            const double toSeconds = 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            times[run.run_name.function_name] = {run.GetAdjustedRealTime() * toSeconds,
                                                 run.GetAdjustedCPUTime() * toSeconds};
        }
    }

    void PrintRatio(const std::string& fast, const std::string& slow) const
    {
        const auto a = times.find(fast);
        const auto b = times.find(slow);
        if (a == times.end() || b == times.end() || a->second.first <= 0 || a->second.second <= 0)
            return;
        std::printf("%s is %.1fx faster than %s (real time; %.1fx CPU time)\n", fast.c_str(),
                    b->second.first / a->second.first, slow.c_str(), b->second.second / a->second.second);
    }

private:
    std::map<std::string, std::pair<double, double>> times;  // name -> (real, CPU) seconds
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CheckSchoolsAgree();
    CheckSchedulingAgrees();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_ListCandidates_FreeCell", "BM_ListCandidates_FreeCell_BruteForce");
    reporter.PrintRatio("BM_MarkSwapTargets", "BM_MarkSwapTargets_BruteForce");
    benchmark::Shutdown();
    return 0;
}
