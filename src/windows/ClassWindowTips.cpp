#include "ClassWindowTips.h"

#include <algorithm>

#include "CellTip.h"
#include "ClassCell.h"
#include "ClassTable.h"
#include "Text.h"

namespace class_window {

namespace {

// Byte length of the UTF-8 character that starts the text.
size_t FirstCharacterLength(const std::string& text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size());
}

}  // namespace

bool ContainsAfterFirst(const std::string& text, const std::string& needle)
{
    return text.find(needle, FirstCharacterLength(text)) != std::string::npos;
}

bool IsAllowedCandidate(const std::string& text)
{
    return CClassCourseList::IsAllowedCandidate(text);
}

void FillCandidateTip(CCellTip& tip, const std::vector<std::string>& candidates, const std::string& lastChosen)
{
    tip.lines.clear();
    tip.multiLine = true;
    tip.lines.emplace_back("===未排情况如下:===");
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string& text = candidates[i];
        std::string line = i < kKeyCount ? std::string(1, kKeyChars[i]) + ". " + text : text;
        if (!lastChosen.empty() && ContainsAfterFirst(text, "√") && sked::Contains(text, lastChosen))
            line += "  [空格]";
        tip.lines.push_back(std::move(line));
    }
    const size_t shown = std::min<size_t>(candidates.size(), kKeyCount);
    tip.lines.push_back(shown == 0 ? std::string()
                                   : "◆按 1--" + std::string(1, kKeyChars[shown - 1]) + " 安排对应课程◆");
}

std::string FilledCellLine(const ClassCell& cell)
{
    if (cell.mark == "√")
        return "可与★课程进行交换";
    if (cell.mark == "≈")
        return "可与★课程进行交换,但不建议";
    return CCellTip::LessonLine(cell);
}

std::string RefusalNotice(const std::string& candidate)
{
    const size_t cross = candidate.find("×", FirstCharacterLength(candidate));
    if (cross == std::string::npos)
        return {};
    std::string reason = candidate.substr(cross + std::string("×").size());
    if (reason.size() >= 2 && reason.front() == '(' && reason.back() == ')')
        reason = reason.substr(1, reason.size() - 2);
    // "subject(剩n节)" before the verdict; a subject may hold "(" itself.
    const std::string offered = candidate.substr(0, cross);
    const std::string subject = offered.substr(0, std::min(offered.rfind("(剩"), offered.size()));
    return subject + " 不能排在这里: " + reason;
}

int LineOfSubject(const std::vector<std::string>& lines, const std::string& subject)
{
    if (subject.empty())
        return 0;
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        if (ContainsAfterFirst(lines[i], subject))
            return static_cast<int>(i);
    return 0;
}

}  // namespace class_window
