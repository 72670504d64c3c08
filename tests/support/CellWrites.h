#pragma once

#include <string>

#include "ClassCell.h"
#include "ClassTable.h"
#include "School.h"

// Test set-up writes a cell as every writer does, through its school's one
// writer (CSchool::SetCell), so the teacher tables and the occupancy index
// follow. The cell's table must belong to a school. A table sees its school
// as const (the program never writes through it); the schools of the tests
// are never const objects, so the set-up may write through it.
inline CSchool& SchoolOfCell(const ClassCell& cell)
{
    return const_cast<CSchool&>(*cell.table->document);
}

inline void PutLesson(ClassCell& cell, const std::string& subject)
{
    SchoolOfCell(cell).SetCell(cell, subject, cell.Locked());
}

inline void PutLock(ClassCell& cell, bool locked)
{
    SchoolOfCell(cell).SetCell(cell, cell.Lesson(), locked);
}
