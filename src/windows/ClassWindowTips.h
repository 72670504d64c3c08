#pragma once

#include <string>
#include <vector>

#include "PlacementCheck.h"
#include "SwapMarks.h"

class CCellTip;
class ClassCell;

// The texts of the class timetable window's hover tip and the rules that
// read a candidate back from them.
namespace class_window {

// Keys standing for candidates 0 … 19, as the tip shows them.
inline constexpr const char* kKeyChars = "1234567890qwertyuiop";
inline constexpr int kKeyCount = 20;

// The candidate list of an empty cell: a header, one line per candidate
// with its key, and a footer naming the last key.
void FillCandidateTip(CCellTip& tip, const PlacementCandidates& candidates, const std::string& lastChosen);
// The one line of a filled cell: the swap advice of its mark, or its class,
// lesson and teacher.
[[nodiscard]] std::string FilledCellLine(const ClassCell& cell, sked::SwapMark mark);

// Does the text hold the needle at a position after its first character?
[[nodiscard]] bool ContainsAfterFirst(const std::string& text, const std::string& needle);
// What the status bar says when a refused candidate is chosen, e.g.
// "数学 不能排在这里: 重课"; empty for a candidate that is not refused.
[[nodiscard]] std::string RefusalNotice(const PlacementCandidate& candidate);
// Index of the candidate line (1 …) whose text holds the subject after its
// first character; 0 when there is none or the subject is empty.
[[nodiscard]] int LineOfSubject(const std::vector<std::string>& lines, const std::string& subject);

}  // namespace class_window
