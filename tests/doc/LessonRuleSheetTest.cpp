// The workbook's optional "排课规则" sheet as the school understands it:
// each rule word as 必须 and 尽量, each way of naming the classes or teachers
// a rule binds, and each row that cannot be understood left out with one
// warning at its row and column, the school loading all the same.
#include "LessonRuleSheet.h"
#include "SkedDoc.h"
#include "SmallWorkbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ClassName.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "ScratchFolder.h"

namespace {

using Rows = SmallWorkbook::Rows;
using Strings = std::vector<std::string>;

// Header row put above every rule sheet; the rows after it start at sheet row 2, the 第2行 in the
// expected texts.
const Rows kHeader = {{"规则", "范围", "科目", "数", "要求"}};

// 七年级 of four classes and 八年级 of one; a day of 早 and 4 + 3 lessons over
// 5 days. 作文 (七年级 only) has 2 lessons a week (one pair), 数学 4, 语文 5. 李强 gives 12
// lessons a week, 王丽 and 张华 14. Name groups: 主科 of courses, 数学组 of
// teachers.
SmallWorkbook RuleSchool()
{
    // 李强 teaches 数学 in 七年级 (1) to (3), 3 × 4 = 12 a week. 王丽 has 语文 5 and 作文 2 in two classes, 2 ×
    // 7 = 14, and 张华 likewise.
    SmallWorkbook school;
    school.hours = {{"年级", "班数", "起始班", "结束班", "语文", "数学", "作文", "信息"},
                    {"七年级", "4", "1", "4", "5", "4", "2", "1"},
                    {"八年级", "1", "1", "1", "5", "4", "", "1"},
                    {"结束"},
                    {"上午课数", "5"},
                    {"(含早自习)", "1"},
                    {"下午课数", "3"},
                    {"(含晚自习)", "0"},
                    {"天数", "5"}};
    // An empty grade cell carries on the grade above, so rows 2 to 4 belong to 七年级.
    school.assignment = {{"年级", "班级", "语文", "数学", "作文", "信息"},
                         {"七年级", "1", "王丽", "李强", "王丽", "何军"},
                         {"", "2", "王丽", "李强", "王丽", "何军"},
                         {"", "3", "张华", "李强", "张华", "何军"},
                         {"", "4", "张华", "刘洋", "张华", "何军"},
                         {"八年级", "1", "赵敏", "刘洋", "", "专门人"},
                         {"结束"}};
    // 主科 names courses and 数学组 names teachers; both are used in rule scopes and course cells
    // below.
    school.groups = {{"主科", "语文", "数学"}, {"数学组", "李强", "刘洋"}};
    return school;
}

CWorkbook WithRules(const Rows& rules)
{
    // A fresh copy of the school each time, so adding a sheet changes no other case's book.
    CWorkbook book = RuleSchool().Book();
    // The header always comes first; an empty rules list gives a sheet holding only the header.
    Rows rows = kHeader;
    rows.insert(rows.end(), rules.begin(), rules.end());
    SmallWorkbook::AddSheet(book, "排课规则", rows);
    return book;
}

// Typed from C3 on: the warning names the cell where the school sees it.
CWorkbook ShiftedRules()
{
    CWorkbook book = WithRules({{"连堂", "七年级", "作文", "两"}});
    // Moving the origin to C3 shifts the cells: D2 becomes F4, as the expected warning in
    // SheetCases reads.
    book.sheets.back().SetOrigin(3, 3);
    return book;
}

// The tab name "排课规则" on a sheet read by position does not make it one.
CWorkbook RuleNameOnTheGroupSheet()
{
    CWorkbook book = RuleSchool().Book();
    // The fifth sheet is read by its position, so giving it the tab name must not make it read as
    // rules.
    book.sheets[4].SetName("排课规则");
    return book;
}

// Another sheet of the school's own between the five and the rules.
CWorkbook RulesAfterAnotherSheet()
{
    CWorkbook book = RuleSchool().Book();
    // A sixth sheet before the rules: the rule sheet is found by its name, not by coming right
    // after the five.
    SmallWorkbook::AddSheet(book, "学校信息", {{"学校名称", "示例中学"}});
    Rows rows = kHeader;
    rows.push_back({"连堂", "七年级", "作文", "1"});
    SmallWorkbook::AddSheet(book, "排课规则", rows);
    return book;
}

// Holds the whole workbook by value, so every case carries its own copy.
struct Case {
    const char* name;
    CWorkbook book;
    Strings rules;     // LessonRuleText, then what it binds
    Strings warnings;  // as sked-cli and the window show them
};

// Prints what a rule binds in a stable form. A teacher rule gives 全体教师 or its teacher names, and a
// class rule gives its classes in grade, then class, order.
std::string Bound(const CSchool& school, const LessonRule& rule)
{
    if (rule.IsTeacherRule()) {
        if (rule.everyTeacher)
            return "全体教师";
        Strings names(rule.teachers.begin(), rule.teachers.end());
        // Sorted by std::string order, which is why 数学组 prints as 刘洋 李强 and not in the order the
        // group lists them.
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " ") + name;
        return text;
    }
    std::string text;
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (rule.BindsClass(g, c))
                text += (text.empty() ? "" : " ") + ClassNameOf(school.gradeNames[static_cast<size_t>(g)], c + 1);
    return text;
}

