// Printing to PDF on the largest school (12 grades x 50 classes, 10 x 7):
// every class timetable (600 timetables on 300 A4 pages at 600 dpi), every
// teacher's, and the whole-school table on landscape pages; the time of one
// file, its size and the process's peak memory. Runs on the off-screen
// platform; the files go to the temporary folder and are removed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QGuiApplication>

#include "PeakMemory.h"
#include "SchoolSetUp.h"
#include "SyntheticSchool.h"
#include "TimetablePages.h"
#include "TimetablePdf.h"

namespace {

const CSkedDoc& TheSchool()
{
    static const std::unique_ptr<CSkedDoc> school = BuildSyntheticSchool(0.8, 1);
    return *school;
}

void WritePdf(benchmark::State& state, sked::ViewMode mode)
{
    const CSkedDoc& school = TheSchool();
    const CTimetablePages pages(school.School(), mode, SchoolOf(school).gradeCount);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "sked-print-bench.pdf";
    int count = 0;
    for (auto _ : state) {
        QString problem;
        count = WriteTimetablePdf(pages, school, QString::fromStdString(file.string()), PdfPaper(), problem);
        if (count < 0) {
            state.SkipWithError(problem.toStdString().c_str());
            return;
        }
    }
    state.counters["pages"] = count;
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = PeakMemoryMiB();
    std::filesystem::remove(file);
}

// First, so that its peak memory is its own (and the school's).
void BM_PdfEveryClass(benchmark::State& state)
{
    WritePdf(state, sked::ViewMode::Class);
}
BENCHMARK(BM_PdfEveryClass)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PdfEveryTeacher(benchmark::State& state)
{
    WritePdf(state, sked::ViewMode::TeacherPersonal);
}
BENCHMARK(BM_PdfEveryTeacher)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PdfWholeSchoolTable(benchmark::State& state)
{
    WritePdf(state, sked::ViewMode::WholeSchool);
}
BENCHMARK(BM_PdfWholeSchoolTable)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
