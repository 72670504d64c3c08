#include "PrintedCellText.h"

#include <algorithm>
#include <cstdint>

#include "DrawKit.h"
#include "PrintLayout.h"

namespace {

constexpr unsigned kOneLine = CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::SingleLine;

// A text's width, measured once at a reference height and scaled: printed
// text is drawn without hinting, so its width grows in proportion to its
// height, and one measurement a text keeps a page of many cells quick (a
// font is made for every height measured). Two hundredths are kept to
// spare for rounding.
class TextWidth {
public:
    TextWidth(const CDrawKit& kit, const std::string& text)
        : reference(text.empty() ? 0 : kit.TextExtent(text, kReference).width())
    {
    }

    [[nodiscard]] bool Empty() const { return reference <= 0; }
    [[nodiscard]] int At(int height) const
    {
        return static_cast<int>((std::int64_t{reference} * height * 102 + kScale - 1) / kScale);
    }
    [[nodiscard]] bool FitsAt(int width, int height) const { return Empty() || At(height) <= width; }
    // The largest height up to `height` at which the text fits the width.
    [[nodiscard]] int Fitting(int width, int height) const
    {
        if (Empty())
            return height;
        const auto fitting = std::int64_t{std::max(width, 0)} * kScale / (std::int64_t{reference} * 102);
        return std::max(static_cast<int>(std::min<std::int64_t>(height, fitting)), 1);
    }

private:
    static constexpr int kReference = 100;
    static constexpr std::int64_t kScale = std::int64_t{kReference} * 100;
    int reference;
};

// The room a text keeps from the cell's lines, which are drawn wide on paper.
int Padding(const CPrintLayout& layout)
{
    return std::max(layout.RowHeight() / 16, 1);
}

// A shrunken text takes a height in whole steps of r / 24, so the cells of
// a page share a few sizes; below `floor` only when it cannot fit there.
int FittingHeight(const CPrintLayout& layout, const TextWidth& text, int width, int height)
{
    const int fitted = text.Fitting(width, height);
    if (fitted >= height)
        return height;
    const int step = std::max(layout.RowHeight() / 24, 1);
    const int stepped = fitted / step * step;
    return stepped >= layout.SmallestFont() ? stepped : fitted;
}

// The height a text gets as one of two lines of the cell.
int StackedHeight(const CPrintLayout& layout, const CellRect& cell, const TextWidth& text, int height)
{
    const int start = std::min(height, cell.Height() * 2 / 5);
    return FittingHeight(layout, text, cell.Width() - 2 * Padding(layout), start);
}

struct CellText {
    const std::string& text;
    TextWidth width;
};

// Two texts stacked, each centred in its half of the cell, so the pair is
// centred in the row; one text alone is centred in the whole cell.
void DrawStacked(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell, const CellText& upper,
                 const CellText& lower, const QColor& colour, int height)
{
    const int pad = Padding(layout);
    if (upper.width.Empty() || lower.width.Empty()) {
        const CellText& alone = upper.width.Empty() ? lower : upper;
        const int start = std::min(height, cell.Height() * 4 / 5);
        kit.Text(cell, alone.text, colour, kOneLine, FittingHeight(layout, alone.width, cell.Width() - 2 * pad, start));
        return;
    }
    const int middle = cell.top + cell.Height() / 2;
    kit.Text({cell.left + pad, cell.top, cell.right - pad, middle}, upper.text, colour, kOneLine,
             StackedHeight(layout, cell, upper.width, height));
    kit.Text({cell.left + pad, middle, cell.right - pad, cell.bottom}, lower.text, colour, kOneLine,
             StackedHeight(layout, cell, lower.width, height));
}

}  // namespace

