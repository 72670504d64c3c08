#pragma once

#include <cstdint>

#include <xlsxwriter.h>

#include "ExportStyle.h"
#include "SheetTitle.h"

class CSchool;

// The sheet "总表": the whole school in the layout of the whole-school
// window, under the title block. Row 3 the weekday names, each centred
// across that day's period columns; row 4 the period labels (a number
// stored as a number); from row 5 one row per class, grade by grade:
// column A the class name (the title less "课程表", e.g. "七年级(1)班"),
// then each day's lessons in period order (an empty cell when none).
// Period columns are all as wide; a longer lesson wraps, its row made
// high enough for two Chinese characters a line. Panes frozen at B5; landscape on
// `paper`, fitted to one page wide, each grade from a new page, the title
// block and the two header rows printed on every page.
void WriteWholeSchoolSheet(lxw_workbook* book, const CExportStyle& style, const CSchool& school,
                           const CSheetTitle& title, std::uint8_t paper);
