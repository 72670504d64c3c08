#pragma once

#include <string>

#include <QColor>

#include "CellRect.h"

class CDrawKit;
class CPrintLayout;

// How the texts of a printed cell fit it, whatever the days of the week and
// the length of the names: at the page's own heights where they fit, else
// smaller down to the layout's smallest text, else on two lines, each
// centred; a text is never cut, never ends in "…", never reaches into the
// next cell, and a shrunken one stays centred in its row.

// A class cell: the lesson right-aligned left of the centre and the printed
// teacher name ("[张伟]", "专门人", "") left-aligned right of it; on two
// lines the lesson above the teacher. An empty cell prints nothing.
void DrawPrintedClassCell(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell,
                          const std::string& lesson, const std::string& teacher, const QColor& colour);

// A teacher cell: the class and the subject on one line, "七(1)语文"; on
// two lines the class above the subject.
void DrawPrintedTeacherCell(const CDrawKit& kit, const CPrintLayout& layout, const CellRect& cell,
                            const std::string& classes, const std::string& subject, const QColor& colour);

// Text into a box on as few lines as the box's width needs, at the height
// that lets them all stand in the box (the given height at most); left
// aligned from the top.
void DrawWrappedText(const CDrawKit& kit, const CellRect& box, const std::string& text, const QColor& colour,
                     int height);
