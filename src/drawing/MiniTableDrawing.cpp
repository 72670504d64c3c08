/*
 * Draws a teacher's small workload table inside the frame shared by the workload tables. Draw
 * builds the grid from the layout's rectangle, draws the frame with a title carrying the lesson
 * count and the period labels, then writes each cell's text at a height fitted to its width. Both
 * entry points go through Draw; only the highlighted one passes a view, which turns on the red
 * target cell and the star.
 */
#include "MiniTableDrawing.h"

#include "ClassCell.h"
#include "DrawKit.h"
#include "School.h"
#include "TableColours.h"
#include "TeacherMiniTable.h"
#include "TeacherTableLayout.h"
#include "ViewState.h"
#include "WorkloadTableFrame.h"

namespace {

using table_colours::kLabel;
using table_colours::kRedText;
const QColor kTitleBand(0, 117, 197);
const QColor kBody(223, 187, 0);
constexpr int kVeilAlpha = 170;

// The small table's texts are all three quarters of its row height.
WorkloadLook MiniLook(const QColor& band, const QColor& body, const QColor& text, int rh)
{
    // With a row height of 40 this gives 5, 35, 30 and 30 for the last four fields.
    return {band, body, text, 2, rh / 8, rh * 7 / 8, rh * 3 / 4, rh * 3 / 4};
}

bool IsAt(const ClassCell* cell, int row, int day)
{
    return cell && cell->period == row && cell->day == day;
}

// `view` is given only for the highlighted variant.
void Draw(const CDrawKit& kit, const CTeacherMiniTable& t, const CTeacherTableLayout& at, const QColor& band, const QColor& body, const QColor& text,
          const ViewState* view)
{
    // With no painter or no school, nothing is drawn.
    if (!kit.Painter() || !t.document)
        return;
    const CSchool& s = *t.document;
    const WorkloadGrid g = WorkloadGridOf(s, at.Rect(), at.columnWidth, at.rowHeight);
    const std::string title = t.name + " 教师任课情况表 [共" + std::to_string(t.LessonCount()) + "节课]";
    DrawWorkloadFrame(kit, g, MiniLook(band, body, text, g.rh), title, s.periodLabels);
    const int height = g.rh * 3 / 4;
    ForEachWorkloadCell(g, [&](int row, int day, const CellRect& r) {
        const bool target = view && IsAt(view->targetCell, row, day);
        // The texts are one flat array, row by row, each row sked::kMaxDays long, so a cell's
        // index is row × kMaxDays + day.
        const std::string& cellText = t.texts[static_cast<size_t>(row * sked::kMaxDays + day)];
        // The text starts at three quarters of the row height and FittedCellTextHeight gives the
        // height it is drawn at for the cell's width.
        kit.Text(r, cellText, target ? kRedText : text, CDrawKit::kCentred,
                 FittedCellTextHeight(kit, cellText, r.Width(), height));
        // The star is drawn over the cell's text, and only in the TeacherPersonal mode.
        if (view && view->mode == sked::ViewMode::TeacherPersonal && IsAt(view->selectedCell, row, day))
            kit.Text(r, "★", kRedText, CDrawKit::kCentred, height);
    });
}

}  // namespace

void DrawTeacherMiniTable(const CDrawKit& kit, const CTeacherMiniTable& table, const CTeacherTableLayout& layout)
{
    Draw(kit, table, layout, kTitleBand, kBody, kLabel, nullptr);
}

void DrawTeacherMiniTableHighlighted(const CDrawKit& kit, const CTeacherMiniTable& table,
                                     const CTeacherTableLayout& layout, const QColor& colour, const ViewState& view)
{
    // White on the bare marble would hardly read: the band's colour, two
    // thirds opaque, lies under the texts.
    QColor veil = colour;
    veil.setAlpha(kVeilAlpha);
    Draw(kit, table, layout, colour, veil, Qt::white, &view);
}
