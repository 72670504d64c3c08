// The teacher queries of the placement check: the occupancy index against
// a scan of every class of the school, on the largest school.
#include <benchmark/benchmark.h>

#include "SchoolSetUp.h"
#include "SyntheticSchool.h"

namespace {

CSkedDoc& School()
{
    // Built on first call and shared by every benchmark here; BM_SetLessonAndRefile changes one of
    // its cells in place.
    static const auto school = BuildSyntheticSchool();
    return *school;
}

// Stops at the first class other than own whose cell matches; unlike CBruteForceSchool it checks
// no bounds, so day and period must be inside the grid.
bool ScanBusyElsewhere(const CSkedDoc& doc, const std::string& teacher, int day, int period,
                       const CClassTable* own)
{
    for (int g = 0; g < SchoolOf(doc).gradeCount; ++g)
        for (int c = 0; c < SchoolOf(doc).ClassCount(g); ++c) {
            const CClassTable* table = SchoolOf(doc).ClassTable(g, c);
            if (table != own && table->Cell(period, day).Teacher() == teacher)
                return true;
        }
    return false;
}

// A teacher who is free at the asked time, so a scan has to look everywhere.
struct Query {
    std::string teacher;
    const CClassTable* own;
    int day;
    int period;
};

// Tries each course teacher of grade 11, class 49 on day 6, rows 1 to 8, and returns the first the
// index reports free; with none, a fixed name at row 3.
Query FreeTeacherQuery()
{
    CSkedDoc& doc = School();
    const CClassTable* own = SchoolOf(doc).ClassTable(11, 49);
    for (const auto& course : own->courses.courses)
        for (int period = 1; period < 9; ++period)
            if (!SchoolOf(doc).IsTeacherBusy(course->teacher, {period, 6}))
                return {course->teacher, own, 6, period};
    return {"无人", own, 6, 3};
}

void BM_BusyElsewhere_Index(benchmark::State& state)
{
    // Chosen outside the loop, so only the lookup is timed.
    const Query query = FreeTeacherQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SchoolOf(School()).IsTeacherBusyElsewhere(query.teacher, {query.period, query.day}, query.own));
}
BENCHMARK(BM_BusyElsewhere_Index);

void BM_BusyElsewhere_Scan(benchmark::State& state)
{
    const Query query = FreeTeacherQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanBusyElsewhere(School(), query.teacher, query.day, query.period, query.own));
}
BENCHMARK(BM_BusyElsewhere_Scan);

void BM_SetLessonAndRefile(benchmark::State& state)
{
    CSkedDoc& doc = School();
    ClassCell& cell = SchoolOf(doc).ClassTable(5, 20)->Cell(3, 2);
    const std::string subjects[2] = {"语文", "数学"};
    int flip = 0;
    // flip ^= 1 gives 1, 0, 1, ...: 数学 first, then 语文, so each call after the first sets a subject
    // other than the one before it.
    for (auto _ : state)
        SchoolOf(doc).SetCell(cell, subjects[flip ^= 1], false);
}
BENCHMARK(BM_SetLessonAndRefile);

void BM_BuildMaximumSchool(benchmark::State& state)
{
    // The built school is a temporary, so each iteration times its freeing as well as its
    // building.
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildSyntheticSchool());
}
BENCHMARK(BM_BuildMaximumSchool)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
