// Every name the import accepts is one the data file holds: a timetable
// placed, saved and read again keeps every lesson, whatever line breaks,
// tabs and spaces the workbook's names were typed with.
#include "SkedDoc.h"
#include "TimetableAudit.h"
#include "Workbook.h"

#include <gtest/gtest.h>

#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "ScratchFolder.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Subjects with a line break (Alt+Enter), a tab, stray spaces and a space
// inside; grades with a line break and with a space inside; teachers with a
// trailing space and a line break. Two classes of one grade share no teacher.
CWorkbook NamesTypedByPeople()
{
    const Rows hours = {{"年级", "班数", "起始班", "结束班", "语\n文", "数\t学", " 英语\u3000", "道德 与法治", "早读"},
                        {"七年级\n", "2", "1", "2", "5", "5", "4", "2", "5"},
                        {"高一 (理)", "1", "1", "1", "5", "5", "4", "2", "5"},
                        {"结束"},
                        {"上午课数", "5"},
                        {"(含早自习)", "1"},
                        {"下午课数", "3"},
                        {"天数", "5"}};
    const Rows assignment = {{"年级", "班级", "语\n文", "数\t学", " 英语\u3000", "道德 与法治", "早读"},
                             {"七年级\n", "1", "王丽 ", "李\n强", "赵敏", "陈刚", "王丽 "},
                             {"七年级", "2", "张华", "刘洋", "孙静", "周涛", "张华"},
                             {"高一 (理)", "1", "吴磊 ", "郑欣", "冯雪", "何军", "吴磊"},
                             {"结束"}};
    CWorkbook book;
    book.sheets = {CWorkbookSheet({{"说明"}}), CWorkbookSheet(hours), CWorkbookSheet(assignment), CWorkbookSheet(),
                   CWorkbookSheet()};
    return book;
}

TEST(ImportedNamesRoundTrip, PlacedSavedAndReopenedKeepsEveryLesson)
{
    ScratchFolder folder("sked-names-round-trip");
    const CWorkbook book = NamesTypedByPeople();
    RecordingMessages messages;
    CSkedDoc placed;
    SchoolOf(placed).messages = &messages;
    placed.SetProgramFolder(folder.path.string());
    placed.OnNewDocument(book);
    ASSERT_EQ(SchoolOf(placed).gradeNames, (std::vector<std::string>{"七年级", "高一 (理)"}));
    EXPECT_FALSE(placed.ImportWarnings().empty());
    EXPECT_EQ(SchoolOf(placed).allTeachers.size(), 12u);  // "王丽 " and "王丽" are one teacher

    const CompletionOutcome outcome = placed.CompleteTimetable(-1, CompletionOptions{});
    ASSERT_EQ(outcome.unplaced, 0);
    ASSERT_EQ(LessonsLeft(placed.School()), 0);
    ASSERT_TRUE(placed.SaveDataFile());

    CSkedDoc reopened;
    SchoolOf(reopened).messages = &messages;
    reopened.SetProgramFolder(folder.path.string());
    reopened.OnNewDocument(book);
    EXPECT_EQ(reopened.WorkingFileStatus(), DataFileStatus::Read);
    EXPECT_EQ(LessonList(reopened.School()), LessonList(placed.School()));
    EXPECT_EQ(LessonsLeft(reopened.School()), 0);
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

}  // namespace
