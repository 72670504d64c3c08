/*
 * Attaches a cell to its table position and fills its lesson, taking the teacher from the owning
 * class's courses, or "" when detached.
 */
#include "ClassCell.h"

#include "ClassTable.h"
#include "School.h"

namespace {
constexpr std::string_view kBlankChoice = "[空白]";
}

void ClassCell::Attach(const CClassTable* owner, int row, int column)
{
    table = owner;
    period = row;
    day = column;
}

void ClassCell::SetLesson(const std::string& subject)
{
    lesson = subject == kBlankChoice ? std::string() : subject;
    teacher = table ? table->courses.TeacherOf(lesson) : std::string();
}
