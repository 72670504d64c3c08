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

// The short name of a class in a teacher's cell, printed and published: the
// grade name without "年级" and the class number(s) in brackets, "七(1)",
// "七(1、3)" for a lesson of two classes at once (the teacher table's parts,
// "七年级" and "1.3"); the long form "七年级(1)班" stays for titles.
[[nodiscard]] std::string ShortClassName(const std::string& gradePart, const std::string& classPart);
