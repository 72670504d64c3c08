#pragma once

// The largest school the timetable model holds. The class and teacher tables
// are fixed grids of these sizes, and a workbook asking for more is refused,
// so every layer takes its bounds from here.
namespace sked {
inline constexpr int kMaxGrades = 12;
inline constexpr int kMaxClassesPerGrade = 50;
inline constexpr int kMaxPeriodRows = 10;
inline constexpr int kMaxDays = 7;
// One week of one table, indexed row * kMaxDays + day.
inline constexpr int kMaxCellsPerWeek = kMaxPeriodRows * kMaxDays;
}  // namespace sked
