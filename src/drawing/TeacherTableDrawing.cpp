#include "TeacherTableDrawing.h"

#include <QPainter>

#include "ClassCell.h"
#include "ClassTable.h"
#include "DrawKit.h"
#include "Pictures.h"
#include "School.h"
#include "TableColours.h"
#include "TeacherTable.h"
#include "TeacherTableLayout.h"
#include "WorkloadTableFrame.h"

namespace {

using table_colours::kLabel;
using table_colours::kRedText;
const QColor kTitleBand(0, 117, 197);
const QColor kBody(223, 187, 0);
const QColor kChosenShade(170, 170, 170);

WorkloadLook PersonalLook(int rh)
{
    return {kTitleBand, kBody, kLabel, 3, rh / 4, rh * 3 / 4, rh * 2 / 3, rh * 3 / 5};
}

// The key's icon corner lies 13 pixels left of the cell's right line, so
// the key shrinks to the room between that corner and the cell's lines.
void DrawKey(const CDrawKit& kit, const CellRect& r)
{
    const QPoint corner(r.right - 13, (r.top + r.bottom - 16) / 2);
    const QRect inside(r.left + 1, r.top + 1, r.Width() - 1, r.Height() - 1);
    pictures::DrawKey(*kit.Painter(), corner, inside);
}

// The swap mark of the chosen class at this time: ★ on a grey ground at the
// right, a partner's √ or ≈ in the middle.
void DrawMarkGround(const CDrawKit& kit, const CellRect& r, const std::string& mark)
{
    if (mark == "★")
        kit.Fill({r.left + 2, r.top + 2, r.right - 1, r.bottom - 1}, kChosenShade);
}

// A mark over a lesson of the teacher goes to the right, beside the text,
// as the ★ always does; over a free period it stands in the middle.
void DrawMark(const CDrawKit& kit, const CellRect& r, const std::string& mark, int height, bool besideText)
{
    const unsigned flags = mark == "★" || besideText
                               ? CDrawKit::AlignRight | CDrawKit::AlignVCenter | CDrawKit::SingleLine
                               : CDrawKit::kCentred;
    kit.Text(r, mark, kRedText, flags, height);
}

// The key and a mark at the right take this much of a cell's width; the
// text keeps out of it.
constexpr int kRightSignWidth = 14;

}  // namespace

void DrawTeacherTable(const CDrawKit& kit, const CTeacherTable& teacher, const CTeacherTableLayout& layout,
                      const CClassTable* chosen, const sked::SwapMarks& marks)
{
    if (!kit.Painter() || !teacher.document)
        return;
    const CSchool& s = *teacher.document;
    const WorkloadGrid g = WorkloadGridOf(s, layout.Rect(), layout.columnWidth, layout.rowHeight);
    const std::string title = std::to_string(teacher.number) + ". " + teacher.name + " 教师任课情况表 [共" +
                              std::to_string(teacher.LessonCount()) + "节课]";
    DrawWorkloadFrame(kit, g, PersonalLook(g.rh), title, s.periodLabels);
    const int height = g.rh * 3 / 5;
    ForEachWorkloadCell(g, [&](int row, int day, const CellRect& r) {
        const std::string mark = chosen ? std::string(marks.TextAt(chosen->Cell(row, day))) : std::string();
        // The grey ground of the chosen lesson lies under its text.
        DrawMarkGround(kit, r, mark);
        const std::string text = teacher.CellText(row, day);
        const ClassCell* lesson = teacher.ClassCellAtSlot(row, day);
        const bool locked = lesson && lesson->Locked();
        CellRect textArea = r;
        if (!text.empty() && (locked || !mark.empty()))
            textArea.right -= kRightSignWidth;
        kit.Text(textArea, text, kLabel, CDrawKit::kCentred, FittedCellTextHeight(kit, text, textArea.Width(), height));
        if (locked)
            DrawKey(kit, r);
        DrawMark(kit, r, mark, height, !text.empty());
    });
}
