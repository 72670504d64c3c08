#pragma once

#include <array>
#include <string>

#include "SchoolLimits.h"

class CSchool;
class CTeacherTable;

// A display copy of one teacher's week, drawn small beside the class tables
// wherever the window that draws it puts it.
class CTeacherMiniTable {
public:
    CTeacherMiniTable() = default;
    ~CTeacherMiniTable() = default;

    int LoadFrom(const CTeacherTable& teacher);
    [[nodiscard]] int LessonCount() const;

    std::string name;  // "" = nothing to show
    const CSchool* document = nullptr;
    std::array<std::string, sked::kMaxCellsPerWeek> texts;
};
