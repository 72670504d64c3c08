/*
 * Lays out and renders the teacher window. LayOut places the teacher's table and, from the one
 * size all class tables share, places the compact class table and the mini table under it. Build
 * paints the marble ground and the tables into an image the size of the window, running LayOut
 * again first so the stored layout matches the image; Place only refreshes the layout. MinimumSize
 * repeats LayOut's arithmetic for the smallest window.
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
#include "TeacherTableLayout.h"
#include "ViewState.h"

namespace {

QSize MiniTableSize(const CSchool& school)
{
    // The table is built at (0, 0) because only its size is used.
    const CTeacherTableLayout mini = CTeacherTableLayout::Mini(school, 0, 0);
    return {mini.width, mini.height};
}

// Any class table of the school: they all share one size.
const CClassTable* SomeClassTable(const CSchool& school)
{
    // Only the first class of each grade is tried; when no grade has one, the callers take the
    // class width and height as 0.
    for (int g = 0; g < school.gradeCount; ++g)
        if (const CClassTable* table = school.ClassTable(g, 0))
            return table;
    return nullptr;
}

}  // namespace

TeacherWindowLayout CTeacherWindowPicture::LayOut(const CTeacherTable& teacher, const QSize& window) const
{
    const int width = CTeacherTableLayout(teacher, 0, 0).width;
    // The table is centred in the window and shifted 60 right, but never placed left of the tree.
    // A 560-pixel table in an 800-wide window gives (800 - 560) / 2 + 60 = 180, so 185 is used.
    const int left = std::max(kLeftmostTable, (window.width() - width) / 2 + 60);
    TeacherWindowLayout result;
    result.table = CTeacherTableLayout(teacher, left, 30);
    result.teacherTable = ToQRect(result.table.Rect());
    const QRect& r = result.teacherTable;
    const CClassTable* table = SomeClassTable(school);
    const int classWidth = table ? CClassTableLayout(*table, 0, 0).width : 0;
    const int compactHeight = table ? CClassTableLayout(*table, 0, 0).height * 2 / 3 : 0;
    // The compact table starts a quarter of a class table's width left of the teacher's table,
    // unless that would put it left of x 1.
    int x = r.left() - classWidth / 4;
    if (x < 1)
        x = r.left();
    int y = r.bottom() + 1 + 10;
    // Over the teacher's table when the window is too low for it below,
    // but never above the window's top.
    if (window.height() < y + compactHeight && r.top() - compactHeight - 10 >= 0)
        y = r.top() - compactHeight - 10;
    result.compactTable = QPoint(x, y);
    // The mini table stays below the teacher's table even when the compact table moves above it.
    // It sits four fifths of a class width plus 20 to the right of the compact table's left edge.
    result.miniTable = QPoint(x + classWidth * 4 / 5 + 20, r.bottom() + 1 + 10);
    return result;
}

const CClassTable* CTeacherWindowPicture::ChosenClass(const CTeacherTable& teacher, const CClassTable* current) const
{
    const ClassCell* chosen = view.selectedCell;
    // A lesson of another teacher, chosen in the class window, is no choice here.
    if (!chosen || !current || chosen->table != current || chosen->filedWith != &teacher)
        return nullptr;
    return chosen->table;
}

void CTeacherWindowPicture::Place(const CTeacherTable* teacher, const QSize& window)
{
    if (teacher)
        layout = LayOut(*teacher, window);
}

void CTeacherWindowPicture::Build(const CTeacherTable* teacher, const CClassTable* current, const QSize& window)
{
    // expandedTo keeps the image at least 1 by 1, so even an empty window gives a non-null image
    // and IsBuilt reports true.
    image = QImage(window.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.drawTiledPixmap(image.rect(), pictures::MarbleTexture());
    if (!teacher)
        return;
    layout = LayOut(*teacher, window);
    const CDrawKit kit(&painter);
    // Swap marks follow current as given, while only the compact table waits for ChosenClass to
    // accept the lesson.
    DrawTeacherTable(kit, *teacher, layout.table, current, view.swapMarks);
    if (const CClassTable* chosen = ChosenClass(*teacher, current))
        DrawClassTableCompact(kit, *chosen, layout.compactTable);
}

QSize CTeacherWindowPicture::MinimumSize() const
{
    const CTeacherTableLayout personal(school, 0, 0);
    const QSize teacher(personal.width, personal.height);
    const CClassTable* table = SomeClassTable(school);
    const int classWidth = table ? CClassTableLayout(*table, 0, 0).width : 0;
    const int compactHeight = table ? CClassTableLayout(*table, 0, 0).height * 2 / 3 : 0;
    const QSize mini = MiniTableSize(school);
    const int compactLeft = kLeftmostTable - classWidth / 4;
    // The width is whichever reaches further right: the teacher's table at its leftmost place, or
    // the mini table after the compact one. The height stacks the 30-pixel top, the teacher's
    // table, a 10-pixel gap and the taller of the two tables below; 20 pixels are added on the
    // right and at the bottom.
    const int right = std::max(kLeftmostTable + teacher.width(), compactLeft + classWidth * 4 / 5 + 20 + mini.width());
    const int below = std::max(compactHeight, mini.height());
    return {right + 20, 30 + teacher.height() + 10 + below + 20};
}
