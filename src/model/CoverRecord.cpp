/*
 * Matches changes and absences to slots, adds and removes record entries, and answers lookups.
 * SetChange keeps the rule of at most one change per class slot: it removes every change that
 * Clashes with the new one before appending it. Displaced reports that same set without changing
 * anything. Lookups scan the vectors in insertion order, so ChangeAt returns the earliest stored
 * change that takes the slot.
 */
#include "CoverRecord.h"

#include <algorithm>

// An exchange takes two slots of its class, its own lesson and swapWith; the other kinds take only
// the lesson.
bool CoverChange::Takes(const ClassSlot& slot) const
{
    if (slot.grade != lesson.grade || slot.classIndex != lesson.classIndex)
        return false;
    return slot.at == lesson.at || (kind == CoverKind::Exchange && slot.at == swapWith);
}

bool Absence::Covers(const TermSlot& slot) const
{
    // Both from and to are included in the absence.
    if (slot.day < from || to < slot.day)
        return false;
    return rows.empty() || std::find(rows.begin(), rows.end(), slot.row) != rows.end();
}

bool CCoverRecord::RemoveAbsence(const Absence& absence)
{
    const auto found = std::find(absences.begin(), absences.end(), absence);
    if (found == absences.end())
        return false;
    absences.erase(found);
    return true;
}

namespace {

// The changes clash when the old one takes any slot the new one would take. The new change's swap
// slot is checked as a slot of the same class, and the old change's swap slot is covered by Takes.
bool Clashes(const CoverChange& old, const CoverChange& change)
{
    return old.Takes(change.lesson) || (change.kind == CoverKind::Exchange &&
                                        old.Takes({change.swapWith, change.lesson.grade, change.lesson.classIndex}));
}

}  // namespace

std::vector<CoverChange> CCoverRecord::Displaced(const CoverChange& change) const
{
    std::vector<CoverChange> displaced;
    for (const CoverChange& old : changes)
        if (Clashes(old, change))
            displaced.push_back(old);
    return displaced;
}

std::vector<CoverChange> CCoverRecord::SetChange(CoverChange change)
{
    std::vector<CoverChange> replaced = Displaced(change);
    // Uses the same predicate as Displaced, so the changes handed back are exactly the ones
    // erased.
    std::erase_if(changes, [&](const CoverChange& old) { return Clashes(old, change); });
    changes.push_back(std::move(change));
    return replaced;
}

bool CCoverRecord::RemoveChange(const CoverChange& change)
{
    // Matches on every field at once, so a copy that differs in any field, even the note, is not
    // found.
    const auto found = std::find(changes.begin(), changes.end(), change);
    if (found == changes.end())
        return false;
    changes.erase(found);
    return true;
}

void CCoverRecord::Clear()
{
    absences.clear();
    changes.clear();
}

const CoverChange* CCoverRecord::ChangeAt(const ClassSlot& slot) const
{
    for (const CoverChange& change : changes)
        if (change.Takes(slot))
            return &change;
    return nullptr;
}

bool CCoverRecord::IsAbsent(const std::string& teacher, const TermSlot& slot) const
{
    return std::any_of(absences.begin(), absences.end(),
                       [&](const Absence& absence) { return absence.teacher == teacher && absence.Covers(slot); });
}

TermDay NextTermDay(TermDay day, int daysPerWeek)
{
    // Example with a five-day week: week 2 day 4 becomes week 3 day 0, and week 2 day 1 becomes
    // week 2 day 2.
    if (day.day + 1 < daysPerWeek)
        return {day.week, day.day + 1};
    return {day.week + 1, 0};
}

const char* CoverKindWord(CoverKind kind)
{
    switch (kind) {
    case CoverKind::Substitute:
        return "代课";
    case CoverKind::Exchange:
        return "调课";
    case CoverKind::SelfStudy:
        return "自习";
    }
    return "";
}
