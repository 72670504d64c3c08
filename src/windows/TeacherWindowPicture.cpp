/*
 * Paints the teacher window into an off-screen image and works out where its three parts sit: the
 * teacher's table, a compact class table below it, and the mini table beside that. Build fills the
 * image with the marble texture, then lays out and draws the teacher's table. It adds the compact
 * class table only when the chosen lesson is this teacher's. MinimumSize repeats the same sums
 * with the teacher's table at kLeftmostTable, so the window can be sized before any teacher is
 * chosen.
 */
#include "TeacherWindowPicture.h"

#include <algorithm>

#include <QPainter>

#include "ClassTableLayout.h"
#include "CompactClassTableDrawing.h"
#include "DrawKit.h"
#include "Pictures.h"
#include "School.h"
#include "TeacherTableDrawing.h"
#include "ViewState.h"

namespace {

// The mini table's size as SetPosition gives it.
QSize MiniTableSize(const CSchool& school)
{
    // Two thirds of the teacher table's cell size. The width is the day columns plus six tenths of
    // a column, e.g. 5 days at column width 60: cw 40, width 40*56/10 = 224.
    const int cw = school.teacherColumnWidth * 2 / 3;
    const int rh = school.teacherRowHeight * 2 / 3;
    return {cw * (school.daysPerWeek * 10 + 6) / 10, rh * (school.PeriodCount() + 2)};
}

// Any class table of the school: they all share one size.
const CClassTable* SomeClassTable(const CSchool& school)
{
    // Null when no grade has a first class; callers then take the class width and height as 0.
    for (int g = 0; g < school.gradeCount; ++g)
        if (const CClassTable* table = school.ClassTable(g, 0))
            return table;
    return nullptr;
}

}  // namespace

TeacherWindowLayout CTeacherWindowPicture::LayOut(CTeacherTable& teacher, const QSize& window) const
{
    // Setting an origin is what computes the table's width and height, so it is done once before
    // the width is read for centring.
    teacher.SetOrigin(0, 0);  // sizes it
    // Centred, shifted 60 right, and never left of kLeftmostTable, e.g. window 1000, table 600:
    // 400/2+60 = 260.
    const int left = std::max(kLeftmostTable, (window.width() - teacher.width) / 2 + 60);
    teacher.SetOrigin(left, 30);
    TeacherWindowLayout result;
    result.teacherTable = ToQRect(teacher.Rect());
    const QRect& r = result.teacherTable;
    const CClassTable* table = SomeClassTable(school);
    const int classWidth = table ? CClassTableLayout(*table, 0, 0).width : 0;
    const int compactHeight = table ? CClassTableLayout(*table, 0, 0).height * 2 / 3 : 0;
    // The compact table starts a quarter of its width left of the teacher's table, or at the same
    // left edge when that would put x below 1.
    int x = r.left() - classWidth / 4;
    if (x < 1)
        x = r.left();
    int y = r.bottom() + 1 + 10;
    // Over the teacher's table when the window is too low for it below,
    // but never above the window's top.
    if (window.height() < y + compactHeight && r.top() - compactHeight - 10 >= 0)
        y = r.top() - compactHeight - 10;
    result.compactTable = QPoint(x, y);
    // The mini table always stays below the teacher's table, right of the compact table's first
    // four fifths, even when the compact table moved above.
    result.miniTable = QPoint(x + classWidth * 4 / 5 + 20, r.bottom() + 1 + 10);
    return result;
}

CClassTable* CTeacherWindowPicture::ChosenClass(const CTeacherTable& teacher) const
{
    const ClassCell* chosen = view.selectedCell;
    // A lesson of another teacher, chosen in the class window, is no choice here.
    if (!chosen || !teacher.currentClassTable || chosen->table != teacher.currentClassTable ||
        chosen->filedWith != &teacher)
        return nullptr;
    return teacher.currentClassTable;
}

void CTeacherWindowPicture::Build(CTeacherTable* teacher, const QSize& window)
{
    // Expanded to at least 1 x 1 so an empty window still gives a valid image. With no teacher
    // only the background is drawn and the previous layout is kept.
    image = QImage(window.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.drawTiledPixmap(image.rect(), pictures::MarbleTexture());
    if (!teacher)
        return;
    layout = LayOut(*teacher, window);
    const CDrawKit kit(&painter);
    DrawTeacherTable(kit, *teacher);
    if (const CClassTable* chosen = ChosenClass(*teacher))
        DrawClassTableCompact(kit, *chosen, layout.compactTable);
}

QSize CTeacherWindowPicture::MinimumSize() const
{
    const int cw = school.teacherColumnWidth;
    const int rh = school.teacherRowHeight;
    const QSize teacher(cw * (school.daysPerWeek * 10 + 6) / 10, (school.PeriodCount() + 2) * rh);
    const CClassTable* table = SomeClassTable(school);
    const int classWidth = table ? CClassTableLayout(*table, 0, 0).width : 0;
    const int compactHeight = table ? CClassTableLayout(*table, 0, 0).height * 2 / 3 : 0;
    const QSize mini = MiniTableSize(school);
    const int compactLeft = kLeftmostTable - classWidth / 4;
    // The right edge is whichever reaches further: the teacher's table at its leftmost, or the
    // mini table after the compact one. The height adds the 30 top offset, the 10 gap and the
    // taller lower part, with 20 of margin on both.
    const int right = std::max(kLeftmostTable + teacher.width(), compactLeft + classWidth * 4 / 5 + 20 + mini.width());
    const int below = std::max(compactHeight, mini.height());
    return {right + 20, 30 + teacher.height() + 10 + below + 20};
}
