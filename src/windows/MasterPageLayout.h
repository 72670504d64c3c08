#pragma once

// How the whole-school table goes onto landscape pages: scaled to the page
// width within a margin, its header rows on every page, as many class rows
// on a page as its height holds and the rest on the pages after. Pure
// arithmetic over the table's sizes in its own units (the window's pixels).
class CMasterPageLayout {
public:
    // `tableRight`: the table's width with the class-name column;
    // `headerHeight` and `rowHeight`: the header rows and one class row;
    // `rowCount`: the class rows of the grade or school printed.
    CMasterPageLayout(int pageWidth, int pageHeight, int tableRight, int headerHeight, int rowHeight, int rowCount);

    [[nodiscard]] int Margin() const { return margin; }
    // Page pixels per table unit.
    [[nodiscard]] double Scale() const { return scale; }
    [[nodiscard]] int RowsPerPage() const { return rowsPerPage; }
    // One page for every RowsPerPage rows; 0 without a row.
    [[nodiscard]] int PageCount() const;
    // The first class row (0-based) of page p (1-based) and how many it holds.
    [[nodiscard]] int FirstRow(int page) const { return (page - 1) * rowsPerPage; }
    [[nodiscard]] int RowsOn(int page) const;

private:
    int margin;
    double scale;
    int rowsPerPage;
    int rows;
};