void DrawPrintedClassCell(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell,
                          const std::string& lesson, const std::string& teacher, const QColor& colour)
{
    if (lesson.empty() && teacher.empty())
        return;
    const CellText lessonText{lesson, TextWidth(kit, lesson)};
    const CellText teacherText{teacher, TextWidth(kit, teacher)};
    const int r = layout.RowHeight();
    const int pad = Padding(layout);
    const int centre = (cell.left + cell.right) / 2;
    const int lessonRoom = centre - 4 - cell.left - pad;
    const int teacherRoom = cell.right - (centre + 4) - pad;
    const CellRect left{cell.left, cell.top, centre - 4, cell.bottom};
    const CellRect right{centre + 4, cell.top, cell.right, cell.bottom};
    // The page's own heights and places where both fit.
    if (lessonText.width.FitsAt(lessonRoom, layout.LessonFont()) &&
        teacherText.width.FitsAt(teacherRoom, layout.TeacherFont())) {
        kit.Text({left.left, left.top + r / 8, left.right, left.bottom}, lesson, colour, CDrawKit::AlignRight,
                 layout.LessonFont());
        kit.Text({right.left, right.top + r / 4, right.right, right.bottom}, teacher, colour, CDrawKit::AlignLeft,
                 layout.TeacherFont());
        return;
    }
    const int floor = layout.SmallestFont();
    const int lessonHeight = FittingHeight(layout, lessonText.width, lessonRoom, layout.LessonFont());
    const int teacherHeight = FittingHeight(layout, teacherText.width, teacherRoom, layout.TeacherFont());
    // Side by side while the lesson stays about as large as the name
    // beside it and as large as it would be on two lines; a lesson much
    // smaller than its teacher reads worse than the two on two lines.
    if (lessonHeight >= floor && teacherHeight >= floor && 4 * lessonHeight >= 3 * teacherHeight &&
        lessonHeight >= StackedHeight(layout, cell, lessonText.width, layout.LessonFont())) {
        kit.Text(left, lesson, colour, CDrawKit::AlignRight | CDrawKit::AlignVCenter | CDrawKit::SingleLine,
                 lessonHeight);
        kit.Text(right, teacher, colour, CDrawKit::AlignLeft | CDrawKit::AlignVCenter | CDrawKit::SingleLine,
                 teacherHeight);
        return;
    }
    DrawStacked(kit, layout, cell, lessonText, teacherText, colour, layout.LessonFont());
}

void DrawPrintedTeacherCell(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell,
                            const std::string& classes, const std::string& subject, const QColor& colour)
{
    const std::string whole = classes + subject;
    if (whole.empty())
        return;
    const CellText classText{classes, TextWidth(kit, classes)};
    const CellText subjectText{subject, TextWidth(kit, subject)};
    const int width = cell.Width() - 2 * Padding(layout);
    const int height = FittingHeight(layout, TextWidth(kit, whole), width, layout.TeacherCellFont());
    // One line while it reads at least as large as two would.
    const int stacked = std::min(StackedHeight(layout, cell, classText.width, layout.TeacherCellFont()),
                                 StackedHeight(layout, cell, subjectText.width, layout.TeacherCellFont()));
    if (classes.empty() || subject.empty() || (height >= layout.SmallestFont() && height >= stacked)) {
        kit.Text(cell, whole, colour, kOneLine, height);
        return;
    }
    DrawStacked(kit, layout, cell, classText, subjectText, colour, layout.TeacherCellFont());
}

void DrawWrappedText(const CDrawKit& kit, const CellRect& box, const std::string& text, const QColor& colour,
                     int height)
{
    if (text.empty() || box.Width() <= 0 || height <= 0)
        return;
    // Lines break at the separators, not mid-name: count a tenth of each
    // line as lost to that. Width and line height grow with the text height.
    const int width = box.Width() * 9 / 10;
    const QSize extent = kit.TextExtent(text, height);
    int h = height;
    for (; h > 1; --h) {
        const std::int64_t lines = (std::int64_t{extent.width()} * h / height + width - 1) / width;
        if (lines * extent.height() * h / height <= box.Height())
            break;
    }
    kit.Text(box, text, colour, CDrawKit::AlignLeft | CDrawKit::WordBreak, h);
}
