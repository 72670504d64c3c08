#pragma once

namespace sked {

// A time of the week: the period row (0 is the first row of the day, the
// 早 row where the school has one) and the day (0 is Monday). The queries
// that name a time take this, so no caller can give the two the wrong way
// round.
struct CellPos {
    int row = 0;
    int day = 0;

    bool operator==(const CellPos&) const = default;
};

}  // namespace sked
