// The scheduling work on the largest school: the placement check of one
// cell, the swap advice, and automatic scheduling of one grade and of the
// whole school.
//
// Before any timing, the occupancy index must answer the teacher queries
// of a sample of cells as a scan of every class does, or the figures would
// be those of a wrong computation.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BruteForceSchool.h"
#include "PlacementCheck.h"
#include "SchoolSetUp.h"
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
// the middle of the week.
std::pair<int, int> FindCell(const CSkedDoc& doc, bool filled)
{
    const CClassTable* table = SchoolOf(doc).ClassTable(kGrade, kClass);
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
    return SchoolOf(doc).ClassTable(kGrade, kClass)->Cell(row, day);
}

ClassCell& FilledCell(CSkedDoc& doc)
{
    const auto [row, day] = FindCell(doc, true);
    return SchoolOf(doc).ClassTable(kGrade, kClass)->Cell(row, day);
}

std::string Where(int grade, int classIndex, int row, int day)
{
    return "grade " + std::to_string(grade) + " class " + std::to_string(classIndex) + " row " +
           std::to_string(row) + " day " + std::to_string(day);
}

// The three teacher queries themselves, for the teachers of the class, the
// empty name and an unknown one, at the cell and just outside the week.
void CompareQueries(const CSkedDoc& indexed, const CBruteForceSchool& scanned, int grade, int classIndex, int row,
                    int day)
{
    const CClassTable* own = SchoolOf(indexed).ClassTable(grade, classIndex);
    std::vector<std::string> teachers = {"", "无此人"};
    for (const auto& course : own->courses.courses)
        teachers.push_back(course->teacher);
    const std::pair<int, int> times[] = {
        {row, day}, {-1, day}, {SchoolOf(indexed).PeriodCount(), day}, {row, -1}, {row, SchoolOf(indexed).daysPerWeek}};
    for (const std::string& teacher : teachers)
        for (const auto& [r, d] : times) {
            if (SchoolOf(indexed).IsTeacherBusy(teacher, {r, d}) != scanned.IsTeacherBusy(teacher, {r, d}) ||
                SchoolOf(indexed).IsTeacherBusyElsewhere(teacher, {r, d}, own) !=
                    scanned.IsTeacherBusyElsewhere(teacher, {r, d}, own) ||
                SchoolOf(indexed).IsTeacherBusyElsewhere(teacher, {r, d}, nullptr) !=
                    scanned.IsTeacherBusyElsewhere(teacher, {r, d}, nullptr) ||
                SchoolOf(indexed).CountTeacherLessonsInPeriod(teacher, r) !=
                    scanned.CountTeacherLessonsInPeriod(teacher, r))
                Fail("teacher queries differ for \"" + teacher + "\" at " + Where(grade, classIndex, r, d));
        }
}

void CheckQueriesAgree()
{
    CSkedDoc& indexed = IndexedSchool();
    const CBruteForceSchool scanned(SchoolOf(indexed));
    std::mt19937 random(12345);
    constexpr int kSample = 200;
    for (int k = 0; k < kSample; ++k) {
        const int grade = static_cast<int>(random() % static_cast<unsigned>(SchoolOf(indexed).gradeCount));
        const int classIndex = static_cast<int>(random() % static_cast<unsigned>(SchoolOf(indexed).ClassCount(grade)));
        const int row = static_cast<int>(random() % static_cast<unsigned>(SchoolOf(indexed).PeriodCount()));
        const int day = static_cast<int>(random() % static_cast<unsigned>(SchoolOf(indexed).daysPerWeek));
        CompareQueries(indexed, scanned, grade, classIndex, row, day);
    }
    // The benchmarked cells themselves.
    for (const bool filled : {false, true}) {
        const auto [row, day] = FindCell(indexed, filled);
        CompareQueries(indexed, scanned, kGrade, kClass, row, day);
    }
}

// Puts the empty school back as automatic scheduling found it: no lessons,
// and no resume index or double-lesson flag left from the last run, so each
// iteration does the same work.
void ResetForScheduling(CSkedDoc& doc)
{
    SchoolOf(doc).ClearAllLessons();
    for (int g = 0; g < SchoolOf(doc).gradeCount; ++g)
        for (int c = 0; c < SchoolOf(doc).ClassCount(g); ++c) {
            CClassTable* table = SchoolOf(doc).ClassTable(g, c);
            for (int row = 0; row < CClassTable::kMaxRows; ++row)
                for (int day = 0; day < CClassTable::kMaxDays; ++day) {
                    table->Cell(row, day).lastTried = -1;
                    table->Cell(row, day).doubleLesson = 0;
                }
        }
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

void BM_ListCandidates_AutoMode(benchmark::State& state)
{
    ListCandidatesOnFreeCell(state, IndexedSchool(), true);
}
BENCHMARK(BM_ListCandidates_AutoMode)->Unit(benchmark::kMicrosecond);

void SwapTargetsOfFilledCell(benchmark::State& state, CSkedDoc& doc)
{
    const CClassTable* table = SchoolOf(doc).ClassTable(kGrade, kClass);
    const ClassCell& cell = FilledCell(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(table->SwapTargets(cell));
}

void BM_SwapTargets(benchmark::State& state)
{
    SwapTargetsOfFilledCell(state, IndexedSchool());
}
BENCHMARK(BM_SwapTargets)->Unit(benchmark::kMicrosecond);

void BM_AutoScheduleGrade(benchmark::State& state)
{
    CSkedDoc& doc = EmptySchool();
    for (auto _ : state) {
        state.PauseTiming();
        ResetForScheduling(doc);
        state.ResumeTiming();
        doc.AutoScheduleGrade(kGrade);
    }
    state.counters["cells"] = static_cast<double>(
        SchoolOf(doc).ClassCount(kGrade) * SchoolOf(doc).daysPerWeek *
        (SchoolOf(doc).PeriodCount() - SchoolOf(doc).earlyStudyCount - SchoolOf(doc).eveningStudyCount));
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
        for (int g = 0; g < SchoolOf(doc).gradeCount; ++g)
            doc.AutoScheduleGrade(g);
    }
}
BENCHMARK(BM_AutoScheduleWholeSchool)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CheckQueriesAgree();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
