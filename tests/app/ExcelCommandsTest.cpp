// "导出Excel..." and "新建学校..." in the 文件 menu, with the file and folder
// choosers replaced.
#include "GuiFixture.h"

#include <QAction>

#include "CommandId.h"
#include "FileBytes.h"
#include "XlsxReader.h"

namespace {

namespace fs = std::filesystem;

class ExcelCommandsTest : public GuiFixture {};

TEST_F(ExcelCommandsTest, ExportWritesTheThreeSheetsOfTheTimetableShown)
{
    Place(*doc, 0, 1, 2, 1, "数学");
    const fs::path chosen = folder.path / "课表";  // the extension is added
    frame->SetExportChooser([&](QWidget*) { return QString::fromStdString(chosen.string()); });
    frame->Action(CommandId::ExportExcel)->trigger();
    EXPECT_TRUE(messages.texts.empty());
    CWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadXlsxWorkbook(chosen.string() + ".xlsx", book, error)) << error;
    ASSERT_EQ(book.SheetCount(), 3);
    EXPECT_EQ(book.Sheet(1).Text(1, 1), doc->ClassTable(0, 0)->title);
    // 总表: 七年级(2)班 on row 4; 星期二 row 2 (the third row of the day) is column 2 + 5 + 2.
    EXPECT_EQ(book.Sheet(3).Text(4, 1), "七年级(2)班");
    EXPECT_EQ(book.Sheet(3).Text(4, 9), "数学");
    EXPECT_TRUE(frame->NoticeShown());
}

TEST_F(ExcelCommandsTest, ExportSaysWhyItFailedAndCancelWritesNothing)
{
    frame->SetExportChooser([](QWidget*) { return QString(); });
    frame->Action(CommandId::ExportExcel)->trigger();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(fs::is_empty(folder.path));
    const fs::path nowhere = folder.path / "no" / "课表.xlsx";
    frame->SetExportChooser([&](QWidget*) { return QString::fromStdString(nowhere.string()); });
    frame->Action(CommandId::ExportExcel)->trigger();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].find("无法导出 " + nowhere.string() + ": "), 0u) << messages.texts[0];
}

TEST_F(ExcelCommandsTest, NewSchoolWritesATemplateIntoANewFolderOnly)
{
    const fs::path school = folder.path / "新学校";
    frame->SetNewSchoolChooser([&](QWidget*) { return QString::fromStdString(school.string()); });
    frame->Action(CommandId::NewSchool)->trigger();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].find("已建立 " + (school / "排课工作簿.xlsx").string()), 0u) << messages.texts[0];
    CWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadXlsxWorkbook((school / "排课工作簿.xlsx").string(), book, error)) << error;
    EXPECT_EQ(book.SheetCount(), 5);
    const std::string bytes = ReadBytes(school / "排课工作簿.xlsx");

    frame->Action(CommandId::NewSchool)->trigger();  // the same folder again: refused, nothing replaced
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_NE(messages.texts[1].find("文件夹不是空的"), std::string::npos) << messages.texts[1];
    EXPECT_EQ(ReadBytes(school / "排课工作簿.xlsx"), bytes);
}

}  // namespace
