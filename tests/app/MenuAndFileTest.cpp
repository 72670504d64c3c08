/*
 * Checks the menus, tool bar and file commands of the main window, plus how a school folder is
 * found from a command-line argument. Items flattens a menu into strings, which the first test
 * compares with the whole expected menu bar. The other tests trigger file commands by id, with
 * injected choosers, and inspect the files written, the recent-file list kept in a QSettings
 * store, and the grade selector of a school with no grades. CSkedApp::SchoolFolderOf is checked
 * directly against a temporary folder holding workbooks.
 */
#include <QComboBox>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

#include "GuiFixture.h"
#include "SkedApp.h"

namespace {

using MenuAndFileTest = GuiFixture;

// The items of a menu as the user reads them: text, then the shortcut
// after a tab; "-" for a separator; hidden items left out.
std::vector<std::string> Items(const QMenu& menu)
{
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            items.emplace_back("-");
            continue;
        }
        std::string item = action->text().toStdString();
        // QKeySequence::toString defaults to portable text such as Ctrl+N, which is the form the
        // expected lists use.
        if (!action->shortcut().isEmpty())
            item += "\t" + action->shortcut().toString().toStdString();
        items.push_back(item);
    }
    return items;
}

// Each menu title is followed by its visible items in order, with & marking the mnemonic. A
// submenu such as 最近的学校 appears only by its title.
TEST_F(MenuAndFileTest, TheMenusHoldTheirItemsInOrder)
{
    using Items_ = std::vector<std::string>;
    const std::vector<std::pair<std::string, Items_>> expected = {
        {"文件(&F)",
         {"新建(&N)\tCtrl+N", "打开(&O)...\tCtrl+O", "保存(&S)\tCtrl+S", "另存为(&A)...", "新建学校...", "打开学校...",
          "最近的学校", "-", "打印(&P)...\tCtrl+P", "打印预览(&V)", "导出PDF...", "导出Excel...", "发布网页...",
          "打印设置(&R)...", "-", "最近文件", "-", "退出(&X)"}},
        {"编辑(&E)",
         {"撤消(&U)\tCtrl+Z", "重做(&R)\tCtrl+Y", "-", "锁定己排课程", "解锁所有课程", "-", "自动排课\tF9",
          "完成排课\tCtrl+F9", "未排课程", "排课质量", "调代课..."}},
        {"查看(&V)",
         {"工具栏(&T)", "状态栏(&S)", "-", "班级课表(&B)\tCtrl+1", "教师个人表(&G)\tCtrl+2", "总表(&Z)\tCtrl+3", "-",
          "查找班级或教师(&F)...\tCtrl+F"}},
        {"设置", {"显示教师任课小表"}},
        {"帮助(&H)", {"使用帮助", "关于 排课系统(&A)..."}},
    };
    const QList<QAction*> menus = frame->menuBar()->actions();
    // The counts are checked first so that the indexed loop cannot run past the menu bar.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(menus[static_cast<qsizetype>(i)]->text().toStdString(), expected[i].first);
        EXPECT_EQ(Items(*menus[static_cast<qsizetype>(i)]->menu()), expected[i].second) << expected[i].first;
    }
    EXPECT_FALSE(frame->Action(57616)->isEnabled());  // the empty recent-file list
}

// Tool bar actions other than separators are collected by the command id each keeps in its data,
// and that order must match exactly. The ten entries listed here must also carry the given status
// tip.
TEST_F(MenuAndFileTest, ToolBarButtonsAndTheirPrompts)
{
    const struct {
        int command;
        const char* prompt;
    } buttons[] = {{57600, "建立新文档"}, {57601, "打开一个现有文档"}, {57603, "保存活动文档"},
                   {57607, "打印活动文档"}, {32778, "调课"},           {32782, "教师个人表"},
                   {32780, "总表"},         {32774, "自动排当前年级课表"}, {32787, "操作提示"},
                   {32800, "排完当前年级(全校: 所有年级)能排的所有课程, 必要时移动未锁定的课"}};
    std::vector<int> shown;
    for (const QAction* action : frame->ToolBar()->actions())
        if (!action->isSeparator())
            shown.push_back(action->data().toInt());
    EXPECT_EQ(shown, (std::vector<int>{57600, 57601, 57603, 57607, 32778, 32782, 32780, 32774, 32800, 32787, 32797}));
    for (const auto& button : buttons)
        EXPECT_EQ(frame->Action(button.command)->statusTip().toStdString(), button.prompt) << button.command;
}

// Save writes pkdata.txt, which DataFileWritten checks, and puts at least one file into the
// folder's pkdatabak.
TEST_F(MenuAndFileTest, SaveWritesTheDataFileAndABackup)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    frame->Action(57603)->trigger();
    EXPECT_TRUE(DataFileWritten());
    EXPECT_FALSE(std::filesystem::is_empty(folder.path / "pkdatabak"));
}

