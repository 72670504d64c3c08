// The main window lists the workbook's mistakes once after the school is
// opened: one dialog with one line per warning, none for a clean workbook.
#include <gtest/gtest.h>

#include <memory>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ImportWarningsDialog.h"
#include "MainFrame.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"
#include "Workbook.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

CWorkbook School(const std::string& classCount, const std::string& teacher)
{
    const Rows hours = {{"年级", "班数", "起始班", "结束班", "语文"},
                        {"七年级", classCount, "1", "2", "5"},
                        {"结束"},
                        {"上午课数", "4"},
                        {"下午课数", "3"},
                        {"天数", "5"}};
    const Rows assignment = {{"年级", "班级", "语文"}, {"七年级", "1", teacher}, {"", "2", "王丽"}, {"结束"}};
    CWorkbook book;
    book.sheets = {CWorkbookSheet({{"说明"}}), CWorkbookSheet(hours), CWorkbookSheet(assignment), CWorkbookSheet(),
                   CWorkbookSheet()};
    return book;
}

// What the dialog showed each time the window put one up.
struct ShownLists {
    std::vector<QStringList> lists;
    QString title;
    bool closedByOk = false;

    CMainFrame::WarningsRunner Runner()
    {
        return [this](CImportWarningsDialog& dialog) {
            QStringList lines;
            for (int i = 0; i < dialog.List()->count(); ++i)
                lines << dialog.List()->item(i)->text();
            lists.push_back(lines);
            title = dialog.windowTitle();
            dialog.show();
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            closedByOk = dialog.result() == QDialog::Accepted;
        };
    }
};

class ImportWarningsTest : public testing::Test {
protected:
    // Start-up as the application does it: the document reads the workbook,
    // then the window is shown and updated.
    void Open(const CWorkbook& book)
    {
        SchoolOf(doc).messages = &messages;
        doc.SetProgramFolder(folder.path.string());
        doc.OnNewDocument(book);
        frame = std::make_unique<CMainFrame>(doc, nullptr);
        frame->SetWarningsRunner(shown.Runner());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->InitialUpdate();
    }

    ScratchFolder folder{"sked-import-warnings"};
    RecordingMessages messages;
    CSkedDoc doc;
    std::unique_ptr<CMainFrame> frame;
    ShownLists shown;
};

TEST_F(ImportWarningsTest, TheWindowListsTheWorkbooksMistakesOnceAfterOpening)
{
    Open(School("２", "王丽 "));
    ASSERT_EQ(shown.lists.size(), 1u);
    EXPECT_EQ(shown.lists[0], (QStringList{QStringLiteral("课时表 第2行 B列: 全角数字 \"２\" 读作 \"2\""),
                                           QStringLiteral("课务分工 第2行 C列: 教师名 \"王丽 \" 前后的空格已去掉, 读作 \"王丽\"")}));
    EXPECT_EQ(shown.title, QStringLiteral("工作簿中的问题"));
    EXPECT_TRUE(shown.closedByOk);
    EXPECT_TRUE(messages.texts.empty());  // a list, not a box per warning
    EXPECT_EQ(SchoolOf(doc).ClassCount(0), 2);  // read as meant
    EXPECT_EQ(SchoolOf(doc).allTeachers, std::vector<std::string>{"王丽"});
}

TEST_F(ImportWarningsTest, ACleanWorkbookShowsNothing)
{
    Open(School("2", "王丽"));
    EXPECT_TRUE(shown.lists.empty());
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
