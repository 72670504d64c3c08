#pragma once

#include <string>
#include <vector>

#include "TimetableQuality.h"

// The quality report in the program's words, for sked-cli and the "排课质量" window alike.

// Whose figures a line gives: a class has no noon or idle periods of its own, a teacher no
// repeats or teaching progress.
enum class QualityOf { Whole, Class, Teacher };

// "剩余 0, 不相邻重复 1, 同一天重复 3 (至少 2), 教学进度 0" for a class; the whole gives every
// figure, a teacher "剩余 0, 午间连堂 1, 空堂 3, 上课天数 5".
[[nodiscard]] std::string DescribeQuality(const TimetableQuality& figures, QualityOf of);

// Something the completion would mend: a lesson left, a rule above its bound, an idle period.
[[nodiscard]] bool HasQualityFault(const TimetableQuality& figures);

// The lines of one list of the report, in the report's order (the worst first): "NAME: figures"
// for at most `limit` entries with a fault, then "另有 n 个班级有问题, 未列出" when more had one,
// and "其余 n 个班级无问题" for those without ("全部 n 个班级无问题" when none has one; "位教师"
// for teachers).
[[nodiscard]] std::vector<std::string> DescribeQualityList(const std::vector<QualityReport::Entry>& entries,
                                                           QualityOf of, size_t limit);

// One line for each lesson rule: the rule as understood, then how far the timetable keeps it,
// "第3行 连堂 全校 作文 每周1次 必须: 少2次连堂" or "...: 已做到". None for a school without rules.
[[nodiscard]] std::vector<std::string> DescribeRuleCounts(const std::vector<QualityReport::RuleEntry>& rules);
