#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ClassCell.h"
#include "SchoolLimits.h"

class CClassTable;

namespace sked {

// The swap advice for one cell: the chosen lesson itself, a good or a
// possible partner for exchanging it, or no partner.
enum class SwapMark : std::uint8_t {
    None,
    Chosen,
    Good,
    Possible,
};

// The mark as the tables show it: "★", "√", "≈" or "".
[[nodiscard]] constexpr std::string_view SwapMarkText(SwapMark mark)
{
    switch (mark) {
    case SwapMark::None:
        return "";
    case SwapMark::Chosen:
        return "★";
    case SwapMark::Good:
        return "√";
    case SwapMark::Possible:
        return "≈";
    }
    return "";
}

// A partner worth offering: "√" or "≈".
[[nodiscard]] constexpr bool IsPartner(SwapMark mark)
{
    return mark == SwapMark::Good || mark == SwapMark::Possible;
}

// The swap advice for a lesson chosen in one class table: a mark for each
// cell of that table. A value: computing it changes nothing in the school,
// and the view keeps it as long as it shows the advice.
struct SwapMarks {
    const CClassTable* table = nullptr;  // the chosen lesson's table
    int row = -1;                        // the chosen cell
    int day = -1;
    std::array<std::array<SwapMark, kMaxDays>, kMaxPeriodRows> marks{};

    // The mark of any cell of the school; None outside this table.
    [[nodiscard]] SwapMark At(const ClassCell& cell) const
    {
        if (cell.table != table || !table || cell.period < 0 || cell.period >= kMaxPeriodRows || cell.day < 0 ||
            cell.day >= kMaxDays)
            return SwapMark::None;
        return marks[static_cast<size_t>(cell.period)][static_cast<size_t>(cell.day)];
    }
    [[nodiscard]] std::string_view TextAt(const ClassCell& cell) const { return SwapMarkText(At(cell)); }
};

}  // namespace sked
