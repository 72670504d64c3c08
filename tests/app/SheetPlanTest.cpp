// How the timetables of a kind are spread over sheets, and the sheets' names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetPlan.h"

namespace {

// One row of the table: each group's name with its timetable count, the most timetables a sheet
// may hold, the sheet names the workbook already has, and the slices expected in order. For
// example, a grade of 5 with 2 a sheet gives three numbered slices starting at 0, 2 and 4.
struct PlanCase {
    const char* what;
    std::vector<TimetableGroup> groups;
    std::size_t perSheet;
    std::vector<std::string> taken;
    // name, group, first, count of each slice
    std::vector<SheetSlice> expected;
};

TEST(SheetPlan, OneSheetWhenAllFitOtherwiseASheetPerGroupWithValidUniqueNames)
{
    // Forty characters, so the grade's name alone is past the 31-character limit: the expected
    // name is 31 'g's, with the suffix cut off entirely.
    const std::string longGrade(40, 'g');
    const PlanCase cases[] = {
        {"all fit on one sheet", {{"七年级", 2}, {"八年级", 3}}, 5, {}, {{"教师课表", 0, 0, 2}, {"教师课表", 1, 0, 3}}},
        {"a sheet per grade", {{"七年级", 2}, {"八年级", 3}}, 4, {}, {{"七年级教师课表", 0, 0, 2}, {"八年级教师课表", 1, 0, 3}}},
        {"a grade too big for a sheet", {{"七年级", 5}, {"八年级", 1}}, 2, {},
         {{"七年级教师课表1", 0, 0, 2}, {"七年级教师课表2", 0, 2, 2}, {"七年级教师课表3", 0, 4, 1}, {"八年级教师课表", 1, 0, 1}}},
        {"an empty grade has no sheet", {{"七年级", 3}, {"八年级", 0}, {"九年级", 2}}, 3, {},
         {{"七年级教师课表", 0, 0, 3}, {"九年级教师课表", 2, 0, 2}}},
        {"characters a sheet name may not hold", {{"高[一]:*?/\\'", 2}, {"高二", 2}}, 3, {},
         {{"高_一_______教师课表", 0, 0, 2}, {"高二教师课表", 1, 0, 2}}},
        {"a name already taken, in another case", {{"a", 1}, {"b", 1}}, 1, {"A教师课表"},
         {{"a教师课表(2)", 0, 0, 1}, {"b教师课表", 1, 0, 1}}},
        {"a name cut to 31 characters", {{longGrade, 1}, {"x", 1}}, 1, {},
         {{std::string(31, 'g'), 0, 0, 1}, {"x教师课表", 1, 0, 1}}},
    };
    for (const PlanCase& test : cases) {
        SCOPED_TRACE(test.what);
        // PlanSheets gets a non-const copy of the taken names, because the case table itself is
        // const.
        std::vector<std::string> taken = test.taken;
        const std::vector<SheetSlice> slices = PlanSheets("教师课表", test.groups, test.perSheet, taken);
        // ASSERT rather than EXPECT, so a wrong slice count ends the case before the loop indexes
        // past the end of the expected list.
        ASSERT_EQ(slices.size(), test.expected.size());
        for (std::size_t i = 0; i < slices.size(); ++i) {
            EXPECT_EQ(slices[i].name, test.expected[i].name);
            EXPECT_EQ(slices[i].group, test.expected[i].group);
            EXPECT_EQ(slices[i].first, test.expected[i].first);
            EXPECT_EQ(slices[i].count, test.expected[i].count);
        }
    }
}

}  // namespace
