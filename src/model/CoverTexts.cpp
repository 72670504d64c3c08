/*
 * Formats cover times, slots and outcomes as display text. Each larger text is built from the
 * smaller ones: RowLabel feeds PeriodText, PeriodText feeds TimeText, and TimeText feeds SlotText
 * and ChangeText. A class or row the school lacks still gets a text rather than failing.
 */
#include "CoverTexts.h"

#include "School.h"
#include "TermCalendar.h"

namespace sked::cover_texts {

std::string RowLabel(const CSchool& school, int row)
{
    // Falls back to the 1-based row number when the school has no label for the row; for example,
    // row 2 gives "3".
    if (row >= 0 && row < static_cast<int>(school.periodLabels.size()))
        return school.periodLabels[static_cast<size_t>(row)];
    return std::to_string(row + 1);
}

std::string PeriodText(const CSchool& school, int row)
{
    // Regular rows are numbered ("第3节"); self-study rows keep their names ("早", "晚2").
    const std::string label = RowLabel(school, row);
    // Only labels made up entirely of digits are wrapped, and an empty label is left as it is.
    // Example: "3" becomes "第3节", while "晚2" stays unchanged.
    const bool numbered = !label.empty() && label.find_first_not_of("0123456789") == std::string::npos;
    return numbered ? "第" + label + "节" : label;
}

std::string TimeText(const CSchool& school, const CTermCalendar& calendar, const TermSlot& at)
{
    return calendar.DayName(at.day) + " " + PeriodText(school, at.row);
}

std::string SlotText(const CSchool& school, const CTermCalendar& calendar, const ClassSlot& slot)
{
    const CClassTable* table = school.ClassTable(slot.grade, slot.classIndex);
    // A class the school cannot find shows as "?".
    return TimeText(school, calendar, slot.at) + " " + (table ? table->ClassName() : std::string("?"));
}

std::string OutcomeText(const CSchool& school, const CTermCalendar& calendar, const CoverChange& change)
{
    switch (change.kind) {
    case CoverKind::Substitute:
        return change.by + "代课";
    case CoverKind::Exchange:
        return "与 " + TimeText(school, calendar, change.swapWith) + " " + change.swapSubject + "(" + change.by +
               ") 对调";
    case CoverKind::SelfStudy:
        return change.by.empty() ? std::string("自习") : "自习, " + change.by + "看班";
    }
    return "";
}

std::string ChangeText(const CSchool& school, const CTermCalendar& calendar, const CoverChange& change)
{
    std::string text = SlotText(school, calendar, change.lesson) + " " + change.subject + " " + change.absent + ": " +
                       OutcomeText(school, calendar, change);
    // The note goes in parentheses, and only when there is one.
    if (!change.note.empty())
        text += " (" + change.note + ")";
    return text;
}

const char* RankWord(SubstituteRank rank)
{
    switch (rank) {
    case SubstituteRank::SameSubject:
        return "同科";
    case SubstituteRank::SameClass:
        return "本班";
    case SubstituteRank::Other:
        return "";
    }
    return "";
}

}  // namespace sked::cover_texts
