#pragma once

#include <optional>

class CSkedDoc;
class ClassCell;

// The keyboard's cell in the class window: a class of the shown grade, a
// period row and a day. It is kept by place, not by cell, so that a grade
// shown again or a school read again never leaves it pointing at a cell
// that went away; the place is fitted to the grade whenever it is used.
class CClassWindowCursor {
public:
    struct Place {
        int classIndex = 0;
        int row = 0;
        int day = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };

    // Does the key move the cursor (arrows, Home, End, Page Up, Page Down)?
    [[nodiscard]] static bool IsMoveKey(int key);
    // Moves by the key over the grade's tables: left and right go day by
    // day and on into the neighbouring class, up and down row by row, Home
    // and End to the first and last day, Page Up and Page Down to the
    // previous and next class. A cursor not yet shown appears at the start
    // cell instead of moving. False when the grade has no class.
    bool Move(int key, const CSkedDoc& doc, int grade, const ClassCell* start);
    // Puts the cursor on the cell (of the grade shown).
    void MoveTo(const ClassCell& cell, const CSkedDoc& doc, int grade);
    void MoveTo(Place place) { at = place; }
    void Hide() { at.reset(); }

    [[nodiscard]] bool IsShown() const { return at.has_value(); }
    [[nodiscard]] std::optional<Place> Where() const { return at; }
    // The cell under the cursor in the grade, none while it is hidden or
    // the grade has no class.
    [[nodiscard]] const ClassCell* Cell(const CSkedDoc& doc, int grade) const;

private:
    [[nodiscard]] static Place Fitted(Place place, const CSkedDoc& doc, int grade);

    std::optional<Place> at;
};
