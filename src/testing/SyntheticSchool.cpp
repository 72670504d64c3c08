/*
 * Builds the largest synthetic school without a workbook: CSchool::kMaxGrades grades of
 * CSchool::kMaxClasses classes on 7 days. FillSheets writes the hours and assignment grids
 * straight into SchoolContents, and BuildSchoolFrom turns them into class tables. When fill is
 * positive, FillLessons then scatters shuffled lessons over each class's regular cells with a
 * generator seeded by `seed`, so one seed always gives the same timetable. The teacher tables are
 * rebuilt last, after any lessons are placed.
 */
#include "SyntheticSchool.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

// A subject and its weekly lessons per class; the name serves as the column header in both sheets
// and as the lesson text placed in cells.
struct Subject {
    const char* name;
    int hours;
};

// 56 regular lessons a week would fill 8 rows x 7 days; these add up to 53.
const std::vector<Subject> kSubjects = {
    {"早读", 7}, {"语文", 7}, {"数学", 7}, {"英语", 6}, {"物理", 4}, {"化学", 4},
    {"生物", 3}, {"地理", 3}, {"历史", 3}, {"政治", 3}, {"体育", 4}, {"音乐", 2},
    {"美术", 2}, {"信息", 2}, {"劳技", 2}, {"班会", 1}, {"晚自习", 7}};

// Indexed by grade, so it must hold at least CSchool::kMaxGrades names.
const char* const kGradeNames[] = {"一年级", "二年级", "三年级", "四年级", "五年级", "六年级",
                                   "七年级", "八年级", "九年级", "十年级", "十一年级", "十二年级"};

void FillSheets(SchoolContents& contents)
{
    contents.hoursGrid.SetAt(0, 0, "年级");
    contents.assignmentGrid.SetAt(0, 0, "年级");
    // Subjects start at column 4 of the hours sheet and column 2 of the assignment sheet; each
    // grade row of the hours sheet also gets "1" in column 2 and the class count in column 3, with
    // column 1 left empty.
    for (size_t s = 0; s < kSubjects.size(); ++s) {
        contents.hoursGrid.SetAt(0, static_cast<int>(s) + 4, kSubjects[s].name);
        contents.assignmentGrid.SetAt(0, static_cast<int>(s) + 2, kSubjects[s].name);
    }
    // Assignment rows run on across grades: class c of grade g sits on row 1 + g * kMaxClasses +
    // c.
    int row = 1;
    for (int g = 0; g < CSchool::kMaxGrades; ++g) {
        contents.hoursGrid.SetAt(g + 1, 0, kGradeNames[g]);
        contents.hoursGrid.SetAt(g + 1, 2, "1");
        contents.hoursGrid.SetAt(g + 1, 3, std::to_string(CSchool::kMaxClasses));
        for (size_t s = 0; s < kSubjects.size(); ++s)
            contents.hoursGrid.SetAt(g + 1, static_cast<int>(s) + 4, std::to_string(kSubjects[s].hours));
        for (int c = 0; c < CSchool::kMaxClasses; ++c, ++row) {
            contents.assignmentGrid.SetAt(row, 0, kGradeNames[g]);
            contents.assignmentGrid.SetAt(row, 1, std::to_string(c + 1));
            // The name ends in grade number and c / 2 + 1, so classes 0 and 1 share a teacher, 2
            // and 3 the next; e.g. class index 5 of grade index 2 gets 数学老师3-3.
            for (size_t s = 0; s < kSubjects.size(); ++s)
                contents.assignmentGrid.SetAt(row, static_cast<int>(s) + 2,
                                         std::string(kSubjects[s].name) + "老师" + std::to_string(g + 1) + "-" +
                                             std::to_string(c / 2 + 1));
        }
    }
}

void FillLessons(CSkedDoc& doc, double fill, unsigned seed)
{
    std::mt19937 random(seed);
    for (int g = 0; g < SchoolOf(doc).gradeCount; ++g)
        for (int c = 0; c < SchoolOf(doc).ClassCount(g); ++c) {
            CClassTable* table = SchoolOf(doc).ClassTable(g, c);
            std::vector<std::string> lessons;
            // Self-study is left out of the pool, which leaves the 53 regular lessons of the other
            // subjects.
            for (const Subject& subject : kSubjects)
                if (subject.name != std::string("早读") && subject.name != std::string("晚自习"))
                    lessons.insert(lessons.end(), static_cast<size_t>(subject.hours), subject.name);
            // Lessons and cells are shuffled separately and then paired by index, so the first
            // `count` lessons land in `count` random cells; one generator serves every class in
            // turn, so each class's result depends on the classes before it.
            std::shuffle(lessons.begin(), lessons.end(), random);
            std::vector<ClassCell*> cells;
            for (int row = table->early; row < table->PeriodCount() - table->evening; ++row)
                for (int day = 0; day < table->days; ++day)
                    cells.push_back(&table->Cell(row, day));
            std::shuffle(cells.begin(), cells.end(), random);
            // With 8 regular rows on 7 days there are 56 cells; fill 0.8 gives min(53, 44) = 44
            // lessons, and fill 1.0 gives all 53, leaving 3 cells free.
            const auto count = std::min(lessons.size(), static_cast<size_t>(fill * static_cast<double>(cells.size())));
            for (size_t i = 0; i < count; ++i)
                SchoolOf(doc).SetCell(*cells[i], lessons[i], false);
        }
}

}  // namespace

void FillSyntheticSchool(CSkedDoc& doc, double fill, unsigned seed)
{
    SchoolContents contents;
    for (int g = 0; g < CSchool::kMaxGrades; ++g) {
        contents.gradeNames.emplace_back(kGradeNames[g]);
        contents.classCounts.push_back(CSchool::kMaxClasses);
    }
    // 5 morning and 5 afternoon rows with one early and one evening row give 10 period rows, 8 of
    // them regular.
    contents.morningLessons = 5;
    contents.earlyStudyCount = 1;
    contents.afternoonLessons = 5;
    contents.eveningStudyCount = 1;
    contents.daysPerWeek = 7;
    FillSheets(contents);
    BuildSchoolFrom(doc, contents);
    // A fill of zero or below leaves every cell empty and draws no random numbers.
    if (fill > 0.0)
        FillLessons(doc, fill, seed);
    SchoolOf(doc).RebuildTeacherTables();
}

std::unique_ptr<CSkedDoc> BuildSyntheticSchool(double fill, unsigned seed)
{
    auto doc = std::make_unique<CSkedDoc>();
    FillSyntheticSchool(*doc, fill, seed);
    return doc;
}
