/*
 * Checks MeasureQuality against DirectCount, an independent recount of each figure done cell by
 * cell. Generated schools are filled with the generator's timetable or left empty, then changed at
 * random with Scramble. After each round, every grade and the whole school (grade -1) must give
 * equal figures. The counted figures are added up over all the cases, so each figure is known to
 * have been nonzero at least once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SchoolGenerator.h"
#include "SchoolRules.h"
#include "SchoolSetUp.h"
#include "SkedDoc.h"
#include "Text.h"
#include "TimetableQuality.h"

namespace {

// The figures counted straight from the cells, cell by cell, as a reader of the timetable
// would count them: the measure must agree with this on any timetable, however its lessons
// came there.
class DirectCount {
public:
    // Only the classes of the grade measured are counted, or all of them when grade is negative.
    // CountTeacherDays must run last, because it needs the teachers collected by CountClass.
    DirectCount(const CSchool& school, int grade) : school(school)
    {
        for (int g = 0; g < school.gradeCount && g < sked::kMaxGrades; ++g)
            for (int c = 0; c < school.ClassCount(g) && c < sked::kMaxClassesPerGrade; ++c)
                if (const CClassTable* table = school.ClassTable(g, c); table && (grade < 0 || g == grade))
                    CountClass(*table);
        // A teacher with noon trouble in several classes on one day is still one warning, since
        // the set holds (teacher, day) pairs.
        quality.noonWarnings = static_cast<int>(noonTeachers.size());
        CountTeacherDays();
    }
    TimetableQuality quality;

private:
    // Rows from table.early through this row are the regular rows. Repeats, idle periods, progress
    // and noon checks look at no rows outside them.
    static int LastRegularRow(const CClassTable& table) { return table.morning + table.afternoon - table.evening - 1; }

    // Each teacher of a class measured, over the teacher's lessons in the regular rows of any
    // class: the days with one, and the free periods between the day's first and last.
    void CountTeacherDays()
    {
        // Lessons are gathered from every class of the school, not only the grade measured,
        // because a teacher's day spans all of that teacher's classes. The set is ordered by day
        // and then row, and two classes at the same slot count once.
        std::map<std::string, std::set<std::pair<int, int>>> taught;  // teacher -> (day, row)
        for (int g = 0; g < school.gradeCount; ++g)
            for (int c = 0; c < school.ClassCount(g); ++c) {
                const CClassTable& table = *school.ClassTable(g, c);
                for (int day = 0; day < table.days; ++day)
                    for (int row = table.early; row <= LastRegularRow(table); ++row)
                        if (!table.Cell(row, day).IsEmpty())
                            taught[table.Cell(row, day).Teacher()].emplace(day, row);
            }
        // Only teachers of the measured classes are counted. A day without any of their lessons
        // adds neither a teaching day nor idle periods.
        for (const std::string& teacher : teachers)
            for (int day = 0; day < school.daysPerWeek; ++day) {
                std::vector<int> rows;
                for (const auto& [lessonDay, row] : taught[teacher])
                    if (lessonDay == day)
                        rows.push_back(row);
                if (rows.empty())
                    continue;
                ++quality.teachingDays;
                // The rows arrive in ascending order. For rows 1, 2 and 5 this gives 5 - 1 + 1 - 3
                // = 2 free periods.
                quality.idlePeriods += rows.back() - rows.front() + 1 - static_cast<int>(rows.size());
            }
    }

    void CountClass(const CClassTable& table)
    {
        for (const auto& course : table.courses.courses) {
            // A subject listed twice is counted only for the entry that FindCourse returns.
            if (table.courses.FindCourse(course->subject) != course.get())
                continue;
            if (course->HasOwnTeacher())
                teachers.insert(course->teacher);
            // Lessons are counted in every row, the self-study and evening rows included. Placing
            // more than the weekly count gives 0, never a negative value.
            quality.lessonsLeft += std::max(0, course->lessonsPerWeek - CountInCells(table, course->subject));
            if (!course->IsSelfStudy())
                for (int day = 0; day < table.days; ++day)
                    CountDay(table, course->subject, day);
        }
        // noon is the last morning row and noon + 1 the first afternoon row. The check is skipped
        // on days where either row lies outside the regular rows.
        const int noon = table.morning - 1;
        for (int day = 0; day < table.days; ++day) {
            for (int row = table.early; row <= LastRegularRow(table); ++row)
                if (!table.Cell(row, day).IsEmpty() && AheadOfParallelClass(table, table.Cell(row, day)))
                    ++quality.progressConflicts;
            if (noon < table.early || noon + 1 > LastRegularRow(table))
                continue;
            // Both directions are checked: the teacher of the noon lesson busy just after it, and
            // the teacher of the afternoon lesson busy just before. The busy check may also find
            // this very class.
            for (const auto& [row, other] : {std::pair{noon, noon + 1}, std::pair{noon + 1, noon}}) {
                const std::string& teacher = table.Cell(row, day).Teacher();
                if (!teacher.empty() && teacher != sked::kOutsidePerson && school.IsTeacherBusy(teacher, {other, day}))
                    noonTeachers.emplace(teacher, day);
            }
        }
    }

    // The class's lessons of the subject in any row, where they belong or not.
    static int CountInCells(const CClassTable& table, const std::string& subject)
    {
        int count = 0;
        for (int row = 0; row < table.PeriodCount(); ++row)
            for (int day = 0; day < table.days; ++day)
                count += table.Cell(row, day).Lesson() == subject ? 1 : 0;
        return count;
    }

    void CountDay(const CClassTable& table, const std::string& subject, int day)
    {
        std::vector<int> rows;
        for (int row = table.early; row <= LastRegularRow(table); ++row)
            if (table.Cell(row, day).Lesson() == subject)
                rows.push_back(row);
        if (rows.size() < 2)
            return;
        quality.sameDayRepeats += static_cast<int>(rows.size()) - 1;
        // A pair of lessons counts as a double only when it is two adjacent rows that do not
        // straddle noon. With morning 4, rows 2 and 3 are a double, but rows 3 and 4 are split.
        // Three lessons on one day add 2 repeats and 1 split.
        const bool isDouble = rows.size() == 2 && rows[1] == rows[0] + 1 && rows[0] != table.morning - 1;
        quality.splitRepeats += isDouble ? 0 : 1;
    }

    bool AheadOfParallelClass(const CClassTable& table, const ClassCell& cell) const
    {
        const CClassCourse* course = table.courses.FindCourse(cell.Lesson());
        // Progress is compared only for lessons that have their own teacher, are not self-study
        // and come more than once a week.
        if (!course || !course->HasOwnTeacher() || course->IsSelfStudy() || course->lessonsPerWeek <= 1)
            return false;
        const auto* classes = sked::rules::ParallelClasses(school, course->teacher, table.GradeName(), course->subject);
        if (!classes)
            return false;
        // The count CountBefore gives for this class at the cell's position is compared with the
        // count of each other parallel class at the same position. Being ahead of any one of them
        // is a conflict.
        const int mine = table.CountBefore(course->subject, cell.Pos());
        for (const CClassTable* other : *classes)
            if (other && other != &table && mine > other->CountBefore(course->subject, cell.Pos()))
                return true;
        return false;
    }

    const CSchool& school;
    std::set<std::pair<std::string, int>> noonTeachers;
    std::set<std::string> teachers;
};

// Changes `count` random cells of the school: a subject of the class (self-study and lessons
// of other classes' subjects too), an empty cell, now and then a locked one; in any row.
void Scramble(CSkedDoc& doc, std::mt19937& random, int count)
{
    CSchool& school = SchoolOf(doc);
    // Draws from 0 to bound - 1, so bound must be at least 1.
    const auto pick = [&random](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    const std::vector<std::string> strangers = {"信息", "心理"};
    for (int step = 0; step < count; ++step) {
        const int grade = pick(school.gradeCount);
        CClassTable& table = *school.ClassTable(grade, pick(school.ClassCount(grade)));
        ClassCell& cell = table.Cell(pick(school.PeriodCount()), pick(school.daysPerWeek));
        // There are three more outcomes than courses. With 4 courses, for example, 0 to 3 pick a
        // course, 4 empties the cell, and 5 and 6 give 信息 and 心理.
        const int choice = pick(static_cast<int>(table.courses.courses.size()) + 3);
        const int courses = static_cast<int>(table.courses.courses.size());
        if (choice == courses) {
            school.SetCell(cell, std::string(), false);
        } else {
            const std::string& subject = choice < courses ? table.courses.courses[static_cast<size_t>(choice)]->subject
                                                          : strangers[static_cast<size_t>(choice - courses - 1)];
            // About one written lesson in six is locked.
            school.SetCell(cell, subject, pick(6) == 0);
        }
    }
}

struct QualityCase {
    const char* name;
    SchoolShape shape;
    bool knownTimetable;  // start from the generator's complete timetable, else from none
    int changes;
};

// On generated schools after random lessons, every figure of every grade and of the whole
// school is the direct count; over the cases each figure is met.
TEST(TimetableQuality, FiguresEqualADirectCountAfterRandomLessons)
{
    SchoolShape small;
    small.grades = {{"七年级", 3}, {"八年级", 2}};
    small.seed = 5;
    SchoolShape noEvening = small;
    noEvening.evening = 0;
    noEvening.early = 0;
    noEvening.morning = 4;
    noEvening.days = 6;
    const std::vector<QualityCase> cases = {
        {"24 classes, known timetable changed", GeneratedSchoolShape(24, 1), true, 300},
        {"24 classes, random lessons only", GeneratedSchoolShape(24, 2), false, 1500},
        {"five classes, known timetable changed", small, true, 120},
        {"six days, no self-study rows", noEvening, true, 200},
    };
    TimetableQuality seen;
    for (const QualityCase& test : cases) {
        const GeneratedSchool school = GenerateSchool(test.shape);
        const auto doc = BuildGeneratedSchool(school);
        if (test.knownTimetable)
            PutKnownTimetable(*doc, school);
        // The generator is seeded with the shape's seed, so every run changes the same cells.
        std::mt19937 random(test.shape.seed);
        // The changes are split over three rounds, with a measurement after each, so the figures
        // are compared on three different timetables.
        for (int round = 0; round < 3; ++round) {
            Scramble(*doc, random, test.changes / 3);
            for (int grade = -1; grade < doc->School().gradeCount; ++grade) {
                const TimetableQuality measured = MeasureQuality(doc->School(), grade);
                const TimetableQuality counted = DirectCount(doc->School(), grade).quality;
                SCOPED_TRACE(std::string(test.name) + ", round " + std::to_string(round) + ", grade " +
                             std::to_string(grade));
                EXPECT_EQ(measured.sameDayRepeats, counted.sameDayRepeats);
                EXPECT_EQ(measured.splitRepeats, counted.splitRepeats);
                EXPECT_EQ(measured.noonWarnings, counted.noonWarnings);
                EXPECT_EQ(measured.progressConflicts, counted.progressConflicts);
                EXPECT_EQ(measured.idlePeriods, counted.idlePeriods);
                EXPECT_EQ(measured.teachingDays, counted.teachingDays);
                EXPECT_EQ(measured.lessonsLeft, counted.lessonsLeft);
                seen.sameDayRepeats += counted.sameDayRepeats;
                seen.splitRepeats += counted.splitRepeats;
                seen.noonWarnings += counted.noonWarnings;
                seen.progressConflicts += counted.progressConflicts;
                seen.idlePeriods += counted.idlePeriods;
                seen.teachingDays += counted.teachingDays;
                seen.lessonsLeft += counted.lessonsLeft;
            }
        }
    }
    // A figure that stayed zero everywhere would pass the equality checks without testing
    // anything.
    EXPECT_GT(seen.sameDayRepeats, 0);
    EXPECT_GT(seen.splitRepeats, 0);
    EXPECT_GT(seen.noonWarnings, 0);
    EXPECT_GT(seen.progressConflicts, 0);
    EXPECT_GT(seen.idlePeriods, 0);
    EXPECT_GT(seen.teachingDays, 0);
    EXPECT_GT(seen.lessonsLeft, 0);
}

}  // namespace
