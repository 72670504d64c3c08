#pragma once

#include <array>
#include <string>
#include <string_view>

// Text helpers shared by the model and the document. Every string in the
// program is UTF-8; "contains" is a plain substring search, which on UTF-8
// finds exactly the whole characters the user typed.
namespace sked {

// "星期一" … "星期日" for day index 0 … 6.
inline constexpr std::array<std::string_view, 7> kDayNames = {
    "星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

// Stands for a person outside the teacher list: never a teacher, never clashes.
inline constexpr std::string_view kOutsidePerson = "专门人";

[[nodiscard]] inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// A number typed by a user: decimal digits after leading spaces, stopping at
// the first other character; 0 when there is none. An optional sign is taken.
[[nodiscard]] int ReadLeadingInt(std::string_view text);

// Replaces every occurrence of `what` in `text` by `with`.
[[nodiscard]] std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);

}  // namespace sked
