#pragma once

#include <string>
#include <string_view>

// A class's name as the program shows it everywhere: the grade name and the
// class number in ASCII parentheses, "七年级(1)".
[[nodiscard]] std::string ClassNameOf(const std::string& gradeName, int classNumber);

// What follows the name in the title of its timetable.
inline constexpr std::string_view kClassTableTitleSuffix = "班课程表";

// The title of its timetable, "七年级(1)班课程表".
[[nodiscard]] std::string ClassTableTitle(const std::string& gradeName, int classNumber);
