#pragma once

#include <string>
#include <vector>

#include "PrintLayout.h"

class CClassTable;
class CDrawKit;
class CTeacherTable;
struct ClassPageNotes;

// The printed forms of a class and a teacher timetable, drawn with their
// top at y0 as the layout places them, in black through the kit's painter;
// the grid takes the kit's line width. `labels` are the school's period
// labels, row by row. Texts leave the white paper around them as it is: a
// filled text box, a line of text high in the font, would reach over the
// grid line below the larger texts.

// The title, then each cell's lesson right-aligned left of the cell's
// centre and "[teacher]" right of it, fitted to the cell (PrintedCellText);
// an empty cell prints blank. With notes (a layout made with their
// Extras()): the class teacher under the title, times beside the period
// labels, the parts of the day marked, "午休" in the noon gap and the
// subject teachers under the table.
void DrawPrintedClassTable(const CDrawKit& kit, const CPrintLayout& layout, const CClassTable& table,
                           const std::vector<std::string>& labels, int top, const ClassPageNotes& notes);

// "%s 教师任课情况表 [共%d节课]" with the week's load by kind under it
// (WeeklyLoadText), over the week's texts in blue, "七(1)语文", fitted to
// the cell. Its layout is made with TeacherPageExtras().
void DrawPrintedTeacherTable(const CDrawKit& kit, const CPrintLayout& layout, const CTeacherTable& teacher,
                             const std::vector<std::string>& labels, int top);

// The printed title of a teacher's timetable: name and lesson count.
[[nodiscard]] std::string PrintedTeacherTitle(const CTeacherTable& teacher);

// What a teacher page adds to the table: the line of the weekly load.
[[nodiscard]] PrintExtras TeacherPageExtras();
