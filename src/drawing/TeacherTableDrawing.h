#pragma once

#include "SwapMarks.h"

class CDrawKit;
class CClassTable;
class CTeacherTable;
class CTeacherTableLayout;

// The teacher's personal workload table "N. 姓名 教师任课情况表 [共n节课]" at
// the layout's origin and size, through the kit's painter (a
// window, an off-screen image or a printer): blue title band, yellow body,
// grid, period labels, weekday names and the week's texts, the key of a
// locked lesson and, while a lesson of the teacher is chosen (its class
// given as chosen), the swap marks of that class (★ shaded, √ and ≈ in red).
void DrawTeacherTable(const CDrawKit& kit, const CTeacherTable& teacher, const CTeacherTableLayout& layout,
                      const CClassTable* chosen, const sked::SwapMarks& marks);
