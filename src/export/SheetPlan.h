#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How a kind of timetables ("班级课表", "教师课表") is spread over sheets.
// All of them on one sheet named after the kind when they fit; otherwise a
// sheet per group ("七年级班级课表"), a group too big for one sheet taking
// several ("七年级教师课表1", "七年级教师课表2"). Names are valid sheet
// names (at most 31 characters, none of []:*?/\'), unique among themselves
// and `taken`.
struct TimetableGroup {
    std::string name;  // "七年级"
    std::size_t count = 0;
};

struct SheetSlice {
    std::string name;
    std::size_t group = 0;  // the group its timetables come from
    std::size_t first = 0;  // the first of them within the group
    std::size_t count = 0;
};

[[nodiscard]] std::vector<SheetSlice> PlanSheets(const std::string& kind, const std::vector<TimetableGroup>& groups,
                                                 std::size_t perSheet, std::vector<std::string>& taken);
