#pragma once

#include <functional>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "ExportStyle.h"

class CSchool;

// What a cell of an exported timetable shows: the lesson, and under it, on
// a second line in a smaller font, the teacher (when not empty).
struct ExportedCell {
    std::string lesson;
    std::string teacher;
};

// One timetable to export: its title and its cell at (period row, day).
struct ExportedTimetable {
    std::string title;
    std::function<ExportedCell(int row, int day)> cell;
};

// A sheet of timetables one under another, each as printed: the title
// merged over the table, a header row of weekday names, one row per period
// row with its label, the noon line as a thicker border; a page break after
// every second timetable; A4 portrait, fitted to one page wide.
class CTimetableSheet {
public:
    CTimetableSheet(lxw_workbook* book, const char* name, const CExportStyle& style, const CSchool& school);

    void Add(const ExportedTimetable& timetable);
    // Sets the column widths and the page breaks; call once, after the last Add.
    void Finish();

private:
    void WriteHeader(lxw_row_t row);
    void WriteCell(lxw_row_t row, lxw_col_t column, const ExportedCell& cell, lxw_format* format);
    void Widen(lxw_col_t column, double width);

    lxw_worksheet* sheet;
    const CExportStyle& style;
    const CSchool& school;
    lxw_row_t nextRow = 0;
    int timetables = 0;
    std::vector<lxw_row_t> pageBreaks;  // the first row of every third, fifth, … timetable
    std::vector<double> columnWidths;
};
