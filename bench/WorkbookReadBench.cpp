// Reading the largest school's workbook (bench/largest-school, made by
// tools/make-largest-workbook): FreeXL in this process against the same
// read in a child process that hands the sheets back through a pipe. The
// difference is what isolating the reader costs at every start. The same
// school as .xlsx (LibreOffice's conversion of the .xls) is read in this
// process, as the program reads an .xlsx.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "IsolatedXlsReader.h"
#include "XlsReader.h"
#include "XlsxReader.h"

namespace {

const std::string kLargest = std::string(SKED_BENCH_DIR) + "/largest-school/排课工作簿.xls";

template <bool (*Read)(const std::string&, CWorkbook&, std::string&)>
void ReadLargest(benchmark::State& state, const std::string& path = kLargest)
{
    for (auto _ : state) {
        CWorkbook book;
        std::string error;
        if (!Read(path, book, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(book.sheets.data());
    }
}

void InProcess(benchmark::State& state) { ReadLargest<ReadXlsWorkbook>(state); }
void InChildProcess(benchmark::State& state) { ReadLargest<ReadXlsWorkbookIsolated>(state); }
void XlsxInProcess(benchmark::State& state)
{
    ReadLargest<ReadXlsxWorkbook>(state, kLargest + "x");
}

}  // namespace

BENCHMARK(InProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(InChildProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(XlsxInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
