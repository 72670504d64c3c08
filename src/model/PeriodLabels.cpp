/*
 * Builds the row labels of a school day from four counts: the early self-study labels come first,
 * then the regular lessons numbered from 1, then the evening self-study labels.
 */
#include "PeriodLabels.h"

namespace sked {
namespace {

// "早" alone, or "早1" … "早n" when the day has several such rows.
void AddStudyLabels(std::vector<std::string>& labels, const char* kind, int count)
{
    // A count of 0 adds nothing, 1 adds the bare word, and 2 adds "早1" and "早2".
    if (count == 1)
        labels.emplace_back(kind);
    else
        for (int i = 1; i <= count; ++i)
            labels.push_back(kind + std::to_string(i));
}

}  // namespace

std::vector<std::string> PeriodLabels(int morningLessons, int earlyStudyCount, int afternoonLessons,
                                      int eveningStudyCount)
{
    std::vector<std::string> labels;
    AddStudyLabels(labels, "早", earlyStudyCount);
    // For example, morning 5 with 1 early row and afternoon 4 with 1 evening row give 5-1+4-1 = 7,
    // so the labels are 早, 1 … 7, 晚.
    const int regular = morningLessons - earlyStudyCount + afternoonLessons - eveningStudyCount;
    for (int i = 1; i <= regular; ++i)
        labels.push_back(std::to_string(i));
    AddStudyLabels(labels, "晚", eveningStudyCount);
    return labels;
}

}  // namespace sked
