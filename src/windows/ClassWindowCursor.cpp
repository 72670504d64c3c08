/*
 * Keeps a keyboard cell cursor as a class index, row and day within one grade's class tables. The
 * window turns a key into a call to Move, jumps with MoveTo, and reads the pointed cell back with
 * Cell. Every stored or read place goes through Fitted, so the position stays valid when the grade
 * or its tables change. The first move only shows the cursor without stepping it.
 */
#include "ClassWindowCursor.h"

#include <algorithm>

#include <Qt>

#include "SkedDoc.h"

bool CClassWindowCursor::IsMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Clamps each coordinate to the grade's classes and that table's periods and days, capped at
// kMaxRows and kMaxDays. A missing table counts as one row and one day. For example, {5, 9, 7} in
// a grade of 3 classes whose table has 8 periods and 5 days becomes {2, 7, 4}.
CClassWindowCursor::Place CClassWindowCursor::Fitted(Place place, const CSkedDoc& doc, int grade)
{
    const CSchool& school = doc.School();
    const int classes = school.ClassCount(grade);
    place.classIndex = std::clamp(place.classIndex, 0, std::max(classes - 1, 0));
    const CClassTable* table = school.ClassTable(grade, place.classIndex);
    const int rows = table ? std::min(table->PeriodCount(), CClassTable::kMaxRows) : 1;
    const int days = table ? std::min(table->days, CClassTable::kMaxDays) : 1;
    place.row = std::clamp(place.row, 0, std::max(rows - 1, 0));
    place.day = std::clamp(place.day, 0, std::max(days - 1, 0));
    return place;
}

bool CClassWindowCursor::Move(int key, const CSkedDoc& doc, int grade, const ClassCell* start)
{
    const CSchool& school = doc.School();
    const int classes = school.ClassCount(grade);
    if (classes <= 0)
        return false;
    // No position yet: the key only places the cursor, on the start cell when it belongs to this
    // grade, else at class 0, row 0, day 0.
    if (!at) {
        if (start && start->table && start->table->gradeIndex == grade)
            MoveTo(*start, doc, grade);
        else
            at = Fitted({}, doc, grade);
        return true;
    }
    // The stored place is refitted first, since the grade or its tables may have changed since it
    // was stored.
    Place place = Fitted(*at, doc, grade);
    const int lastDay = school.ClassTable(grade, place.classIndex)->days - 1;
    switch (key) {
    case Qt::Key_Left:
        if (place.day > 0)
            --place.day;
        else if (place.classIndex > 0)
            place = {place.classIndex - 1, place.row, CClassTable::kMaxDays};  // fitted to its last day
        break;
    case Qt::Key_Right:
        if (place.day < lastDay)
            ++place.day;
        else if (place.classIndex + 1 < classes)
            place = {place.classIndex + 1, place.row, 0};
        break;
    // These steps rely on Fitted at the end, so Up on row 0 gives -1, clamped back to 0. The
    // cursor stops at an edge instead of wrapping.
    case Qt::Key_Up: --place.row; break;
    case Qt::Key_Down: ++place.row; break;
    case Qt::Key_Home: place.day = 0; break;
    case Qt::Key_End: place.day = lastDay; break;
    case Qt::Key_PageUp: --place.classIndex; break;
    case Qt::Key_PageDown: ++place.classIndex; break;
    default: break;
    }
    at = Fitted(place, doc, grade);
    return true;
}

void CClassWindowCursor::MoveTo(const ClassCell& cell, const CSkedDoc& doc, int grade)
{
    const CSchool& school = doc.School();
    // A cell whose table is not in this grade leaves the cursor where it was.
    for (int c = 0; c < school.ClassCount(grade); ++c)
        if (school.ClassTable(grade, c) == cell.table) {
            at = Fitted({c, cell.period, cell.day}, doc, grade);
            return;
        }
}

const ClassCell* CClassWindowCursor::Cell(const CSkedDoc& doc, int grade) const
{
    const CSchool& school = doc.School();
    if (!at || school.ClassCount(grade) <= 0)
        return nullptr;
    // The place is refitted on every read, so a shrunk table or a changed grade still yields a
    // cell in range.
    const Place place = Fitted(*at, doc, grade);
    const CClassTable* table = school.ClassTable(grade, place.classIndex);
    return table ? &table->Cell(place.row, place.day) : nullptr;
}
