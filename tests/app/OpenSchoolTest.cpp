// Another school in the same window: "打开学校..." (a folder or its
// workbook), "最近的学校" and "新建学校...". The question about unsaved
// changes comes first; the old folder's lock is released and the new
// one's taken; the title names the school's folder.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "CellWrites.h"
#include "CommandId.h"
#include "GuiFixture.h"
#include "ImportWarningsDialog.h"
#include "SchoolFolderDialog.h"
#include "SchoolFolderLock.h"
#include "SchoolSetUp.h"

namespace {

namespace fs = std::filesystem;

// The tiny workbook's school: 一年级 of three classes, 二年级 of two.
void MakeSchool(const fs::path& folder)
{
    fs::create_directories(folder);
    fs::copy_file(fs::path(SKED_FIXTURES_DIR) / "workbooks/tiny.xls", folder / "排课工作簿.xls");
}

// Whether another holder (sked-cli, a second window) could take the lock now.
bool LockFree(const fs::path& folder)
{
    CSchoolFolderLock other;
    std::string problem;
    return other.Acquire(folder.string(), std::chrono::milliseconds(0), problem) ==
           CSchoolFolderLock::Result::Locked;
}

std::string Slashed(const fs::path& folder)
{
    return folder.string() + "/";
}

// The main window with a settings store, on the small school as the writer
// of its folder, with a locked lesson "pkdata.txt" lacks; a second school
// beside it.
class OpenSchoolTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        frame.reset();
        frame = std::make_unique<CMainFrame>(*doc, &settings);
        frame->resize(1400, 800);
        frame->SetWarningsRunner([this](CImportWarningsDialog&) { ++warningLists; });
        frame->show();
        std::string problem;
        ASSERT_TRUE(doc->LockSchoolFolder(std::chrono::milliseconds(0), problem)) << problem;
        frame->InitialUpdate();
        view = frame->View();
        window = view->ClassWindow();
        MakeSchool(second);
        frame->SetOpenSchoolChooser([this](QWidget*) {
            ++chosen;
            return QString::fromStdString(second.string());
        });
        Place(*doc, 0, 0, 1, 0, "数学");
        frame->Action(CommandId::LockPlacedLessons)->trigger();
        ASSERT_TRUE(doc->HasUnsavedChanges());
    }
    void TearDown() override { frame.reset(); }  // before the settings it uses

    void Answer(QMessageBox::StandardButton answer)
    {
        frame->SetSaveQuestion([this, answer](QWidget*) {
            ++asked;
            return answer;
        });
    }

    [[nodiscard]] QMenu* RecentSchoolMenu() const
    {
        for (QAction* action : frame->menuBar()->actions().first()->menu()->actions())
            if (action->menu() && action->text() == QStringLiteral("最近的学校"))
                return action->menu();
        return nullptr;
    }

    [[nodiscard]] bool ShowsSecondSchool() const
    {
        return doc->ProgramFolder() == Slashed(second) &&
               SchoolOf(*doc).gradeNames == std::vector<std::string>{"一年级", "二年级"} &&
               frame->GradeSelector()->count() == 3 && view->ClassWindow() && view->ClassWindow()->isVisible();
    }

    QTemporaryDir store;
    QSettings settings{store.filePath(QStringLiteral("sked.ini")), QSettings::IniFormat};
    const fs::path second = folder.path / "第二中学";
    int asked = 0;
    int chosen = 0;
    int warningLists = 0;  // the workbooks' warnings shown
};

TEST_F(OpenSchoolTest, CancellingTheQuestionKeepsTheSchoolItsLockAndTheChange)
{
    Answer(QMessageBox::Cancel);
    frame->Action(CommandId::OpenSchool)->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(doc->ProgramFolder(), Slashed(folder.path));
    EXPECT_TRUE(Cell(0, 1, 0).Locked());
    EXPECT_FALSE(LockFree(folder.path));
}

TEST_F(OpenSchoolTest, TheSecondSchoolTakesTheWindowAndTheLock)
{
    Answer(QMessageBox::Discard);
    frame->Action(CommandId::OpenSchool)->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(ShowsSecondSchool());
    EXPECT_TRUE(LockFree(folder.path)) << "the old folder's lock is released";
    EXPECT_FALSE(LockFree(second)) << "the new folder's lock is taken";
    EXPECT_FALSE(doc->IsReadOnly());
    EXPECT_FALSE(doc->HasUnsavedChanges());
    EXPECT_FALSE(doc->CanUndo()) << "the old school's history went with it";
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Lumen学校排课系统 2011 - 第二中学[*]"));
    EXPECT_FALSE(DataFileWritten()) << "discarded";
    EXPECT_EQ(frame->RecentSchools(), QStringList{QString::fromStdString(Slashed(second))});
    ASSERT_NE(RecentSchoolMenu(), nullptr);
    EXPECT_TRUE(RecentSchoolMenu()->isEnabled());
    EXPECT_TRUE(RecentSchoolMenu()->actions()[0]->isVisible());
    EXPECT_FALSE(RecentSchoolMenu()->actions()[1]->isVisible());
    EXPECT_EQ(RecentSchoolMenu()->actions()[0]->text(), QStringLiteral("&1 %1").arg(Slashed(second).c_str()));
    EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);

    // The new school's windows work: a lesson placed by key is written to its own "pkdata.txt".
    window = view->ClassWindow();
    Hover(Cell(0, 1, 1));
    Key(Qt::Key_1);
    EXPECT_FALSE(Cell(0, 1, 1).IsEmpty());
    EXPECT_TRUE(fs::exists(second / "pkdata.txt"));
}

