#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "TeacherTableLayout.h"

class CSchool;
class CTeacherTable;
class CClassTable;

// Where the teacher window puts its tables in a window of a given size:
// the teacher's table centred right of the tree, the class of the chosen
// lesson small under it (or over it when the window is too low), and the
// other teacher's mini table right of that.
struct TeacherWindowLayout {
    CTeacherTableLayout table;  // the teacher's table: what the hit tests use
    QRect teacherTable;
    QPoint compactTable;  // top left of the compact class table
    QPoint miniTable;     // top left of the other teacher's mini table
};

// The teacher window's drawing: the marble texture, the teacher's
// personal table and, while a lesson of it is chosen, its class's
// timetable drawn small. Made at once, completely, and kept until
// something it shows changes; the mini table of the other teacher is drawn
// over it at each paint, so hovering never redraws it.
struct ViewState;

class CTeacherWindowPicture {
public:
    // Right of the tree, which takes x 15 to 175.
    static constexpr int kLeftmostTable = 185;

    CTeacherWindowPicture(const CSchool& school, const ViewState& view) : school(school), view(view) {}

    // Places the teacher's table for a window of this size and works out
    // where the rest goes.
    [[nodiscard]] TeacherWindowLayout LayOut(const CTeacherTable& teacher, const QSize& window) const;
    // Places the teacher's table (none: keeps the last place) without drawing.
    void Place(const CTeacherTable* teacher, const QSize& window);
    // Draws everything for the teacher (none: the texture only); current is
    // the class the window has taken the chosen lesson's.
    void Build(const CTeacherTable* teacher, const CClassTable* current, const QSize& window);
    void Release() { image = QImage(); }
    [[nodiscard]] bool IsBuilt() const { return !image.isNull(); }
    [[nodiscard]] const QImage& Image() const { return image; }
    [[nodiscard]] const TeacherWindowLayout& Layout() const { return layout; }
    // The class whose chosen lesson belongs to the teacher, drawn small;
    // none when no lesson of the teacher is chosen or it is not the
    // window's current class.
    [[nodiscard]] const CClassTable* ChosenClass(const CTeacherTable& teacher, const CClassTable* current) const;
    // The least window that shows the teacher's table right of the tree
    // with the class table and the mini table under it.
    [[nodiscard]] QSize MinimumSize() const;

private:
    const CSchool& school;
    const ViewState& view;
    QImage image;
    TeacherWindowLayout layout;
};
