#pragma once

#include <xlsxwriter.h>

#include "ExportStyle.h"

class CSchool;

// The sheet "总表": the whole school in the layout of the whole-school
// window. Row 1 the weekday names, each merged over that day's period
// columns; row 2 the period labels; from row 3 one row per class, grade by
// grade: column A the class name (the title less "课程表", e.g. "七年级(1)班"),
// then each day's lessons in period order (an empty cell when none). Panes
// frozen at B3; landscape, with the two header rows and the class column
// printed on every page.
void WriteWholeSchoolSheet(lxw_workbook* book, const CExportStyle& style, const CSchool& school);
