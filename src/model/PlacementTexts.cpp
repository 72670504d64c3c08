// The one place where the placement check's findings become the texts the
// user reads in tips, menus, dialogs, the command line and the lists of
// unplaced lessons.
#include <string>
#include <string_view>

#include "ClassCourse.h"
#include "LessonRules.h"
#include "PlacementCheck.h"

// A RunTooLong verdict keeps "N" here, and the overload with a rule fills in the number. Allowed
// and any value not listed give "√".
const char* VerdictText(PlacementVerdict verdict)
{
    switch (verdict) {
    case PlacementVerdict::SameDay:
        return "×(该科目该班该天己排课)";
    case PlacementVerdict::ProgressConflict:
        return "×(教学进度有冲突)";
    case PlacementVerdict::TimeMismatch:
        return "×(时间不匹配)";
    case PlacementVerdict::TeacherClash:
        return "×(重课)";
    case PlacementVerdict::TimeExcluded:
        return "×(某时间不排某课)";
    case PlacementVerdict::RoomFull:
        return "×(场地已满)";
    case PlacementVerdict::TeacherDayFull:
        return "×(教师当天课满)";
    case PlacementVerdict::RunTooLong:
        return "×(连上超过N节)";
    case PlacementVerdict::NoonAdjacent:
        return "√(上午最后节与下午第一节冲突,建议不排)";
    case PlacementVerdict::Allowed:
        break;
    }
    return "√";
}

std::string VerdictText(PlacementVerdict verdict, const LessonRule* rule)
{
    // Only RunTooLong puts a number in its text. A rule with count 3 gives "×(连上超过3节)". Other
    // verdicts give their fixed text, with or without a rule.
    if (verdict == PlacementVerdict::RunTooLong && rule)
        return "×(连上超过" + std::to_string(rule->count) + "节)";
    return VerdictText(verdict);
}

std::string RefusalName(PlacementVerdict verdict, const LessonRule* rule)
{
    // NoonAdjacent counts as allowed, so its "√(…)" text is never cut below.
    if (IsAllowed(verdict))
        return {};
    // "×(重课)" -> "重课"
    const std::string text = VerdictText(verdict, rule);
    // Every refusal text has the form "×(name)". This keeps what lies between the first '(' and
    // the final ')'.
    const size_t open = text.find('(');
    return text.substr(open + 1, text.size() - open - 2);
}

std::string RefusalName(const PlacementCandidate& candidate)
{
    std::string name = RefusalName(candidate.verdict, candidate.rule);
    // The rule's row is appended only to a refusal. The check keeps a rule only for the verdicts
    // RoomFull, TeacherDayFull and RunTooLong.
    if (!name.empty() && candidate.rule)
        name += "(" + LessonRulePlace(*candidate.rule) + ")";
    return name;
}

std::string CandidateText(const PlacementCandidate& candidate)
{
    // For example, 数学 with 4 lessons left and a teacher clash gives "数学(剩4节)×(重课)".
    std::string text = candidate.course->subject;
    text += "(剩";
    text += std::to_string(candidate.remaining);
    text += "节)";
    text += VerdictText(candidate.verdict, candidate.rule);
    return text;
}

std::vector<std::string> CandidateTexts(const PlacementCandidates& candidates)
{
    std::vector<std::string> texts;
    // There is one text per candidate, in the candidates' order.
    texts.reserve(candidates.size());
    for (const PlacementCandidate& candidate : candidates)
        texts.push_back(CandidateText(candidate));
    return texts;
}
