/*
 * Counts a teacher's non-empty lesson entries by kind and writes them as one line.
 */
#include "WeeklyLoad.h"

#include <array>

#include "TeacherTable.h"
#include "Text.h"

std::string WeeklyLoadText(const CTeacherTable& teacher)
{
    // 正课, 早读, 晚自习, 班会
    std::array<int, 4> counts{};
    for (const std::string& subject : teacher.subjectParts) {
        if (subject.empty())
            continue;
        const sked::StudyKind kind = sked::KindOf(subject);
        // Early wins over evening, then the exact name "班会"; anything else is 正课.
        ++counts[kind.early ? 1 : kind.evening ? 2 : subject == "班会" ? 3 : 0];
    }
    static const std::array<const char*, 4> kNames = {"正课", "早读", "晚自习", "班会"};
    std::string text = std::string(kNames[0]) + " " + std::to_string(counts[0]);
    // 正课 is always shown, even at 0; the others only when nonzero: {12, 0, 5, 1} gives "正课 12  晚自习
    // 5  班会 1".
    for (size_t k = 1; k < counts.size(); ++k)
        if (counts[k] > 0)
            text += std::string("  ") + kNames[k] + " " + std::to_string(counts[k]);
    return text;
}
