// What "完成排课" reaches: on the generated schools, on the hard ones where a greedy order leaves
// split repeats, and on the sample school, every lesson placed with no hard rule broken, no
// split repeat and no same-day repeat beyond those the weekly counts force, whatever the seed;
// and the same timetable for a seed however busy the machine is.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FileBytes.h"
#include "SchoolGenerator.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"
#include "TimetableAudit.h"
#include "TimetableQuality.h"

namespace fs = std::filesystem;

namespace {

struct SchoolCase {
    const char* name;
    std::function<std::unique_ptr<CSkedDoc>(const fs::path& scratch)> build;
};

std::unique_ptr<CSkedDoc> Generated(const SchoolShape& shape)
{
    return BuildGeneratedSchool(GenerateSchool(shape));
}

// A copy of the sample school as shipped, its hand-placed lessons included.
std::unique_ptr<CSkedDoc> Sample(const fs::path& scratch)
{
    const fs::path examples(SKED_EXAMPLES_DIR);
    fs::copy_file(examples / "排课工作簿.xls", scratch / "排课工作簿.xls");
    fs::copy_file(examples / "pkdata.txt", scratch / "pkdata.txt");
    auto doc = std::make_unique<CSkedDoc>();
    std::string lockProblem;
    EXPECT_TRUE(doc->OpenSchoolFolder(scratch.string() + "/", lockProblem)) << lockProblem;
    return doc;
}

std::vector<SchoolCase> Schools()
{
    return {
        {"sample", Sample},
        {"24 classes", [](const fs::path&) { return Generated(GeneratedSchoolShape(24)); }},
        {"36 classes", [](const fs::path&) { return Generated(GeneratedSchoolShape(36)); }},
        {"hard, 9 classes", [](const fs::path&) { return Generated(HardSchoolShape(9, 1)); }},
        {"hard, 16 classes", [](const fs::path&) { return Generated(HardSchoolShape(16, 2)); }},
        {"hard, 23 classes on 7 days", [](const fs::path&) { return Generated(HardSchoolShape(23, 4)); }},
    };
}

void ExpectEveryBoundReached(CSkedDoc& doc, unsigned seed)
{
    CompletionOptions options;
    options.seed = seed;
    const CompletionOutcome outcome = doc.CompleteTimetable(-1, options);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.unplaced, 0);
    EXPECT_EQ(LessonsLeft(doc.School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc.School()), std::vector<std::string>{});
    const TimetableQuality quality = MeasureQuality(doc.School(), -1);
    EXPECT_EQ(quality.splitRepeats, 0);
    EXPECT_EQ(quality.sameDayBound, SameDayRepeatFloor(doc.School()));
    EXPECT_EQ(quality.sameDayRepeats, quality.sameDayBound);
}

TEST(CompletionBounds, EverySchoolReachesItsBoundsWithSeedsOneToFive)
{
    for (const SchoolCase& school : Schools())
        for (unsigned seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(school.name) + ", seed " + std::to_string(seed));
            const ScratchFolder scratch("sked-completion-bounds");
            const auto doc = school.build(scratch.path);
            ExpectEveryBoundReached(*doc, seed);
        }
}

// The largest school once: its size is what makes the search work for it.
TEST(CompletionBounds, TheLargestSchoolReachesItsBounds)
{
    const auto doc = Generated(GeneratedSchoolShape(600));
    ExpectEveryBoundReached(*doc, 1);
}

// The search counts its work in moves, not in time: threads spinning on every core beside it
// change nothing in the data file it leads to.
TEST(CompletionBounds, TheSameSeedGivesTheSameDataFileOnABusyMachine)
{
    const ScratchFolder scratch("sked-completion-busy");
    const GeneratedSchool school = GenerateSchool(HardSchoolShape(23, 2));
    const auto completeAndSave = [&](const fs::path& path) {
        auto doc = BuildGeneratedSchool(school);
        CompletionOptions options;
        options.seed = 7;
        const CompletionOutcome outcome = doc->CompleteTimetable(-1, options);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_TRUE(doc->SaveDataFileAs(path.string()));
        return ReadBytes(path);
    };
    const std::string idle = completeAndSave(scratch.path / "idle.txt");

    std::atomic<bool> stop{false};
    std::atomic<unsigned long> spins{0};
    std::vector<std::thread> load;
    for (unsigned i = 0; i < std::max(2U, std::thread::hardware_concurrency()); ++i)
        load.emplace_back([&] {
            unsigned long local = 0;
            while (!stop.load(std::memory_order_relaxed))
                ++local;
            spins += local;
        });
    const std::string busy = completeAndSave(scratch.path / "busy.txt");
    stop = true;
    for (std::thread& thread : load)
        thread.join();

    EXPECT_GT(spins.load(), 0UL) << "the load ran";
    EXPECT_FALSE(idle.empty());
    EXPECT_EQ(idle, busy);
}

}  // namespace
