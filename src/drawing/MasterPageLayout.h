#pragma once

#include <vector>

#include <QSize>

// One page of the printed whole-school table: some class rows of one grade
// over some days of the week.
struct MasterPage {
    int grade = 0;
    int firstRow = 0;  // among the grade's class rows, from 0
    int rowCount = 0;
    int firstDay = 0;
    int dayCount = 0;
    bool operator==(const MasterPage&) const = default;
};

// How the whole-school table goes onto pages of a given content area: each
// grade starts a page of its own under its heading, the header rows are on
// every page, a class row is never cut, and a week too wide for the area
// goes over as few pages as hold it, in day groups as even as they can be.
// Within a grade the pages go row block by row block, each block over its
// day groups. Pure arithmetic over sizes in device pixels.
class CMasterPageLayout {
public:
    struct Sizes {
        int nameWidth = 0;      // the class-name column
        int dayWidth = 0;       // one day's period columns
        int headingHeight = 0;  // the grade's heading above the table
        int headerHeight = 0;   // the day names and period labels
        int rowHeight = 0;      // one class row
        int lineWidth = 2;      // the closing lines right and below
    };

    // `gradeRows`: the class rows of each grade printed, 0 for a grade not
    // printed; `days`: the days of the week.
    CMasterPageLayout(QSize content, const Sizes& sizes, int days, const std::vector<int>& gradeRows);

    // The days a page can hold side by side; at least one.
    [[nodiscard]] static int DaysThatFit(int contentWidth, const Sizes& sizes, int days);

    [[nodiscard]] int DaysPerPage() const { return daysPerPage; }
    [[nodiscard]] int RowsPerPage() const { return rowsPerPage; }
    // 0 without a class row.
    [[nodiscard]] int PageCount() const { return static_cast<int>(pages.size()); }
    // Page `number` (from 1); a page without a row past the end.
    [[nodiscard]] MasterPage Page(int number) const;

private:
    int daysPerPage = 1;
    int rowsPerPage = 1;
    std::vector<MasterPage> pages;
};
