#pragma once

#include <QColor>

class CDrawKit;
class CTeacherMiniTable;
class CTeacherTableLayout;
struct ViewState;

// The teacher's small workload table where the layout puts it: blue title
// band, yellow body, blue texts.
void DrawTeacherMiniTable(const CDrawKit& kit, const CTeacherMiniTable& table, const CTeacherTableLayout& layout);
// The variant of the teacher window: title band in the given colour, the
// body veiled in it, white texts, the view's target cell in red and, while the
// teacher timetables are shown, a red ★ at the chosen cell.
void DrawTeacherMiniTableHighlighted(const CDrawKit& kit, const CTeacherMiniTable& table,
                                     const CTeacherTableLayout& layout, const QColor& colour, const ViewState& view);
