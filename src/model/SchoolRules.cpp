/*
 * Answers school-wide questions from the teacher and class tables. It can find the slot a
 * teacher's grade and subject occupy, and that slot's classes. It can also total each named
 * teacher's weekly regular lessons over every class.
 */
#include "SchoolRules.h"

#include "ClassTable.h"
#include "School.h"
#include "TeacherTable.h"

namespace sked::rules {

int ParallelSlot(const CTeacherTable& teacher, const std::string& grade, const std::string& subject)
{
    // Slots are scanned in order, so the first slot matching both grade and subject wins.
    for (int k = 0; k < CTeacherTable::kSlots; ++k) {
        const auto slot = static_cast<size_t>(k);
        if (teacher.slotGrades[slot] == grade && teacher.slotSubjects[slot] == subject)
            return k;
    }
    return -1;
}

const std::vector<CClassTable*>* ParallelClasses(const CSchool& school, const std::string& teacher,
                                                 const std::string& grade, const std::string& subject)
{
    const CTeacherTable* table = school.FindTeacherTable(teacher);
    if (!table)
        return nullptr;
    const int slot = ParallelSlot(*table, grade, subject);
    // Points into the teacher table's own slot list, so it lives only as long as that table.
    return slot < 0 ? nullptr : &table->slotClasses[static_cast<size_t>(slot)];
}

std::map<std::string, int> RegularLessonsByTeacher(const CSchool& school)
{
    std::map<std::string, int> lessons;
    // Bounded like ForEachClass, so the fixed table array is never overrun.
    for (int g = 0; g < school.gradeCount && g < sked::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < sked::kMaxClassesPerGrade; ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                for (const auto& course : table->courses.courses)
                    if (course->HasOwnTeacher() && !course->IsSelfStudy())
                        lessons[course->teacher] += course->lessonsPerWeek;
    return lessons;
}

}  // namespace sked::rules
