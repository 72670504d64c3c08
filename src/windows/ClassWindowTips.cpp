#include "ClassWindowTips.h"

#include <algorithm>

#include "CellTip.h"
#include "ClassCell.h"
#include "ClassCourse.h"
#include "Text.h"

namespace class_window {

namespace {

// Byte length of the UTF-8 character that starts the text.
size_t FirstCharacterLength(const std::string& text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    // Sized from the UTF-8 lead byte, e.g. 0xE6 (a CJK character) gives 3; a stray continuation
    // byte (0x80–0xBF) counts as 1.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size());
}

}  // namespace

bool ContainsAfterFirst(const std::string& text, const std::string& needle)
{
    // Starting past the first character keeps a needle found only there, such as a line's key,
    // from matching.
    return text.find(needle, FirstCharacterLength(text)) != std::string::npos;
}

void FillCandidateTip(CCellTip& tip, const PlacementCandidates& candidates, const std::string& lastChosen)
{
    tip.lines.clear();
    tip.multiLine = true;
    tip.lines.emplace_back("===未排情况如下:===");
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string text = CandidateText(candidates[i]);
        // Only the first kKeyCount candidates get a key; later ones are listed bare.
        std::string line = i < kKeyCount ? std::string(1, kKeyChars[i]) + ". " + text : text;
        if (!lastChosen.empty() && IsAllowed(candidates[i].verdict) && sked::Contains(text, lastChosen))
            line += "  [空格]";
        tip.lines.push_back(std::move(line));
    }
    // With 3 candidates the footer names key '3'; with 25 it names 'p'. With none the footer is an
    // empty line, so the last line is still the footer.
    const size_t shown = std::min<size_t>(candidates.size(), kKeyCount);
    tip.lines.push_back(shown == 0 ? std::string()
                                   : "◆按 1--" + std::string(1, kKeyChars[shown - 1]) + " 安排对应课程◆");
}

std::string FilledCellLine(const ClassCell& cell, sked::SwapMark mark)
{
    if (mark == sked::SwapMark::Good)
        return "可与★课程进行交换";
    if (mark == sked::SwapMark::Possible)
        return "可与★课程进行交换,但不建议";
    return CCellTip::LessonLine(cell);
}

std::string RefusalNotice(const PlacementCandidate& candidate)
{
    if (IsAllowed(candidate.verdict))
        return {};
    return candidate.course->subject + " 不能排在这里: " + RefusalName(candidate);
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