// After a lock change, Save As writes only the chosen path: the working file stays unwritten and
// the document still counts as unsaved.
TEST_F(MenuAndFileTest, SaveAsWritesWhereTheUserChoosesAndLeavesTheWorkingFile)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    frame->Action(32793)->trigger();  // locks: a change the working file lacks
    const auto chosen = folder.path / "copy.txt";
    frame->SetSaveAsChooser([&](QWidget*) { return QString::fromStdString(chosen.string()); });
    frame->Action(57604)->trigger();
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_FALSE(DataFileWritten());
    EXPECT_TRUE(doc->HasUnsavedChanges());  // still not in "pkdata.txt"
}

TEST_F(MenuAndFileTest, ExitClosesTheMainWindow)
{
    ASSERT_TRUE(frame->isVisible());
    frame->Action(57665)->trigger();
    EXPECT_FALSE(frame->isVisible());
}

// A second frame with its own INI store opens five data files in turn, with Discard answering any
// save question. The list keeps the last four, newest first: files[4] down to files[1]. The
// empty-list entry 57616 is hidden once the list has entries.
TEST_F(MenuAndFileTest, TheRecentFileListKeepsTheLastFourFilesOpened)
{
    QTemporaryDir store;
    QSettings settings(store.filePath("sked.ini"), QSettings::IniFormat);
    CMainFrame withSettings(*doc, &settings);
    withSettings.resize(900, 600);
    withSettings.show();
    withSettings.InitialUpdate();
    withSettings.SetSaveQuestion([](QWidget*) { return QMessageBox::Discard; });  // each file replaces the last
    std::vector<QString> files;
    for (int i = 0; i < 5; ++i) {
        files.push_back(QString::fromStdString((folder.path / ("t" + std::to_string(i) + ".txt")).string()));
        ASSERT_TRUE(doc->WriteDataFile(files.back().toStdString()));
        // The chooser captures files by reference and returns its last element, so each trigger
        // opens the file just written.
        withSettings.View()->SetFileChooser([&](QWidget*) { return files.back(); });
        withSettings.Action(57601)->trigger();
    }
    EXPECT_EQ(withSettings.RecentFiles(), (QStringList{files[4], files[3], files[2], files[1]}));
    EXPECT_FALSE(withSettings.Action(57616)->isVisible());
}

TEST(EmptySchool, TheGradeSelectorHoldsOnlyTheWholeSchool)
{
    // A default CSkedDoc has no grades. Before InitialUpdate, FillGradeSelector adds nothing and
    // returns 0; after it, the selector holds only 全校, selected.
    CSkedDoc doc;
    CMainFrame frame(doc, nullptr);
    EXPECT_EQ(frame.FillGradeSelector(), 0);  // no document given yet: nothing added
    EXPECT_EQ(frame.GradeSelector()->count(), 0);
    frame.resize(800, 600);
    frame.show();
    frame.InitialUpdate();
    ASSERT_EQ(frame.GradeSelector()->count(), 1);
    EXPECT_EQ(frame.GradeSelector()->itemText(0), "全校");
    EXPECT_EQ(frame.GradeSelector()->currentIndex(), 0);
    frame.Action(32774)->trigger();  // nothing to schedule, nothing breaks
    frame.Action(32780)->trigger();
    frame.Action(32778)->trigger();
    // Switching to the whole-school window and back still ends in TIAOKE mode.
    EXPECT_EQ(sked::ViewModeName(frame.View()->State().mode), "TIAOKE");
}

TEST(SchoolFolder, TheCommandLineNamesAFolderOrItsWorkbook)
{
    // SchoolFolderOf accepts a folder, or a file named 排课工作簿 with the .xls or .xlsx extension, and
    // returns the folder with a trailing slash. Any other file name, a missing path or an empty
    // argument gives an empty string.
    QTemporaryDir school;
    const QString workbook = school.filePath("排课工作簿.xls");
    // Opening for writing creates an empty file, which is enough for the name checks; the
    // temporary QFile closes it at the end of the statement.
    QFile(workbook).open(QIODevice::WriteOnly);
    const QString xlsx = school.filePath("排课工作簿.xlsx");
    QFile(xlsx).open(QIODevice::WriteOnly);
    const QString other = school.filePath("other.xls");
    QFile(other).open(QIODevice::WriteOnly);
    const QString folder = school.path() + "/";
    EXPECT_EQ(CSkedApp::SchoolFolderOf(""), "") << "no argument names no folder, not the program's";
    EXPECT_EQ(CSkedApp::SchoolFolderOf(school.path()), folder);
    EXPECT_EQ(CSkedApp::SchoolFolderOf(workbook), folder);
    EXPECT_EQ(CSkedApp::SchoolFolderOf(xlsx), folder);
    EXPECT_EQ(CSkedApp::SchoolFolderOf(other), "");
    EXPECT_EQ(CSkedApp::SchoolFolderOf(school.filePath("missing")), "");
}

}  // namespace