TEST_F(OpenSchoolTest, SavingFirstWritesTheOldSchoolsChange)
{
    Answer(QMessageBox::Save);
    frame->Action(CommandId::OpenSchool)->trigger();
    EXPECT_TRUE(DataFileWritten());
    EXPECT_TRUE(ShowsSecondSchool());
}

TEST_F(OpenSchoolTest, AWorkbookNamesItsSchoolAndAFolderWithoutOneIsRefused)
{
    Answer(QMessageBox::Discard);
    const fs::path empty = folder.path / "空文件夹";
    fs::create_directories(empty);
    const struct {
        fs::path chosen;
        bool opens;
    } cases[] = {{empty, false}, {folder.path / "没有这个文件夹", false}, {second / "排课工作簿.xls", true}};
    for (const auto& c : cases) {
        messages.texts.clear();
        frame->SetOpenSchoolChooser([&](QWidget*) { return QString::fromStdString(c.chosen.string()); });
        frame->Action(CommandId::OpenSchool)->trigger();
        EXPECT_EQ(ShowsSecondSchool(), c.opens) << c.chosen;
        EXPECT_EQ(messages.texts.size(), c.opens ? 0U : 1U) << c.chosen;
        if (!c.opens) {
            EXPECT_EQ(doc->ProgramFolder(), Slashed(folder.path)) << "the school shown stays";
            EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
        }
    }
}

TEST_F(OpenSchoolTest, ARecentSchoolOpensAgainAfterTheQuestion)
{
    Answer(QMessageBox::Discard);
    frame->Action(CommandId::OpenSchool)->trigger();
    const fs::path third = folder.path / "第三中学";
    MakeSchool(third);
    frame->SetOpenSchoolChooser([&](QWidget*) { return QString::fromStdString(third.string()); });
    frame->Action(CommandId::OpenSchool)->trigger();
    ASSERT_EQ(frame->RecentSchools(), (QStringList{QString::fromStdString(Slashed(third)),
                                                   QString::fromStdString(Slashed(second))}));

    frame->Action(CommandId::LockPlacedLessons)->trigger();  // an unsaved change in the third school
    Answer(QMessageBox::Cancel);
    asked = 0;
    RecentSchoolMenu()->actions()[1]->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc->ProgramFolder(), Slashed(third));

    Answer(QMessageBox::Discard);
    RecentSchoolMenu()->actions()[1]->trigger();
    EXPECT_TRUE(ShowsSecondSchool());
    EXPECT_TRUE(LockFree(third));
    EXPECT_EQ(frame->RecentSchools().first(), QString::fromStdString(Slashed(second)));
}

TEST_F(OpenSchoolTest, ANewSchoolInAFolderNotYetThereIsMadeAndOpened)
{
    Answer(QMessageBox::Discard);
    const fs::path fresh = folder.path / "新学校" / "初中部";
    frame->SetNewSchoolChooser([&](QWidget*) { return QString::fromStdString(fresh.string()); });
    frame->Action(CommandId::NewSchool)->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(fs::exists(fresh / "排课工作簿.xlsx"));
    EXPECT_EQ(doc->ProgramFolder(), Slashed(fresh));
    EXPECT_TRUE(doc->WorkbookLoaded());
    EXPECT_GT(SchoolOf(*doc).gradeCount, 0) << "the template's example grade";
    EXPECT_FALSE(LockFree(fresh));
    EXPECT_TRUE(LockFree(folder.path));
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral(" - 初中部")));
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_EQ(messages.texts[0].find("已建立 " + (fresh / "排课工作簿.xlsx").string()), 0U) << messages.texts[0];
}

// The dialog itself: a folder typed that is not there yet is taken for a
// new school (Qt's own folder dialog says "目录未找到"), and a workbook
// typed or picked names the school to open.
TEST(SchoolFolderDialog, TakesANewFolderForANewSchoolAndAWorkbookForASchoolToOpen)
{
    const QTemporaryDir place;
    MakeSchool(place.path().toStdString() + "/学校");
    const struct {
        CSchoolFolderDialog::Purpose purpose;
        QString typed;
        bool accepted;
    } cases[] = {
        {CSchoolFolderDialog::Purpose::NewSchool, QStringLiteral("新学校"), true},
        {CSchoolFolderDialog::Purpose::OpenSchool, QStringLiteral("学校/排课工作簿.xls"), true},
        {CSchoolFolderDialog::Purpose::OpenSchool, QStringLiteral("学校"), true},
    };
    for (const auto& c : cases) {
        CSchoolFolderDialog dialog(c.purpose, place.path(), nullptr);
        dialog.show();
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(c.typed);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed.toStdString();
        EXPECT_EQ(dialog.selectedFiles().value(0), place.path() + "/" + c.typed) << c.typed.toStdString();
    }
}

// Opening a school, the folder offers its workbook among its files (and no
// other file), so that it can be picked.
TEST(SchoolFolderDialog, ShowsTheWorkbookInAFolder)
{
    const QTemporaryDir place;
    MakeSchool(place.path().toStdString());
    QFile other(place.path() + "/课表.xls");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    CSchoolFolderDialog dialog(CSchoolFolderDialog::Purpose::OpenSchool, place.path(), nullptr);
    dialog.show();
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    const auto shown = [view] {  // the entries that can be picked
        QStringList names;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            if (const QModelIndex entry = view->model()->index(row, 0, root); entry.flags() & Qt::ItemIsEnabled)
                names << entry.data().toString();
        return names;
    };
    // The folder is read in the background: wait for the workbook, or for
    // time enough to have read it.
    const auto workbookShown = [&shown] { return shown().contains(QStringLiteral("排课工作簿.xls")); };
    EXPECT_TRUE(QTest::qWaitFor(workbookShown, 5000));
    EXPECT_FALSE(shown().contains(QStringLiteral("课表.xls")));
}

}  // namespace
