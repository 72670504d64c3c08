/*
 * Keeps one period-by-day count grid per teacher name. The first Add of a name gives it the next
 * dense index into counts, so ids and counts stay in step until Clear empties both. Every update
 * ignores positions outside the grid, and every query reads them as 0.
 */
#include "TeacherOccupancy.h"

namespace {
bool InGrid(int period, int day)
{
    return period >= 0 && period < CTeacherOccupancy::kRows && day >= 0 && day < CTeacherOccupancy::kDays;
}
}  // namespace

void CTeacherOccupancy::Add(const std::string& teacher, int period, int day)
{
    if (!InGrid(period, day))
        return;
    // The new index is the vector size before push_back, so the third distinct name gets index 2
    // and owns counts[2].
    auto [it, inserted] = ids.try_emplace(teacher, static_cast<int>(counts.size()));
    if (inserted)
        counts.push_back(Slots{});
    ++counts[static_cast<size_t>(it->second)][static_cast<size_t>(period * kDays + day)];
}

void CTeacherOccupancy::Remove(const std::string& teacher, int period, int day)
{
    if (!InGrid(period, day))
        return;
    const auto it = ids.find(teacher);
    if (it == ids.end())
        return;
    auto& slot = counts[static_cast<size_t>(it->second)][static_cast<size_t>(period * kDays + day)];
    // The count never goes below zero, so removing a cell that was never added changes nothing. A
    // name keeps its index even when all of its counts are zero.
    if (slot > 0)
        --slot;
}

void CTeacherOccupancy::Move(const std::string& from, const std::string& to, int period, int day)
{
    Remove(from, period, day);
    Add(to, period, day);
}

void CTeacherOccupancy::Clear()
{
    ids.clear();
    counts.clear();
}

const CTeacherOccupancy::Slots* CTeacherOccupancy::Find(const std::string& teacher) const
{
    const auto it = ids.find(teacher);
    return it == ids.end() ? nullptr : &counts[static_cast<size_t>(it->second)];
}

int CTeacherOccupancy::Count(const std::string& teacher, int period, int day) const
{
    if (!InGrid(period, day))
        return 0;
    const Slots* slots = Find(teacher);
    return slots ? (*slots)[static_cast<size_t>(period * kDays + day)] : 0;
}

int CTeacherOccupancy::RowCount(const std::string& teacher, int period, int dayCount) const
{
    if (period < 0 || period >= kRows)
        return 0;
    const Slots* slots = Find(teacher);
    if (!slots)
        return 0;
    int total = 0;
    // Days past kDays are dropped, so a dayCount of 9 sums only days 0 to 6.
    for (int day = 0; day < dayCount && day < kDays; ++day)
        total += (*slots)[static_cast<size_t>(period * kDays + day)];
    return total;
}