const std::string kSeventh = "七年级(1) 七年级(2) 七年级(3) 七年级(4)";
const std::string kWholeSchool = kSeventh + " 八年级(1)";

// A row that must be read as the one rule text. Warnings default to none, but a rule read with a
// change also expects its warning.
Case Understood(const char* name, const Strings& row, const std::string& text, const std::string& bound,
                const Strings& warnings = {})
{
    // Each case sheet holds a single row, so every rule and warning is at 第2行.
    return {name, WithRules({row}), {text + " | " + bound}, warnings};
}

// A row that must be left out, giving no rule and exactly one warning.
Case Refused(const char* name, const Strings& row, const std::string& warning)
{
    return {name, WithRules({row}), {}, {warning}};
}

std::vector<Case> UnderstoodCases()
{
    return {
        // Each rule word, as 必须, as 尽量 and with E empty.
        Understood("double required", {"连堂", "七年级", "作文", "1", "必须"}, "第2行 连堂 七年级 作文 每周1次 必须",
                   kSeventh),
        Understood("double preferred", {"连堂", "七年级", "作文", "1", "尽量"}, "第2行 连堂 七年级 作文 每周1次 尽量",
                   kSeventh),
        Understood("double with no requirement is required", {"连堂", "七年级", "作文", "1"},
                   "第2行 连堂 七年级 作文 每周1次 必须", kSeventh),
        Understood("at once required", {"同时最多", "全校", "信息", "1", "必须"},
                   "第2行 同时最多 全校 信息 最多1个班 必须", kWholeSchool),
        Understood("at once preferred in a grade", {"同时最多", "七年级", "信息", "2", "尽量"},
                   "第2行 同时最多 七年级 信息 最多2个班 尽量", kSeventh),
        Understood("teacher day required", {"教师每天最多", "全校", "", "4", "必须"},
                   "第2行 教师每天最多 全校 每天最多4节 必须", "全体教师"),
        Understood("teacher day preferred", {"教师每天最多", "王丽", "", "3", "尽量"},
                   "第2行 教师每天最多 王丽 每天最多3节 尽量", "王丽"),
        Understood("teacher run required", {"教师最多连上", "全校", "", "3", "必须"},
                   "第2行 教师最多连上 全校 最多连上3节 必须", "全体教师"),
        Understood("teacher run preferred", {"教师最多连上", "张华", "", "2", "尽量"},
                   "第2行 教师最多连上 张华 最多连上2节 尽量", "张华"),
        Understood("morning preferred", {"上午优先", "全校", "语文", "", "尽量"}, "第2行 上午优先 全校 语文 尽量",
                   kWholeSchool),
        Understood("morning with no requirement is preferred", {"上午优先", "八年级", "数学"},
                   "第2行 上午优先 八年级 数学 尽量", "八年级(1)"),
        Understood("morning required is read as preferred", {"上午优先", "全校", "语文", "", "必须"},
                   "第2行 上午优先 全校 语文 尽量", kWholeSchool,
                   {"排课规则 第2行 E列: 上午优先 只能是 尽量, 按 尽量 读入"}),
        Understood("morning with a number reads the rule without it", {"上午优先", "全校", "语文", "3", ""},
                   "第2行 上午优先 全校 语文 尽量", kWholeSchool, {"排课规则 第2行 D列: 上午优先 不用数, 数 \"3\" 未读入"}),
        // The ways of naming classes, teachers and courses.
        Understood("a class", {"连堂", "七年级(3)", "作文", "1"}, "第2行 连堂 七年级(3) 作文 每周1次 必须",
                   "七年级(3)"),
        Understood("a class with 班", {"连堂", "七年级(3)班", "作文", "1"}, "第2行 连堂 七年级(3)班 作文 每周1次 必须",
                   "七年级(3)"),
        Understood("a class range", {"连堂", "七年级(2-3)", "作文", "1"}, "第2行 连堂 七年级(2-3) 作文 每周1次 必须",
                   "七年级(2) 七年级(3)"),
        Understood("several names", {"连堂", "七年级(1)、八年级", "作文", "1"},
                   "第2行 连堂 七年级(1)、八年级 作文 每周1次 必须", "七年级(1) 八年级(1)"),
        Understood("a course group", {"上午优先", "七年级(1-2)", "主科"}, "第2行 上午优先 七年级(1-2) 语文、数学 尽量",
                   "七年级(1) 七年级(2)"),
        Understood("a teacher group", {"教师最多连上", "数学组", "", "3"}, "第2行 教师最多连上 数学组 最多连上3节 必须",
                   "刘洋 李强"),
        Understood("several teachers", {"教师每天最多", "王丽 张华", "", "3"},
                   "第2行 教师每天最多 王丽 张华 每天最多3节 必须", "张华 王丽"),
        Understood("a full-width number", {"连堂", "八年级", "语文", "１"}, "第2行 连堂 八年级 语文 每周1次 必须",
                   "八年级(1)"),
    };
}

