/*
 * Decides which timetables go on which sheet and gives each sheet a name. ValidName replaces the
 * characters a sheet name may not hold and cuts the name to 31 UTF-8 characters; UniqueName adds
 * "(n)" until the name differs, ignoring ASCII case, from every name in `taken`. PlanSheets puts
 * everything on one sheet when the total fits, otherwise gives each group its own sheets, numbered
 * when a group needs more than one. Each name chosen is added to `taken`, so later calls avoid it.
 */
#include "SheetPlan.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t kMaxNameCharacters = 31;

// The characters a sheet name may not hold become "_"; the name is cut at
// a character's boundary to leave room for `reserve` characters after it.
std::string ValidName(const std::string& name, std::size_t reserve)
{
    std::string valid;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The check comes before the character is added: with `reserve` 3 the name stops at 28
        // characters.
        if (characters + reserve >= kMaxNameCharacters)
            break;
        // The min keeps a character cut short at the end of the string from reading past it.
        const std::string_view character(name.data() + i, std::min(length, name.size() - i));
        valid += character.find_first_of("[]:*?/\\'") == std::string_view::npos ? std::string(character) : "_";
        ++characters;
        i += length;
    }
    return valid.empty() ? "_" : valid;
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool Taken(const std::vector<std::string>& taken, const std::string& name)
{
    return std::any_of(taken.begin(), taken.end(),
                       [&](const std::string& other) { return Lowered(other) == Lowered(name); });
}

// `base`, or `base` and a number when another sheet has that name (sheet
// names compare without regard to case).
std::string UniqueName(const std::string& base, std::vector<std::string>& taken)
{
    std::string name = ValidName(base, 0);
    // The reserve is the number's digits plus two for the parentheses: when "教师课表" is taken, the
    // next try is "教师课表(2)".
    for (int n = 2; Taken(taken, name); ++n)
        name = ValidName(base, std::to_string(n).size() + 2) + "(" + std::to_string(n) + ")";
    taken.push_back(name);
    return name;
}

}  // namespace

std::vector<SheetSlice> PlanSheets(const std::string& kind, const std::vector<TimetableGroup>& groups,
                                   std::size_t perSheet, std::vector<std::string>& taken)
{
    std::size_t total = 0;
    for (const TimetableGroup& group : groups)
        total += group.count;
    std::vector<SheetSlice> slices;
    // Every group gets a slice with the same sheet name, even a group of zero timetables.
    if (total <= perSheet) {
        const std::string name = UniqueName(kind, taken);
        for (std::size_t g = 0; g < groups.size(); ++g)
            slices.push_back({name, g, 0, groups[g].count});
        return slices;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::size_t count = groups[g].count;
        // Rounded up: 45 timetables at 20 a sheet take 3 sheets, starting at 0, 20 and 40 and
        // holding 20, 20 and 5. A group of zero gets no sheet.
        const std::size_t parts = (count + perSheet - 1) / perSheet;
        for (std::size_t part = 0; part < parts; ++part) {
            const std::string number = parts > 1 ? std::to_string(part + 1) : "";
            // The name is cut to leave room for the number and then still goes through UniqueName,
            // which may add "(n)" after it.
            const std::string name = UniqueName(ValidName(groups[g].name + kind, number.size()) + number, taken);
            slices.push_back({name, g, part * perSheet, std::min(perSheet, count - part * perSheet)});
        }
    }
    return slices;
}
