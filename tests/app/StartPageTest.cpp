// Starting without a folder: the school opened last opens again; the first
// time, or when its folder is gone, the start page offers the ways in
// ("打开学校...", "新建学校...", "示例学校", a recent school), which are
// the 文件 menu's own commands. The settings store and the documents
// folder are scratch ones: the tests never touch the user's home.
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "ClassTableTiaoKe.h"
#include "CommandId.h"
#include "ImportWarningsDialog.h"
#include "MainFrame.h"
#include "SampleSchool.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "StartPage.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = SKED_EXAMPLES_DIR;

// The tiny workbook's school: 一年级 of three classes, 二年级 of two.
void MakeSchool(const fs::path& folder)
{
    fs::create_directories(folder);
    fs::copy_file(fs::path(SKED_FIXTURES_DIR) / "workbooks/tiny.xls", folder / "排课工作簿.xls");
}

QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// The window as `sked` without an argument builds it: a document with no
// school yet, a settings store of its own.
class StartPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CSkedDoc>();
        SchoolOf(*doc).messages = &messages;
        frame = std::make_unique<CMainFrame>(*doc, &settings);
        frame->resize(1200, 800);
        frame->SetWarningsRunner([](CImportWarningsDialog&) {});
        frame->SetSampleSchoolPlaces({Q(scratch.path / "没有示例"), Q(kExamples)}, Q(documents));
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        frame.reset();  // before the document and the settings it uses
        doc.reset();
    }

    // The recent-schools list as an earlier run left it, newest first.
    void Remember(const QStringList& schools)
    {
        for (int i = 0; i < CMainFrame::kRecentFileCount; ++i)
            settings.setValue(QStringLiteral("Recent School List/School%1").arg(i + 1), schools.value(i));
    }

    // The school of that folder fills the window, with its commands.
    void ExpectShows(const fs::path& school) const
    {
        EXPECT_FALSE(frame->StartPageShown());
        EXPECT_EQ(doc->ProgramFolder(), school.string() + "/");
        EXPECT_TRUE(doc->WorkbookLoaded());
        EXPECT_TRUE(frame->View()->isVisible());
        EXPECT_TRUE(frame->View()->ClassWindow() && frame->View()->ClassWindow()->isVisible());
        EXPECT_TRUE(frame->GradeSelector()->isEnabled());
        EXPECT_GT(frame->GradeSelector()->count(), 1);
        for (const CommandId command : {CommandId::FileSave, CommandId::FilePrint, CommandId::ExportExcel,
                                        CommandId::AutoSchedule, CommandId::TeacherMode, CommandId::Find})
            EXPECT_TRUE(frame->Action(command)->isEnabled()) << static_cast<int>(command);
        EXPECT_TRUE(frame->windowTitle().endsWith(" - " + Q(school.filename()) + "[*]"))
            << frame->windowTitle().toStdString();
        EXPECT_EQ(frame->RecentSchools().value(0), Q(school) + "/");
    }

    ScratchFolder scratch{"sked-start"};
    const fs::path documents = scratch.path / "文档";
    QTemporaryDir store;
    QSettings settings{store.filePath(QStringLiteral("sked.ini")), QSettings::IniFormat};
    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(StartPageTest, TheFirstStartShowsTheStartPageWithOnlyTheWaysToASchool)
{
    frame->StartWithoutFolder();
    ASSERT_TRUE(frame->StartPageShown());
    EXPECT_TRUE(frame->StartPage()->isVisible());
    EXPECT_FALSE(frame->View()->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Lumen学校排课系统 2011[*]"));
    EXPECT_TRUE(frame->StartPage()->RecentButtons().isEmpty());
    for (const CommandId command : {CommandId::OpenSchool, CommandId::NewSchool, CommandId::Exit, CommandId::Help})
        EXPECT_TRUE(frame->Action(command)->isEnabled()) << static_cast<int>(command);
    // Nothing that reads or writes a school's folder: there is none.
    for (const CommandId command :
         {CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave, CommandId::FileSaveAs, CommandId::FilePrint,
          CommandId::ExportPdf, CommandId::ExportExcel, CommandId::PublishSite, CommandId::AutoSchedule,
          CommandId::CompleteTimetable, CommandId::UnplacedLessons, CommandId::TimetableQuality,
          CommandId::ClassModeEntry, CommandId::Find})
        EXPECT_FALSE(frame->Action(command)->isEnabled()) << static_cast<int>(command);
    EXPECT_FALSE(frame->GradeSelector()->isEnabled());
    frame->UpdateCommandStates();  // as a menu about to show does
    EXPECT_FALSE(frame->Action(CommandId::FileSave)->isEnabled());
    QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(fs::exists("pkdata.txt")) << "nothing saved where the program started";
    EXPECT_TRUE(messages.texts.empty());
}

// Without an argument: the school opened last, while its folder has a
// workbook; otherwise the start page, listing the schools remembered.
TEST_F(StartPageTest, TheLastSchoolOpensAndTheStartPageShowsWhenItIsGone)
{
    const fs::path last = scratch.path / "第一中学";
    const fs::path earlier = scratch.path / "第二中学";
    MakeSchool(earlier);
    const struct {
        const char* name;
        std::function<void()> prepare;
        bool opens;
    } cases[] = {
        {"the last school is there", [&] { MakeSchool(last); }, true},
        {"its workbook is gone", [&] { fs::remove(last / "排课工作簿.xls"); }, false},
        {"its folder is gone", [&] { fs::remove_all(last); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        Remember({Q(last) + "/", Q(earlier) + "/"});
        TearDown();
        SetUp();
        frame->StartWithoutFolder();
        if (c.opens) {
            ExpectShows(last);
            continue;
        }
        EXPECT_TRUE(frame->StartPageShown());
        EXPECT_FALSE(doc->WorkbookLoaded());
        ASSERT_EQ(frame->StartPage()->RecentButtons().size(), 2);
        EXPECT_EQ(frame->StartPage()->RecentButtons()[0]->isEnabled(), fs::exists(last)) << "a gone folder is greyed";
        EXPECT_EQ(frame->StartPage()->RecentButtons()[1]->text(), Q(earlier) + "/");
        EXPECT_TRUE(frame->StartPage()->RecentButtons()[1]->isEnabled());
        EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    }
}

// Each button of the start page opens a school in the window, through the
// 文件 menu's command (its chooser replaced here as the menu's tests do).
TEST_F(StartPageTest, EachWayInOpensItsSchool)
{
    const fs::path existing = scratch.path / "实验中学";
    const fs::path fresh = scratch.path / "新学校" / "初中部";
    const fs::path copy = documents / "sked-示例学校";
    const struct {
        const char* name;
        std::function<QPushButton*(CStartPage&)> button;
        fs::path opens;
    } cases[] = {
        {"打开学校...", [](CStartPage& page) { return page.OpenButton(); }, existing},
        {"新建学校...", [](CStartPage& page) { return page.NewButton(); }, fresh},
        {"示例学校", [](CStartPage& page) { return page.SampleButton(); }, copy},
        {"a recent school", [](CStartPage& page) { return page.RecentButtons().value(1); }, existing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(existing);
        MakeSchool(existing);
        Remember({Q(scratch.path / "不在了"), Q(existing) + "/"});
        TearDown();
        SetUp();
        frame->SetOpenSchoolChooser([&](QWidget*) { return Q(existing / "排课工作簿.xls"); });
        frame->SetNewSchoolChooser([&](QWidget*) { return Q(fresh); });
        frame->StartWithoutFolder();
        ASSERT_TRUE(frame->StartPageShown());
        QPushButton* button = c.button(*frame->StartPage());
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ExpectShows(c.opens);
        messages.texts.clear();
    }
    EXPECT_TRUE(fs::exists(fresh / "排课工作簿.xlsx"));
    // The sample's copy has its stored timetable; the shipped one is untouched.
    EXPECT_TRUE(fs::exists(copy / "排课工作簿.xls"));
    EXPECT_TRUE(fs::exists(copy / "pkdata.txt"));
    EXPECT_EQ(fs::file_size(copy / "pkdata.txt"), fs::file_size(kExamples / "pkdata.txt"));
}

// A way in that fails says why and leaves the start page as it was.
TEST_F(StartPageTest, AWayInThatFailsKeepsTheStartPage)
{
    const fs::path empty = scratch.path / "空文件夹";
    fs::create_directories(empty);
    frame->SetSampleSchoolPlaces({Q(scratch.path / "没有示例")}, Q(documents));
    frame->SetOpenSchoolChooser([&](QWidget*) { return Q(empty); });
    Remember({Q(empty) + "/"});
    frame->StartWithoutFolder();
    ASSERT_TRUE(frame->StartPageShown());
    const auto clicks = {frame->StartPage()->OpenButton(), frame->StartPage()->SampleButton(),
                         frame->StartPage()->RecentButtons().value(0)};
    for (QPushButton* button : clicks) {
        messages.texts.clear();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(frame->StartPageShown()) << button->text().toStdString();
        EXPECT_EQ(messages.texts.size(), 1U) << button->text().toStdString();
        EXPECT_FALSE(frame->Action(CommandId::FileSave)->isEnabled());
    }
    EXPECT_FALSE(fs::exists(documents / "sked-示例学校")) << "no copy without a sample";
    EXPECT_FALSE(fs::exists(empty / "pkdata.txt"));
}

TEST(SampleSchool, IsFoundBesideTheProgramInTheBuildTreeOrInstalled)
{
    EXPECT_EQ(sample_school::Candidates("/home/me/sked/build/src/app"),
              (QStringList{"/home/me/sked/examples", "/home/me/sked/build/src/share/sked/examples",
                           "/usr/share/sked/examples"}));
    EXPECT_EQ(sample_school::Candidates("/opt/sked/bin").value(1), "/opt/sked/share/sked/examples");
    ScratchFolder scratch("sked-sample");
    const fs::path bare = scratch.path / "空";
    fs::create_directories(bare);
    const struct {
        QStringList candidates;
        QString found;
    } cases[] = {
        {{Q(bare), Q(kExamples)}, Q(kExamples)},
        {{Q(kExamples), Q(bare)}, Q(kExamples)},
        {{Q(bare), Q(scratch.path / "没有")}, ""},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sample_school::Find(c.candidates), c.found) << c.candidates.join(" ").toStdString();
    EXPECT_EQ(sample_school::CopyFolder("/home/me/文档"), QStringLiteral("/home/me/文档/sked-示例学校"));
}

// The copy is made once: the user's changes to it stay.
TEST(SampleSchool, TheCopyIsMadeOnceAndKeptAsTheUserChangedIt)
{
    ScratchFolder scratch("sked-sample");
    const QString copy = Q(scratch.path / "文档" / "sked-示例学校");
    QString error;
    ASSERT_TRUE(sample_school::MakeCopy(Q(kExamples), copy, error)) << error.toStdString();
    const fs::path data = fs::path(copy.toStdString()) / "pkdata.txt";
    fs::resize_file(data, 10);
    ASSERT_TRUE(sample_school::MakeCopy(Q(kExamples), copy, error)) << error.toStdString();
    EXPECT_EQ(fs::file_size(data), 10U);
    EXPECT_FALSE(sample_school::MakeCopy("", Q(scratch.path / "另一个"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(fs::exists(scratch.path / "另一个"));
}

}  // namespace