std::vector<Case> RefusedCases()
{
    // Shared tail of the two warnings for a missing or unknown rule word.
    const std::string words = " (规则可以是 连堂、同时最多、教师每天最多、教师最多连上、上午优先), 该行未读入";
    return {
        Refused("an unknown rule word", {"三连堂", "七年级", "作文", "1"},
                "排课规则 第2行 A列: 不认识的规则 \"三连堂\"" + words),
        Refused("no rule word", {"", "七年级", "作文", "1"}, "排课规则 第2行 A列: 规则是空的" + words),
        Refused("an unknown requirement", {"连堂", "七年级", "作文", "1", "可以"},
                "排课规则 第2行 E列: 要求 \"可以\" 应是 必须 或 尽量, 该行未读入"),
        Refused("an unknown grade", {"连堂", "九年级", "作文", "1"},
                "排课规则 第2行 B列: 没有班级或年级 \"九年级\" (可以写 全校、七年级、七年级(1) 或 七年级(1-4)), "
                "该行未读入"),
        Refused("an unknown class", {"连堂", "八年级(2)", "作文", "1"},
                "排课规则 第2行 B列: 没有班级或年级 \"八年级(2)\" (可以写 全校、七年级、七年级(1) 或 七年级(1-4)), "
                "该行未读入"),
        Refused("no classes", {"连堂", "", "作文", "1"},
                "排课规则 第2行 B列: 范围是空的 (可以写 全校、年级、班级或 七年级(1-4)), 该行未读入"),
        Refused("an unknown teacher", {"教师每天最多", "李明", "", "4"},
                "排课规则 第2行 B列: 没有教师 \"李明\", 该行未读入"),
        Refused("the person outside the teacher list", {"教师最多连上", "专门人", "", "3"},
                "排课规则 第2行 B列: 没有教师 \"专门人\", 该行未读入"),
        Refused("a class for a teacher rule", {"教师每天最多", "七年级", "", "4"},
                "排课规则 第2行 B列: 没有教师 \"七年级\", 该行未读入"),
        Refused("no teachers", {"教师最多连上", "", "", "3"},
                "排课规则 第2行 B列: 范围是空的 (可以写 全校、教师名或教师组), 该行未读入"),
        Refused("an unknown course", {"连堂", "七年级", "实验", "1"},
                "排课规则 第2行 C列: 没有科目 \"实验\", 该行未读入"),
        Refused("no course", {"同时最多", "全校", "", "1"}, "排课规则 第2行 C列: 科目是空的, 该行未读入"),
        Refused("a course no class of the scope has", {"连堂", "八年级", "作文", "1"},
                "排课规则 第2行 C列: 范围 \"八年级\" 中没有班级上 \"作文\", 该行未读入"),
        Refused("a count that is no number", {"连堂", "七年级", "作文", "两"},
                "排课规则 第2行 D列: 数 \"两\" 不是 1 到 5 之间的整数, 该行未读入"),
        Refused("no count", {"同时最多", "全校", "信息"},
                "排课规则 第2行 D列: 数是空的 (应是 1 到 999 之间的整数), 该行未读入"),
        Refused("a count of nought", {"同时最多", "全校", "信息", "0"},
                "排课规则 第2行 D列: 数 \"0\" 不是 1 到 999 之间的整数, 该行未读入"),
        Refused("a fraction", {"教师最多连上", "全校", "", "2.5"},
                "排课规则 第2行 D列: 数 \"2.5\" 不是 1 到 7 之间的整数, 该行未读入"),
        Refused("a negative count", {"教师最多连上", "全校", "", "-2"},
                "排课规则 第2行 D列: 数 \"-2\" 不是 1 到 7 之间的整数, 该行未读入"),
        Refused("more doubles than days", {"连堂", "七年级", "语文", "6"},
                "排课规则 第2行 D列: 数 \"6\" 不是 1 到 5 之间的整数, 该行未读入"),
        Refused("more a day than the rows of a day", {"教师每天最多", "全校", "", "8"},
                "排课规则 第2行 D列: 数 \"8\" 不是 1 到 7 之间的整数, 该行未读入"),
        Refused("at once for a class", {"同时最多", "七年级(1)", "信息", "1"},
                "排课规则 第2行 B列: 同时最多 的范围应是 全校 或一个年级, \"七年级(1)\" 不是, 该行未读入"),
        Refused("at once for a class range", {"同时最多", "七年级(1-2)", "信息", "1"},
                "排课规则 第2行 B列: 同时最多 的范围应是 全校 或一个年级, \"七年级(1-2)\" 不是, 该行未读入"),
        // Rules no timetable can keep.
        Refused("more doubles than pairs of lessons", {"连堂", "全校", "作文", "2"},
                "排课规则 第2行 D列: 七年级(1) 的 作文 每周只有 2 节, 排不出 2 次连堂, 该行未读入"),
        Refused("a teacher's week that does not fit the days", {"教师每天最多", "数学组", "", "2"},
                "排课规则 第2行 D列: 李强 每周 12 节, 每天最多 2 节排不下, 该行未读入"),
        Refused("a room too small for the lessons", {"同时最多", "全校", "主科", "1"},
                "排课规则 第2行 D列: 这些科目每周共 45 节, 每个时间最多 1 个班排不下, 该行未读入"),
    };
}

