#include "ClassCell.h"

#include "ClassTable.h"
#include "School.h"

namespace {
constexpr std::string_view kBlankChoice = "[空白]";
}

void ClassCell::Attach(CClassTable* owner, int row, int column)
{
    table = owner;
    period = row;
    day = column;
}

int ClassCell::SetLesson(const std::string& subject)
{
    lesson = subject == kBlankChoice ? std::string() : subject;
    ChangeTeacher(table ? table->courses.TeacherOf(lesson) : std::string());
    return 1;
}

void ClassCell::Clear()
{
    lesson.clear();
    ChangeTeacher(std::string());
    locked = 0;
}

void ClassCell::ChangeTeacher(const std::string& newTeacher)
{
    if (newTeacher == teacher)
        return;
    if (table && table->document)
        table->document->occupancy.Move(teacher, newTeacher, period, day);
    teacher = newTeacher;
}
