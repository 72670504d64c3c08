#pragma once

#include <array>
#include <string>

#include "CellPos.h"
#include "ClassCell.h"
#include "ClassCourse.h"
#include "SchoolLimits.h"
#include "SwapMarks.h"

class CSchool;

// The timetable of one class: a fixed grid of 10 period rows by 7 days, the
// part of it in use and the class's courses.
class CClassTable {
public:
    static constexpr int kMaxRows = sked::kMaxPeriodRows;
    static constexpr int kMaxDays = sked::kMaxDays;

    explicit CClassTable(std::string tableTitle);
    ~CClassTable() = default;
    CClassTable(const CClassTable&) = delete;
    CClassTable& operator=(const CClassTable&) = delete;

    void SetDays(int dayCount) { days = dayCount; }
    // Sets the four period counts.
    void SetPeriods(int morningCount, int earlyCount, int afternoonCount, int eveningCount);

    // Cells in use whose lesson equals the subject.
    [[nodiscard]] int CountSubject(const std::string& subject) const;

    // Cells holding the subject before the time in the week: every row of
    // the earlier days and the rows above on that day.
    [[nodiscard]] int CountBefore(const std::string& subject, sked::CellPos at) const;
    // Puts the subject into two consecutive regular morning rows of the day,
    // through the school this table belongs to; returns the first row of the
    // pair, or -1 when no pair fits.
    int PlaceDoubleLesson(CSchool& school, const std::string& subject, int day);
    [[nodiscard]] bool CanStartDoubleLesson(const std::string& subject, sked::CellPos at) const;

    // Swap advice for a cell of this table: "★" for it and "√", "≈" or
    // nothing for every other cell as a partner for exchanging the two
    // lessons, each exchange scored as imagined, without writing a cell.
    [[nodiscard]] sked::SwapMarks SwapTargets(const ClassCell& chosen) const;
    // 20 when the cell's lesson sits well where it is, 5 when poorly, -1
    // when it cannot stay there.
    [[nodiscard]] int SwapScore(const ClassCell& cell) const;

    [[nodiscard]] int PeriodCount() const { return morning + afternoon; }
    [[nodiscard]] bool IsRegularRow(int row) const { return row >= early && row < morning + afternoon - evening; }
    [[nodiscard]] bool InUse(int row, int day) const
    {
        return row >= 0 && row < PeriodCount() && row < kMaxRows && day >= 0 && day < days && day < kMaxDays;
    }
    // The document's label of the row ("早", "1", "晚2", …); "" when detached.
    [[nodiscard]] const std::string& PeriodLabel(int row) const;
    [[nodiscard]] ClassCell& Cell(int row, int day) { return cells[row][day]; }
    [[nodiscard]] const ClassCell& Cell(int row, int day) const { return cells[row][day]; }
    [[nodiscard]] const ClassCell& Cell(sked::CellPos at) const { return cells[at.row][at.day]; }
    // The title less "班课程表", for example 七年级(3).
    [[nodiscard]] std::string ClassName() const;
    // The grade name of the school at gradeIndex; "" when detached.
    [[nodiscard]] const std::string& GradeName() const;

    std::string title;
    int morning = 4;
    int early = 1;
    int afternoon = 3;
    int evening = 0;
    int days = 5;
    std::array<std::array<ClassCell, kMaxDays>, kMaxRows> cells;
    CClassCourseList courses;
    const CSchool* document = nullptr;
    int gradeIndex = -1;
    int classIndex = -1;

private:
    struct Exchange;
    // The score of `lesson` taught by `teacher` in the cell, with the
    // exchange made.
    [[nodiscard]] int ScoreAt(const ClassCell& cell, const std::string& lesson, const std::string& teacher,
                              const Exchange& exchange) const;
    [[nodiscard]] bool BreaksLessonRule(const ClassCell& cell, const std::string& lesson, const std::string& teacher,
                                        const Exchange& exchange) const;
};
