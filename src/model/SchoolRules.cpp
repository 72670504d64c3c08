#include "SchoolRules.h"

#include "School.h"
#include "TeacherTable.h"

namespace sked::rules {

int ParallelSlot(const CTeacherTable& teacher, const std::string& grade, const std::string& subject)
{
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
    return slot < 0 ? nullptr : &table->slotClasses[static_cast<size_t>(slot)];
}

}  // namespace sked::rules
