#include "PrintedCellText.h"

#include <algorithm>

#include "DrawKit.h"
#include "PrintLayout.h"

namespace {

constexpr unsigned kOneLine = CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::SingleLine;

// The room a text keeps from the cell's lines, which are drawn wide on paper.
int Padding(const CPrintLayout& layout)
{
    return std::max(layout.RowHeight() / 16, 1);
}

bool Fits(const CDrawKit& kit, const std::string& text, int width, int height)
{
    return text.empty() || kit.TextExtent(text, height).width() <= width;
}

// The largest height up to `height` at which the text fits the width; below
// `floor` only when it cannot fit at the floor either.
int FittingHeight(const CDrawKit& kit, const std::string& text, int width, int height, int floor)
{
    int fitted = kit.FittedHeight(text, width, height, floor);
    // The width does not shrink quite in proportion; a step or two more.
    while (fitted > 1 && !Fits(kit, text, width, fitted))
        --fitted;
    return fitted;
}

// The height a text gets as one of two lines of the cell.
int StackedHeight(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell, const std::string& text,
                  int height)
{
    const int start = std::min(height, cell.Height() * 2 / 5);
    return FittingHeight(kit, text, cell.Width() - 2 * Padding(layout), start, layout.SmallestFont());
}

// Two texts stacked, each centred in its half of the cell, so the pair is
// centred in the row; one text alone is centred in the whole cell.
void DrawStacked(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell, const std::string& upper,
                 const std::string& lower, const QColor& colour, int height)
{
    const int pad = Padding(layout);
    const int width = cell.Width() - 2 * pad;
    const int floor = layout.SmallestFont();
    if (upper.empty() || lower.empty()) {
        const std::string& text = upper.empty() ? lower : upper;
        const int start = std::min(height, cell.Height() * 4 / 5);
        kit.Text(cell, text, colour, kOneLine, FittingHeight(kit, text, width, start, floor));
        return;
    }
    const int middle = cell.top + cell.Height() / 2;
    kit.Text({cell.left + pad, cell.top, cell.right - pad, middle}, upper, colour, kOneLine,
             StackedHeight(kit, layout, cell, upper, height));
    kit.Text({cell.left + pad, middle, cell.right - pad, cell.bottom}, lower, colour, kOneLine,
             StackedHeight(kit, layout, cell, lower, height));
}

}  // namespace

void DrawPrintedClassCell(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell,
                          const std::string& lesson, const std::string& teacher, const QColor& colour)
{
    const int r = layout.RowHeight();
    const int pad = Padding(layout);
    const int centre = (cell.left + cell.right) / 2;
    const int lessonRoom = centre - 4 - cell.left - pad;
    const int teacherRoom = cell.right - (centre + 4) - pad;
    const CellRect left{cell.left, cell.top, centre - 4, cell.bottom};
    const CellRect right{centre + 4, cell.top, cell.right, cell.bottom};
    // The page's own heights and places where both fit.
    if (Fits(kit, lesson, lessonRoom, layout.LessonFont()) && Fits(kit, teacher, teacherRoom, layout.TeacherFont())) {
        kit.Text({left.left, left.top + r / 8, left.right, left.bottom}, lesson, colour, CDrawKit::AlignRight,
                 layout.LessonFont());
        kit.Text({right.left, right.top + r / 4, right.right, right.bottom}, teacher, colour, CDrawKit::AlignLeft,
                 layout.TeacherFont());
        return;
    }
    const int floor = layout.SmallestFont();
    const int lessonHeight = FittingHeight(kit, lesson, lessonRoom, layout.LessonFont(), floor);
    const int teacherHeight = FittingHeight(kit, teacher, teacherRoom, layout.TeacherFont(), floor);
    // Side by side while the lesson stays about as large as the name
    // beside it and as large as it would be on two lines; a lesson much
    // smaller than its teacher reads worse than the two on two lines.
    if (lessonHeight >= floor && teacherHeight >= floor && 4 * lessonHeight >= 3 * teacherHeight &&
        lessonHeight >= StackedHeight(kit, layout, cell, lesson, layout.LessonFont())) {
        kit.Text(left, lesson, colour, CDrawKit::AlignRight | CDrawKit::AlignVCenter | CDrawKit::SingleLine,
                 lessonHeight);
        kit.Text(right, teacher, colour, CDrawKit::AlignLeft | CDrawKit::AlignVCenter | CDrawKit::SingleLine,
                 teacherHeight);
        return;
    }
    DrawStacked(kit, layout, cell, lesson, teacher, colour, layout.LessonFont());
}

void DrawPrintedTeacherCell(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell,
                            const std::string& classes, const std::string& subject, const QColor& colour)
{
    const std::string whole = classes + subject;
    const int width = cell.Width() - 2 * Padding(layout);
    const int floor = layout.SmallestFont();
    const int height = FittingHeight(kit, whole, width, layout.TeacherCellFont(), floor);
    // One line while it reads at least as large as two would.
    const int stacked = std::min(StackedHeight(kit, layout, cell, classes, layout.TeacherCellFont()),
                                 StackedHeight(kit, layout, cell, subject, layout.TeacherCellFont()));
    if (classes.empty() || subject.empty() || (height >= floor && height >= stacked)) {
        kit.Text(cell, whole, colour, kOneLine, height);
        return;
    }
    DrawStacked(kit, layout, cell, classes, subject, colour, layout.TeacherCellFont());
}

void DrawWrappedText(const CDrawKit& kit, const CellRect& box, const std::string& text, const QColor& colour,
                     int height)
{
    if (text.empty() || box.Width() <= 0)
        return;
    // Lines break at the separators, not mid-name: count a tenth of each
    // line as lost to that.
    const int width = box.Width() * 9 / 10;
    int h = std::max(height, 1);
    for (; h > 1; --h) {
        const QSize extent = kit.TextExtent(text, h);
        const int lines = (extent.width() + width - 1) / width;
        if (lines * extent.height() <= box.Height())
            break;
    }
    kit.Text(box, text, colour, CDrawKit::AlignLeft | CDrawKit::WordBreak, h);
}
