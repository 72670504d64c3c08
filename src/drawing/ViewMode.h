#pragma once

#include <string_view>

namespace sked {

// Which timetable the main window shows: the class tables (调课), one
// teacher's week (教师个人表) or the whole school in one table (总表).
enum class ViewMode {
    Class,
    TeacherPersonal,
    WholeSchool,
};

// The mode's name as the program has always spelt it.
[[nodiscard]] constexpr std::string_view ViewModeName(ViewMode mode)
{
    switch (mode) {
    case ViewMode::Class:
        return "TIAOKE";
    case ViewMode::TeacherPersonal:
        return "TEACHERPERSONAL";
    case ViewMode::WholeSchool:
        return "ALLONETABLE";
    }
    return "";
}

}  // namespace sked
