#pragma once

#include <string>
#include <vector>

namespace sked {

// The labels of the rows of a school day, first row first, as every window,
// printed page and the workbook's "学校信息" sheet name them: early
// self-study "早" (or "早1", "早2", … when there are several), the regular
// lessons "1", "2", …, evening self-study "晚" (or "晚1", "晚2", …).
// Morning and afternoon counts include their self-study rows.
[[nodiscard]] std::vector<std::string> PeriodLabels(int morningLessons, int earlyStudyCount, int afternoonLessons,
                                                    int eveningStudyCount);

}  // namespace sked
