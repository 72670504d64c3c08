#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CoverAdvice.h"
#include "CoverDay.h"
#include "CoverTally.h"
#include "FileBytes.h"
#include "SchoolText.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"

namespace {

// A week of the sample school, its timetable completed: two teachers away
// for two days each, every lesson of theirs covered by the first suggestion
// (a substitute, else an exchange, else self-study).
class CoverWeekTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path examples(SKED_EXAMPLES_DIR);
        for (const char* name : {"排课工作簿.xls", "pkdata.txt"})
            std::filesystem::copy_file(examples / name, folder / name);
        doc.SetMessageSink(&messages);
        doc.SetProgramFolder(folder.string() + "/");
        std::string problem;
        ASSERT_TRUE(doc.LockSchoolFolder(std::chrono::milliseconds(0), problem)) << problem;
        doc.OnNewDocument();
        ASSERT_TRUE(doc.Calendar().HasDates()) << "the sample names its 执行日期";
        CompletionOptions options;
        options.seed = 1;
        doc.CompleteTimetable(-1, options);
    }

    // Covers every open lesson of the absence with the first suggestion;
    // the advisor is made anew after each change, as it reads the record.
    void CoverAll(const Absence& absence)
    {
        ASSERT_EQ(doc.AddAbsence(absence), EditResult::Done);
        const CTermCalendar calendar = doc.Calendar();
        for (size_t done = 0;; ++done) {
            const CCoverAdvisor advisor(doc.School(), doc.Covers(), calendar);
            const std::vector<AbsentLesson> lessons = advisor.LessonsOf(absence);
            const auto open =
                std::find_if(lessons.begin(), lessons.end(), [](const AbsentLesson& lesson) { return !lesson.change; });
            if (open == lessons.end())
                return;
            ASSERT_LT(done, lessons.size()) << "a covered lesson came back open";
            const CoverOffers offers = advisor.Offers(*open);
            const CoverChange change =
                !offers.substitutes.empty() ? CCoverAdvisor::SubstituteChange(*open, offers.substitutes[0].teacher)
                : !offers.exchanges.empty() ? CCoverAdvisor::ExchangeChange(*open, offers.exchanges[0])
                                            : CCoverAdvisor::SelfStudyChange(*open, offers.supervisor);
            ASSERT_EQ(doc.SetCoverChange(change), EditResult::Done);
        }
    }

    ScratchFolder scratch{"sked-cover-week"};
    const std::filesystem::path& folder = scratch.path;
    RecordingMessages messages;
    CSkedDoc doc;
};

TEST_F(CoverWeekTest, EveryLessonIsCoveredAndNoTeacherIsInTwoPlacesOrAway)
{
    const CTermCalendar calendar = doc.Calendar();
    const TermDay thursday = *calendar.DayOf({2026, 9, 3});
    const Absence first{"王建国", thursday, *calendar.DayOf({2026, 9, 4}), {}, "病假"};
    const Absence second{"陈静", *calendar.DayOf({2026, 9, 2}), thursday, {}, "培训"};
    CoverAll(first);
    CoverAll(second);

    const CSchool& school = doc.School();
    size_t covered = 0;
    for (const Absence& absence : {first, second}) {
        const std::vector<AbsentLesson> lessons = CCoverAdvisor(school, doc.Covers(), calendar).LessonsOf(absence);
        ASSERT_FALSE(lessons.empty()) << absence.teacher;
        for (const AbsentLesson& lesson : lessons)
            EXPECT_NE(lesson.change, nullptr) << absence.teacher;
        covered += lessons.size();
    }
    EXPECT_EQ(doc.Covers().Changes().size(), covered);

    // Every day of the week: nobody teaches more classes at a time than the
    // weekly timetable has them teach, and nobody teaches while away.
    for (TermDay day{1, 1}; day.week == 1; day = NextTermDay(day, school.daysPerWeek)) {
        const CCoverDay today(school, doc.Covers(), day);
        for (const std::string& teacher : school.allTeachers)
            for (int row = 0; row < school.PeriodCount(); ++row) {
                const int weekly = school.occupancy.Count(teacher, row, day.day);
                EXPECT_LE(today.TeacherCount(teacher, row), std::max(weekly, 1))
                    << teacher << " " << calendar.DayName(day) << " " << row;
                if (doc.Covers().IsAbsent(teacher, {day, row}))
                    EXPECT_EQ(today.TeacherCount(teacher, row), 0) << teacher << " " << calendar.DayName(day);
            }
    }

    // The tally gives away exactly the lessons not exchanged.
    int givenAway = 0, exchanged = 0;
    for (const CoverChange& change : doc.Covers().Changes())
        (change.kind == CoverKind::Exchange ? exchanged : givenAway) += 1;
    int tallied = 0, tallyExchanges = 0;
    for (const CoverTally& tally : TallyCovers(school, doc.Covers(), {1, 0}, {1, 6})) {
        tallied += tally.givenAway;
        tallyExchanges += tally.exchanges;
    }
    EXPECT_EQ(tallied, givenAway);
    EXPECT_EQ(tallyExchanges, 2 * exchanged);

    // All of it undone step by step leaves an empty record, in the file too.
    while (!doc.Covers().Empty() && doc.CanUndo())
        ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Covers().Empty());
    EXPECT_EQ(ReadBytes(folder / "调代课.txt").find("\t王建国\t"), std::string::npos);
}

}  // namespace
