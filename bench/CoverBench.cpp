// Covering absent teachers on the largest school the model holds (12 grades
// of 50 classes, 7 days, about 5,100 teachers, 80% of the cells filled):
//
// BM_CoverWeekAbsence: the busiest teacher away a whole week; every lesson
// of the week listed with its suggestions (substitutes among every teacher
// of the school, exchanges within the week, self-study), as the window and
// `sked-cli absent` ask for them. Counters: the lessons and the substitutes
// offered for the first.
//
// BM_CoverTallyYear: the tally of a school year of daily changes (40 weeks
// of five days, 30 changes a day), over the whole year.
#include <benchmark/benchmark.h>

#include <random>

#include "CoverAdvice.h"
#include "CoverTally.h"
#include "SchoolSetUp.h"
#include "SyntheticSchool.h"
#include "TeacherTable.h"

namespace {

const CSkedDoc& Largest()
{
    static const auto school = BuildSyntheticSchool(0.8, 1);
    return *school;
}

std::string BusiestTeacher(const CSchool& school)
{
    const CTeacherTable* busiest = nullptr;
    for (const auto& table : school.teacherTables)
        if (!busiest || table->cells.size() > busiest->cells.size())
            busiest = table.get();
    return busiest ? busiest->name : std::string();
}

void BM_CoverWeekAbsence(benchmark::State& state)
{
    const CSchool& school = Largest().School();
    const Absence absence{BusiestTeacher(school), {1, 0}, {1, school.daysPerWeek - 1}, {}, ""};
    CCoverRecord record;
    record.AddAbsence(absence);
    const CTermCalendar calendar(SchoolInfo{}, school.daysPerWeek);
    size_t lessons = 0, offered = 0;
    for (auto _ : state) {
        const CCoverAdvisor advisor(school, record, calendar);
        const std::vector<AbsentLesson> list = advisor.LessonsOf(absence);
        lessons = list.size();
        for (const AbsentLesson& lesson : list) {
            const CoverOffers offers = advisor.Offers(lesson);
            if (&lesson == &list.front())
                offered = offers.substitutes.size();
            benchmark::DoNotOptimize(offers);
        }
    }
    state.counters["lessons"] = static_cast<double>(lessons);
    state.counters["offered"] = static_cast<double>(offered);
}
BENCHMARK(BM_CoverWeekAbsence)->Unit(benchmark::kMillisecond);

void BM_CoverTallyYear(benchmark::State& state)
{
    const CSchool& school = Largest().School();
    CCoverRecord record;
    std::mt19937 random(1);
    const auto teacher = [&] { return school.allTeachers[random() % school.allTeachers.size()]; };
    for (int week = 1; week <= 40; ++week)
        for (int day = 0; day < 5; ++day)
            for (int k = 0; k < 30; ++k) {
                CoverChange change;
                change.lesson = {{{week, day}, static_cast<int>(random() % 8) + 1},
                                 static_cast<int>(random() % 12),
                                 static_cast<int>(random() % 50)};
                change.subject = "语文";
                change.absent = teacher();
                change.kind = static_cast<CoverKind>(random() % 3);
                change.by = teacher();
                change.swapWith = {{week, (day + 1) % 5}, change.lesson.at.row};
                (void)record.SetChange(change);
            }
    for (auto _ : state)
        benchmark::DoNotOptimize(TallyCovers(school, record, {1, 0}, {40, 4}));
    state.counters["changes"] = static_cast<double>(record.Changes().size());
}
BENCHMARK(BM_CoverTallyYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
