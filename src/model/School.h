#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CannotPkOnTime.h"
#include "CellPos.h"
#include "ClassTable.h"
#include "DataTable.h"
#include "LessonRules.h"
#include "Messages.h"
#include "SchoolInfo.h"
#include "SchoolLimits.h"
#include "TeacherOccupancy.h"
#include "TeacherTable.h"

// Where automatic scheduling stands within the grade it schedules.
struct ScheduleCursor {
    int classIndex = 0;
    int period = 0;
    int day = 0;
};

// The school as the timetable logic sees it: the data of the one document
// and the queries the class and teacher tables put to it. The document
// (CSkedDoc) owns it, builds it at start-up and changes its cells only
// through SetCell; everyone else reads it const.
class CSchool {
public:
    static constexpr int kMaxGrades = sked::kMaxGrades;
    static constexpr int kMaxClasses = sked::kMaxClassesPerGrade;

    CSchool();
    ~CSchool();
    CSchool(const CSchool&) = delete;
    CSchool& operator=(const CSchool&) = delete;

    // Period rows of a day: morningLessons + afternoonLessons.
    [[nodiscard]] int PeriodCount() const { return morningLessons + afternoonLessons; }
    [[nodiscard]] int ClassCount(int grade) const;
    // Calls visit(grade, classIndex, table) for every class of the grade, of every grade for -1.
    template <typename Visit> void ForEachClass(int grade, Visit&& visit) const
    {
        for (int g = 0; g < gradeCount && g < kMaxGrades; ++g)
            for (int c = 0; c < ClassCount(g) && c < kMaxClasses; ++c)
                if (const CClassTable* table = ClassTable(g, c); table && (grade < 0 || g == grade))
                    visit(g, c, *table);
    }
    // Lookups hand out const tables from a const school; the non-const ones
    // are for the school's owner, which writes cells through SetCell.
    [[nodiscard]] const CClassTable* ClassTable(int grade, int classIndex) const;
    [[nodiscard]] CClassTable* ClassTable(int grade, int classIndex);
    // Stores a new class table at [grade][classIndex] and files its cells in
    // the occupancy index.
    CClassTable* AdoptClassTable(int grade, int classIndex, std::unique_ptr<CClassTable> table);
    CTeacherTable* AddTeacherTable(const std::string& name);

    // The one writer of a cell: its lesson ("" or "[空白]" empties it), the
    // teacher the class's courses give that lesson, and the lock. The
    // occupancy index and the teacher tables follow; a cell whose lesson and
    // teacher stay keeps its place in its teacher's list.
    void SetCell(ClassCell& cell, const std::string& lesson, bool locked);
    bool RebuildTeacherTables();
    // Empties every cell, locked ones too.
    bool ClearAllLessons();
    [[nodiscard]] const CTeacherTable* FindTeacherTable(const std::string& name) const;
    [[nodiscard]] CTeacherTable* FindTeacherTable(const std::string& name);
    [[nodiscard]] const CClassTable* FindClassTable(const std::string& gradeName, int classIndex) const;
    [[nodiscard]] CClassTable* FindClassTable(const std::string& gradeName, int classIndex);
    // The teacher queries of the placement check and the swap advice, all
    // comparing names exactly (the empty name too) and answered from the
    // occupancy index (the benchmarks check them against a scan over every
    // class, bench/BruteForceSchool.h).
    [[nodiscard]] bool IsTeacherBusy(const std::string& teacher, sked::CellPos at) const;
    // The day and period row lie in the school's week.
    [[nodiscard]] bool InUse(sked::CellPos at) const;
    [[nodiscard]] bool IsTeacherBusyElsewhere(const std::string& teacher, sked::CellPos at,
                                              const CClassTable* table) const;
    [[nodiscard]] int CountTeacherLessonsInPeriod(const std::string& teacher, int period) const;

    // Reports a message-box text through the front end's sink, if any.
    void Message(const std::string& text) const;
    // Forgets the whole school (grades, tables, teachers, grids, rules).
    void ResetSchool();

    std::array<std::array<std::unique_ptr<CClassTable>, kMaxClasses>, kMaxGrades> classTables;
    int gradeCount = 0;
    std::vector<std::string> gradeNames;
    std::vector<unsigned> classCounts;
    CDataTable hoursGrid;
    CDataTable assignmentGrid;
    CCannotPkOnTime timeRules;
    int morningLessons = 0;
    int earlyStudyCount = 0;
    int afternoonLessons = 0;
    int eveningStudyCount = 0;
    int daysPerWeek = 0;
    std::vector<std::string> periodLabels;
    SchoolInfo schoolInfo;     // from the workbook's optional "学校信息" sheet
    CLessonRules lessonRules;  // from its optional "排课规则" sheet
    ScheduleCursor scheduleCursor;
    std::vector<std::string> allTeachers;
    std::array<std::vector<std::string>, kMaxGrades> gradeTeachers;
    std::vector<std::string> crossGradeTeachers;
    std::vector<std::unique_ptr<CTeacherTable>> teacherTables;

    IMessageSink* messages = nullptr;  // not owned
    CTeacherOccupancy occupancy;       // follows every cell's teacher

private:
    // Files the cell with the teacher table of its teacher, taking it off
    // the one it was filed with.
    void UpdateTeacherOfCell(ClassCell* cell);

    std::unordered_map<std::string, CTeacherTable*> teacherByName;  // first table of each name
};
