#pragma once

#include <array>
#include <string>

#include "CellRect.h"
#include "SchoolLimits.h"

class CSchool;
class CTeacherTable;

// A display copy of one teacher's week, drawn small beside the class tables.
class CTeacherMiniTable {
public:
    CTeacherMiniTable() = default;
    ~CTeacherMiniTable() = default;

    int LoadFrom(const CTeacherTable& teacher);
    int SetPosition(int left, int top);
    [[nodiscard]] CellRect GetRect() const;
    void SetRect(const CellRect& rect);
    [[nodiscard]] int LessonCount() const;

    std::string name;  // "" = nothing to show
    const CSchool* document = nullptr;
    std::array<std::string, sked::kMaxCellsPerWeek> texts;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
