/*
 * Turns a timetable quality report into the program's text lines. DescribeQuality writes one
 * entry's figures, with QualityOf choosing which ones. HasQualityFault decides whether an entry is
 * listed at all. DescribeQualityList combines the two into a capped list with summary lines.
 */
#include "TimetableQualityText.h"

#include "LessonRuleCheck.h"

namespace {

// Label, one space, count: Figure("剩余", 3) gives "剩余 3".
std::string Figure(const char* label, int count)
{
    return std::string(label) + ' ' + std::to_string(count);
}

// "个班级" or "位教师", after a count.
const char* Counted(QualityOf of)
{
    return of == QualityOf::Teacher ? " 位教师" : " 个班级";
}

}  // namespace

std::string DescribeQuality(const TimetableQuality& figures, QualityOf of)
{
    std::string text = Figure("剩余", figures.lessonsLeft);
    // Whole passes every one of these tests, so it gets all seven figures; Class skips the teacher
    // figures, and Teacher skips the class ones.
    if (of != QualityOf::Teacher) {
        text += ", " + Figure("不相邻重复", figures.splitRepeats);
        text += ", " + Figure("同一天重复", figures.sameDayRepeats) + " (至少 " + std::to_string(figures.sameDayBound) +
                ')';
    }
    if (of != QualityOf::Class)
        text += ", " + Figure("午间连堂", figures.noonWarnings);
    if (of != QualityOf::Teacher)
        text += ", " + Figure("教学进度", figures.progressConflicts);
    if (of != QualityOf::Class) {
        text += ", " + Figure("空堂", figures.idlePeriods);
        text += ", " + Figure("上课天数", figures.teachingDays);
    }
    return text;
}

bool HasQualityFault(const TimetableQuality& figures)
{
    // Teaching days are never a fault, and same-day repeats only count above their bound: 3 with a
    // bound of 2 is a fault, 2 is not.
    return figures.lessonsLeft > 0 || figures.splitRepeats > 0 || figures.sameDayRepeats > figures.sameDayBound ||
           figures.noonWarnings > 0 || figures.progressConflicts > 0 || figures.idlePeriods > 0;
}

std::vector<std::string> DescribeQualityList(const std::vector<QualityReport::Entry>& entries, QualityOf of,
                                             size_t limit)
{
    std::vector<std::string> lines;
    size_t faulty = 0;
    for (const QualityReport::Entry& entry : entries) {
        if (!HasQualityFault(entry.figures))
            continue;
        // Every faulty entry is counted, but only the first `limit` are written: 10 entries, 4
        // faulty, limit 2 give two entry lines, "另有 2 …" and "其余 6 …". An empty list gives no
        // lines.
        if (++faulty <= limit)
            lines.push_back(entry.name + ": " + DescribeQuality(entry.figures, of));
    }
    if (faulty > limit)
        lines.push_back("另有 " + std::to_string(faulty - limit) + Counted(of) + "有问题, 未列出");
    if (faulty == 0 && !entries.empty())
        lines.push_back("全部 " + std::to_string(entries.size()) + Counted(of) + "无问题");
    else if (faulty < entries.size())
        lines.push_back("其余 " + std::to_string(entries.size() - faulty) + Counted(of) + "无问题");
    return lines;
}

std::vector<std::string> DescribeRuleCounts(const std::vector<QualityReport::RuleEntry>& rules)
{
    std::vector<std::string> lines;
    for (const QualityReport::RuleEntry& entry : rules)
        lines.push_back(LessonRuleText(*entry.rule) + ": " +
                        sked::lesson_rules::BreachAmountText(entry.rule->kind, entry.broken));
    return lines;
}
