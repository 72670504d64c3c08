// Exporting the largest school (12 grades of 50 classes, 10 rows on 7 days,
// 5,100 teachers of two classes each) to .xlsx, as "导出Excel..." and `sked-cli export` do:
// the time of one export, and the process's peak memory before and after
// (the school itself included) and that of the child process that writes
// the file. The file goes to $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PeakMemory.h"
#include "SchoolSetUp.h"
#include "SyntheticSchool.h"
#include "TimetableExport.h"

namespace {

CSkedDoc& Largest()
{
    static const std::unique_ptr<CSkedDoc> school = BuildSyntheticSchool(0.8);
    return *school;
}

void BM_ExportLargestSchool(benchmark::State& state)
{
    CSkedDoc& school = Largest();
    const double before = PeakMemoryMiB();
    const std::string path = (std::filesystem::temp_directory_path() / "sked-export-bench.xlsx").string();
    for (auto _ : state) {
        std::string error;
        if (!ExportTimetablesXlsx(school, path, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    int classes = 0;
    for (int grade = 0; grade < SchoolOf(school).gradeCount; ++grade)
        classes += SchoolOf(school).ClassCount(grade);
    state.counters["classes"] = classes;
    state.counters["teachers"] = static_cast<double>(SchoolOf(school).teacherTables.size());
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    state.counters["peak_MB_school"] = before;
    state.counters["peak_MB_after_export"] = PeakMemoryMiB();
    state.counters["peak_MB_writer_child"] = PeakChildMemoryMiB();
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_ExportLargestSchool)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
