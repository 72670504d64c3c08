// "导出Excel..." and "新建学校..." in the 文件 menu, with the file and folder
// choosers replaced.
#include "GuiFixture.h"

#include <QAction>

#include "CommandId.h"
#include "ExportedXlsx.h"
#include "FileBytes.h"
#include "SchoolSetUp.h"
#include "TimetablePrinting.h"
#include "XlsxReader.h"

namespace {

namespace fs = std::filesystem;

class ExcelCommandsTest : public GuiFixture {};

TEST_F(ExcelCommandsTest, ExportWritesTheSheetsOfTheTimetableShown)
{
    Place(*doc, 0, 1, 2, 1, "数学");
    const fs::path chosen = folder.path / "课表";  // the extension is added
    frame->SetExportChooser([&](QWidget*) { return QString::fromStdString(chosen.string()); });
    frame->Action(CommandId::ExportExcel)->trigger();
    EXPECT_TRUE(messages.texts.empty());
    CWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadXlsxWorkbook(chosen.string() + ".xlsx", book, error)) << error;
    ASSERT_EQ(book.SheetCount(), 4);  // 目录, 班级课表, 教师课表, 总表
    EXPECT_EQ(book.Sheet(2).Text(4, 1), SchoolOf(*doc).ClassTable(0, 0)->title);  // under the title block
    // 总表: 七年级(2)班 on row 6; 星期二 row 2 (the third row of the day) is column 2 + 5 + 2.
    EXPECT_EQ(book.Sheet(4).Text(6, 1), "七年级(2)班");
    EXPECT_EQ(book.Sheet(4).Text(6, 9), "数学");
    EXPECT_TRUE(frame->NoticeShown());
}

// "总表" is laid out for A3 until the whole-school table's paper is chosen
// in "打印设置"; then for that paper.
TEST_F(ExcelCommandsTest, TheWholeSchoolSheetFollowsThePaperChosenForTheWholeSchoolTable)
{
    const fs::path chosen = folder.path / "课表.xlsx";
    frame->SetExportChooser([&](QWidget*) { return QString::fromStdString(chosen.string()); });
    const auto paperOfWholeSchoolSheet = [&] {
        frame->Action(CommandId::ExportExcel)->trigger();
        ExportedXlsx book;
        std::string error;
        EXPECT_TRUE(book.Read(chosen.string(), error)) << error;
        return book.Sheet("总表").child("pageSetup").attribute("paperSize").as_int();
    };
    EXPECT_EQ(paperOfWholeSchoolSheet(), 8) << "A3";
    frame->Action(32780)->trigger();  // the whole-school table
    for (const auto& [paper, code] : {std::pair{QPageSize::A4, 9}, std::pair{QPageSize::A3, 8}}) {
        frame->Printing().SetSchoolPaperChooser(
            [paper = paper](QPageSize::PageSizeId, QWidget*) { return std::optional(paper); });
        frame->Action(CommandId::FilePrintSetup)->trigger();
        EXPECT_EQ(paperOfWholeSchoolSheet(), code);
    }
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

// "导出Excel..." (which adds ".xlsx" to a name without it) onto the
// school's timetable through a link, onto its workbook's name or into its
// backups, and "新建学校..." into its backups: a message, and the files as
// they were.
TEST_F(ExcelCommandsTest, NoOutputWritesOverTheSchoolsFiles)
{
    fs::create_directory(folder.path / "pkdatabak");
    WriteBytes(folder.path / "pkdata.txt", "the stored timetable");
    fs::create_symlink("pkdata.txt", folder.path / "link.xlsx");
    for (const char* name : {"link.xlsx", "排课工作簿.xlsx", "pkdatabak/课表.xlsx"}) {
        SCOPED_TRACE(name);
        messages.texts.clear();
        const fs::path chosen = folder.path / name;
        frame->SetExportChooser([&](QWidget*) { return QString::fromStdString(chosen.string()); });
        frame->Action(CommandId::ExportExcel)->trigger();
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0].find("无法导出 " + chosen.string() + ": 这是学校的"), 0u) << messages.texts[0];
    }
    messages.texts.clear();
    const fs::path school = folder.path / "pkdatabak" / "新学校";
    frame->SetNewSchoolChooser([&](QWidget*) { return QString::fromStdString(school.string()); });
    frame->Action(CommandId::NewSchool)->trigger();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("pkdatabak"), std::string::npos) << messages.texts[0];

    EXPECT_EQ(ReadBytes(folder.path / "pkdata.txt"), "the stored timetable");
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.xlsx"));
    EXPECT_FALSE(fs::exists(folder.path / "排课工作簿.xlsx"));
    EXPECT_TRUE(fs::is_empty(folder.path / "pkdatabak"));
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
    ASSERT_EQ(book.SheetCount(), 7);  // the five read by position, then 学校信息 and 排课规则
    EXPECT_EQ(book.Sheet(6).Name(), "学校信息");
    EXPECT_EQ(book.Sheet(7).Name(), "排课规则");
    const std::string bytes = ReadBytes(school / "排课工作簿.xlsx");

    frame->Action(CommandId::NewSchool)->trigger();  // the same folder again: refused, nothing replaced
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_NE(messages.texts[1].find("文件夹不是空的"), std::string::npos) << messages.texts[1];
    EXPECT_EQ(ReadBytes(school / "排课工作簿.xlsx"), bytes);
}

}  // namespace
