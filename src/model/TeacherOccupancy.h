#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// How many class cells hold each teacher name at each period row and day,
// over the whole school. Every change of a cell's teacher moves one count,
// so the teacher queries of the placement check answer without scanning
// every class. The empty name is counted too: the queries compare names
// exactly, and an empty cell has an empty teacher.
class CTeacherOccupancy {
public:
    static constexpr int kRows = 10;
    static constexpr int kDays = 7;

    void Add(const std::string& teacher, int period, int day);
    void Remove(const std::string& teacher, int period, int day);
    void Move(const std::string& from, const std::string& to, int period, int day);
    void Clear();

    // Cells with this teacher at (period, day).
    [[nodiscard]] int Count(const std::string& teacher, int period, int day) const;
    // Cells with this teacher in the period row over days 0 … dayCount-1.
    [[nodiscard]] int RowCount(const std::string& teacher, int period, int dayCount) const;

private:
    using Slots = std::array<std::uint16_t, kRows * kDays>;
    [[nodiscard]] const Slots* Find(const std::string& teacher) const;

    std::unordered_map<std::string, int> ids;
    std::vector<Slots> counts;
};