// Cases about the sheet itself: whether it is found, and how rows and warnings keep their sheet
// order.
std::vector<Case> SheetCases()
{
    return {
        {"no rule sheet", RuleSchool().Book(), {}, {}},
        {"a header alone", WithRules({}), {}, {}},
        {"the name on a sheet read by position", RuleNameOnTheGroupSheet(), {}, {}},
        {"found after another sheet",
         RulesAfterAnotherSheet(),
         {"第2行 连堂 七年级 作文 每周1次 必须 | " + kSeventh},
         {}},
        {"typed from C3 on", ShiftedRules(), {}, {"排课规则 第4行 F列: 数 \"两\" 不是 1 到 5 之间的整数, 该行未读入"}},
        {"rows kept in sheet order, empty rows passed over",
         WithRules({{"连堂", "七年级", "作文", "1"},
                    {},
                    {"同时最多", "全校", "物理", "1"},
                    {"教师每天最多", "全校", "", "5", "尽量"},
                    {"", "", "", "", ""},
                    {"上午优先", "全校", "主科", "", "必须"}}),
         {"第2行 连堂 七年级 作文 每周1次 必须 | " + kSeventh, "第5行 教师每天最多 全校 每天最多5节 尽量 | 全体教师",
          "第7行 上午优先 全校 语文、数学 尽量 | " + kWholeSchool},
         {"排课规则 第4行 C列: 没有科目 \"物理\", 该行未读入",
          "排课规则 第7行 E列: 上午优先 只能是 尽量, 按 尽量 读入"}},
    };
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases = UnderstoodCases();
    // Each vector is copied out of the initializer list before its cases are appended.
    for (std::vector<Case> more : {RefusedCases(), SheetCases()})
        cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

class LessonRuleSheet : public testing::TestWithParam<Case> {};

TEST_P(LessonRuleSheet, UnderstandsEachRowOrLeavesItOutWithAWarning)
{
    // The school needs a program folder, and a scratch folder keeps each case's files apart.
    ScratchFolder folder("sked-lesson-rule-sheet");
    RecordingMessages messages;
    CSkedDoc doc;
    SchoolOf(doc).messages = &messages;
    doc.SetProgramFolder(folder.path.string());
    doc.OnNewDocument(GetParam().book);
    // A reference into the document, valid while doc lives.
    const CSchool& school = doc.School();

    Strings rules;
    for (const LessonRule& rule : school.lessonRules.rules)
        rules.push_back(LessonRuleText(rule) + " | " + Bound(school, rule));
    EXPECT_EQ(rules, GetParam().rules);
    Strings warnings;
    for (const ImportWarning& warning : doc.ImportWarnings())
        warnings.push_back(ImportWarningText(warning));
    // The warnings list must match exactly, so an extra warning fails the case as much as a
    // missing one.
    EXPECT_EQ(warnings, GetParam().warnings);

    // The school loads whatever the rules say.
    EXPECT_TRUE(doc.WorkbookLoaded());
    // These counts are the same for every case, so no rule row, read or refused, may change the
    // rest of the school.
    EXPECT_EQ(school.gradeNames, (Strings{"七年级", "八年级"}));
    EXPECT_EQ(school.ClassCount(0), 4);
    // Six teachers: 王丽, 李强, 张华, 刘洋, 何军 and 赵敏; the refusal case shows 专门人 is not one of them.
    EXPECT_EQ(school.allTeachers.size(), 6u);
    EXPECT_EQ(school.timeRules.rules.size(), 1u);
    // The streamed text is built only when the check fails, that is when texts is not empty, so
    // front() is always valid there.
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, LessonRuleSheet, testing::ValuesIn(AllCases()), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "double required" becomes
    // "double_required".
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Without the sheet the import is what it was: no rows read at all, so
// nothing else of the program meets a rule.
TEST(LessonRuleSheetAbsent, AWorkbookWithoutItReadsNoRows)
{
    WorkbookContents without, headerOnly;
    std::string error;
    // The default SmallWorkbook has no rule sheet and must import with no rule rows and no
    // warnings.
    ASSERT_TRUE(ImportWorkbookContents(SmallWorkbook().Book(), without, error)) << error;
    EXPECT_TRUE(without.lessonRuleRows.empty());
    EXPECT_TRUE(without.warnings.empty());
    // A sheet with only its header reads no rows either.
    ASSERT_TRUE(ImportWorkbookContents(WithRules({}), headerOnly, error)) << error;
    EXPECT_TRUE(headerOnly.lessonRuleRows.empty());
}

}  // namespace
