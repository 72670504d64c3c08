#pragma once

// Where a printed class or teacher timetable lies on its page, in device
// pixels with integer division: two timetables a page, one in the upper and
// one in the lower half. Pure arithmetic, so the figures of a page are known
// without a printer.
//
// The page is W x H, the printable area. m = W / 12 is the left and top
// margin, tw = W - 2m the width of a timetable and r = W / 28 the height of
// a row and the width of the period-label column. Top to bottom a timetable
// has a title row, a weekday row, `morning` rows, a noon gap and
// `afternoon` rows.
//
// Where two timetables would not fit in the page's height (a landscape
// page: the lower one would overlap the upper one or run off the paper) r
// shrinks until the lower one ends a margin above the page's bottom; every
// text height follows r. Where they fit, r stays W / 28.
//
// A school that says more about itself gets more on its pages: a line of
// r/2 under the title (the class teacher, a teacher's weekly load), lesson
// times in a label column 3r wide with the morning and afternoon marked,
// and two lines of r/2 under the table (the subject teachers). They count
// in the fitting of the two timetables; without them every figure is as
// above.
struct PrintExtras {
    bool subtitle = false;
    bool times = false;
    bool notes = false;
};

class CPrintLayout {
public:
    static constexpr int kTablesPerPage = 2;

    CPrintLayout(int pageWidth, int pageHeight, int morningRows, int afternoonRows, int dayCount,
                 PrintExtras extras = {});

    [[nodiscard]] int PageWidth() const { return width; }
    [[nodiscard]] int PageHeight() const { return height; }
    [[nodiscard]] int Margin() const { return margin; }
    [[nodiscard]] int TableWidth() const { return tableWidth; }
    [[nodiscard]] int RowHeight() const { return row; }
    [[nodiscard]] bool RowShrunk() const { return row < width / 28; }

    // The top of the title in slot 0 (m, upper half) or 1 (H / 2 + m).
    [[nodiscard]] int BlockTop(int slot) const;
    // The top y0 of the timetable's bands in that slot: the title's top, or
    // the subtitle's height below it.
    [[nodiscard]] int TableTop(int slot) const { return BlockTop(slot) + SubtitleHeight(); }
    // The line under the title: r / 2 high when there is one, else 0.
    [[nodiscard]] int SubtitleHeight() const { return extras.subtitle ? row / 2 : 0; }
    // The lines under the table: r high when there are notes, else 0.
    [[nodiscard]] int NotesHeight() const { return extras.notes ? row : 0; }
    [[nodiscard]] const PrintExtras& Extras() const { return extras; }
    // y0 + (a + b + 3) r: the table's last line.
    [[nodiscard]] int TableBottom(int top) const;
    // The top of period row n (0 … a + b - 1): morning rows below the
    // weekday row, afternoon rows below the noon gap.
    [[nodiscard]] int PeriodRowTop(int top, int n) const;
    // The top of the noon gap, y0 + (a + 2) r, and its bottom.
    [[nodiscard]] int NoonTop(int top) const { return top + (morning + 2) * row; }
    [[nodiscard]] int NoonBottom(int top) const { return NoonTop(top) + row; }

    // The label column runs from m to m + lw (lw = r, or 3r with times);
    // day c from ColumnLeft(c) for ColumnWidth(), cw = (tw - lw) / d.
    [[nodiscard]] int LabelWidth() const { return extras.times ? 3 * row : row; }
    [[nodiscard]] int ColumnWidth() const;
    [[nodiscard]] int ColumnLeft(int day) const { return margin + LabelWidth() + day * ColumnWidth(); }
    [[nodiscard]] int Days() const { return days; }
    [[nodiscard]] int MorningRows() const { return morning; }
    [[nodiscard]] int AfternoonRows() const { return afternoon; }

    // Text heights: the title 7r/8, lessons 3r/4, teacher names and period
    // labels r/2, weekday names and a teacher's cell texts 3r/5.
    [[nodiscard]] int TitleFont() const { return row * 7 / 8; }
    [[nodiscard]] int LessonFont() const { return row * 3 / 4; }
    [[nodiscard]] int TeacherFont() const { return row / 2; }
    [[nodiscard]] int LabelFont() const { return row / 2; }
    [[nodiscard]] int WeekdayFont() const { return row * 3 / 5; }
    [[nodiscard]] int TeacherCellFont() const { return row * 3 / 5; }
    // No lesson or name is drawn smaller than this while it can fit larger.
    [[nodiscard]] int SmallestFont() const;

    // The grid pen: 1 pixel in print preview, 5 on paper (a PDF is paper).
    [[nodiscard]] static int PenWidth(bool preview) { return preview ? 1 : 5; }

private:
    [[nodiscard]] int FittingRowHeight() const;

    int width;
    int height;
    int morning;
    int afternoon;
    int days;
    PrintExtras extras;
    int margin;
    int tableWidth;
    int row;
};
