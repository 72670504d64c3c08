// Publishing the largest school (12 grades of 50 classes, 10 rows on 7 days,
// 5,100 teachers of two classes each) as `sked-cli publish` and "发布网页..."
// do: a page and a calendar per class and teacher, and the start page. The
// time of one publication (into a folder that holds the previous one, so
// that it is replaced), and the process's peak memory before and after (the
// school itself included). The site goes to $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PeakMemory.h"
#include "SchoolSetUp.h"
#include "SitePublication.h"
#include "SyntheticSchool.h"

namespace {

CSkedDoc& Largest()
{
    static const std::unique_ptr<CSkedDoc> school = [] {
        std::unique_ptr<CSkedDoc> built = BuildSyntheticSchool(0.8);
        SchoolInfo& info = SchoolOf(*built).schoolInfo;
        info.schoolName = "最大的学校";
        info.term = "2026-2027学年第一学期";
        info.firstDay = CivilDate{2026, 9, 1};
        info.lastDay = CivilDate{2027, 1, 22};
        for (int row = 0; row < SchoolOf(*built).PeriodCount(); ++row)
            info.periodTimes[row] = {7 * 60 + row * 55, 7 * 60 + row * 55 + 45};
        return built;
    }();
    return *school;
}

void BM_PublishLargestSchool(benchmark::State& state)
{
    CSkedDoc& school = Largest();
    const double before = PeakMemoryMiB();
    const std::filesystem::path site = std::filesystem::temp_directory_path() / "sked-publish-bench";
    PublishResult result;
    for (auto _ : state) {
        std::string error;
        if (!PublishSite(school, site.string(), result, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(site))
        bytes += entry.file_size();
    state.counters["pages"] = result.pages;
    state.counters["calendars"] = result.calendars;
    state.counters["site_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_MB_school"] = before;
    state.counters["peak_MB_after_publish"] = PeakMemoryMiB();
    std::filesystem::remove_all(site);
}

}  // namespace

BENCHMARK(BM_PublishLargestSchool)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
