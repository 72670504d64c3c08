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

// The self-study kind of a subject or of a row label: a text with "早" is
// early self-study, one with "晚" evening self-study.
struct StudyKind {
    bool early = false;
    bool evening = false;
    bool operator==(const StudyKind&) const = default;
};

[[nodiscard]] inline StudyKind KindOf(std::string_view text)
{
    return {Contains(text, "早"), Contains(text, "晚")};
}

[[nodiscard]] inline bool IsSelfStudy(std::string_view subject)
{
    const StudyKind kind = KindOf(subject);
    return kind.early || kind.evening;
}

// Self-study subjects go only into rows of their own kind, and other
// subjects only into regular rows.
[[nodiscard]] inline bool FitsRow(std::string_view subject, std::string_view label)
{
    return KindOf(subject) == KindOf(label);
}

// Self-study in a row of its kind may be supervised in several classes at
// once: it never makes its teacher busy elsewhere.
[[nodiscard]] inline bool IsSupervisedStudy(const StudyKind& lesson, const StudyKind& row)
{
    return (lesson.early && row.early) || (lesson.evening && row.evening);
}

[[nodiscard]] inline bool IsSupervisedStudy(std::string_view subject, std::string_view label)
{
    return IsSupervisedStudy(KindOf(subject), KindOf(label));
}

// A number typed by a user: decimal digits after leading spaces, stopping at
// the first other character; 0 when there is none. An optional sign is taken.
[[nodiscard]] int ReadLeadingInt(std::string_view text);

// Replaces every occurrence of `what` in `text` by `with`.
[[nodiscard]] std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);

}  // namespace sked
