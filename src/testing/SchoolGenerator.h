#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SchoolLimits.h"
#include "Workbook.h"

class CSkedDoc;

// The shape of a school to generate: its grades and its day.
struct SchoolShape {
    std::vector<std::pair<std::string, int>> grades;  // name, classes
    int days = 5;
    int morning = 5;  // rows, the early self-study rows included
    int early = 1;
    int afternoon = 4;  // rows, the evening self-study rows included
    int evening = 1;
    unsigned seed = 1;
    // Busier schools. Each subject's teacher takes this many classes of a grade (0: the
    // subject's own number, two to four).
    int classesPerTeacher = 0;
    // The weekly lessons aimed at, in percent of the regular cells: above 100 the fill has more
    // to choose from at each cell (the hours are what it placed).
    int aimPercent = 100;
    // 语文, 数学 and 英语 aimed at this many lessons more than days (0: their usual share), so
    // that every class needs doubles of them.
    int coreExtra = 0;
    // After the fill, a double lesson is kept only where the class's hours of the subject force
    // one (more lessons than days), and free periods take a lesson of a subject the class lacks
    // that day: the known timetable then has as few same-day repeats as any can have, and
    // hardly a free period.
    bool packed = false;
    // A sixth sheet "排课规则" with a rule of every kind, "必须" and "尽量", that the known
    // timetable keeps (see GeneratedLessonRules.h); the fill then keeps 语文 and 数学 in the
    // mornings, a few classes of 体育 and 信息 at once and teachers' days and runs short.
    bool lessonRules = false;
};

// The usual test schools: 9 classes (3 grades of 3), 24 (3 of 8) and 36 (3 of 12) on 5 days of
// 9 rows, and 600 classes (12 grades of 50) on 7 days of 10 rows, the largest school.
[[nodiscard]] SchoolShape GeneratedSchoolShape(int classes, unsigned seed = 1);

// Packed schools with busy teachers (four classes each) and doubles forced by the hours, hard
// to complete without a split repeat although their known timetable has none: 9 classes (one
// grade; 语文, 数学 and 英语 9 lessons on 5 days), 16 (2 grades of 8; 8 lessons on 5 days) and
// 23 (8, 8 and 7; 11 lessons on 7 days), each day of 9 rows (早, 7 periods, 晚).
[[nodiscard]] SchoolShape HardSchoolShape(int classes, unsigned seed = 1);

// A school made from a timetable: the generator first fills every class's week lesson by
// lesson, never giving a teacher two classes at once, never breaking a time-exclusion rule
// and never putting a subject twice on a day unless as a double lesson, and then writes the
// workbook that timetable answers: the lessons it holds become the weekly hours, with the
// teachers, some teachers in two grades, self-study kept by the class's 语文 teacher, "专门人"
// for one grade's 体育, and rules the timetable keeps. So a complete timetable is known to
// exist, and the one generated is it.
struct GeneratedSchool {
    CWorkbook workbook;  // sheets 1-5 as the import reads them, and "排课规则" when asked
    // The known timetable: per grade, per class, [row][day], "" for a free period.
    using Week = std::array<std::array<std::string, sked::kMaxDays>, sked::kMaxPeriodRows>;
    std::vector<std::vector<Week>> lessons;
};

[[nodiscard]] GeneratedSchool GenerateSchool(const SchoolShape& shape);

// A document of the generated school with an empty timetable, as read from its workbook; the
// data file is looked for in `folder` ("" for nowhere).
[[nodiscard]] std::unique_ptr<CSkedDoc> BuildGeneratedSchool(const GeneratedSchool& school,
                                                             const std::string& folder = "");
// Puts the known timetable into the document's cells.
void PutKnownTimetable(CSkedDoc& doc, const GeneratedSchool& school);
