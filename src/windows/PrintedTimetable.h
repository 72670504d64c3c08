#pragma once

#include <string>
#include <vector>

class CClassTable;
class CDrawKit;
class CPrintLayout;
class CTeacherTable;

// The printed forms of a class and a teacher timetable, drawn with their
// top at y0 as the layout places them, in black through the kit's painter;
// the grid takes the kit's line width. `labels` are the school's period
// labels, row by row. Texts leave the white paper around them as it is: a
// filled text box, a line of text high in the font, would reach over the
// grid line below the larger texts.

// The title, then each cell's lesson right-aligned left of the cell's
// centre and "[teacher]" right of it; an empty cell prints its brackets
// alone.
void DrawPrintedClassTable(const CDrawKit& kit, const CPrintLayout& layout, const CClassTable& table,
                           const std::vector<std::string>& labels, int top);

// "%s 教师任课情况表 [共%d节课]" over the week's texts in blue, one line a
// cell, cut with an ellipsis when too long.
void DrawPrintedTeacherTable(const CDrawKit& kit, const CPrintLayout& layout, const CTeacherTable& teacher,
                             const std::vector<std::string>& labels, int top);

// The printed title of a teacher's timetable: name and lesson count.
[[nodiscard]] std::string PrintedTeacherTitle(const CTeacherTable& teacher);
