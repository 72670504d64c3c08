// "调代课" on the small school (no dates: days are named by week): an absence
// entered, its lesson covered by a key, the change listed for the day and
// written to "调代课.txt", and undone and redone from the window.
#include <future>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include "CommandId.h"
#include "CoverWindow.h"
#include "FileBytes.h"
#include "GuiFixture.h"
#include "SchoolFolderLock.h"

namespace {

// The three lessons are set up so that 张伟's absence leaves exactly one lesson to cover on Monday,
// with one teacher busy and one free at that hour.
class CoverWindowTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        doc->ReadCoverRecord();  // as opening the school folder does: none yet
        // Monday: 张伟 gives 语文 to 七年级(1) in period 1, while 李强 is busy in 七年级(2)
        // and 陈静 (语文 too, in 八年级) is free until period 2.
        Place(*doc, 0, 0, 1, 0, "语文");
        Place(*doc, 0, 1, 1, 0, "数学");
        // Place takes grade, class, row and day. This puts 陈静's own lesson in grade 1 at row 2,
        // leaving her row 1 free.
        Place(*doc, 1, 0, 2, 0, "语文");
    }

    // The command creates the window on first use. The window is then set to week 1, day index 0,
    // and made active so that key clicks reach its lists. Returns nullptr if the command made no
    // window.
    CCoverWindow* Open()
    {
        frame->Action(CommandId::CoverLessons)->trigger();
        CCoverWindow* covers = frame->CoverWindow();
        if (covers) {
            covers->ChooseDay({1, 0});
            covers->activateWindow();
            (void)QTest::qWaitForWindowActive(covers);
        }
        return covers;
    }

    // A missing record file reads as an empty string, so a search for a name fails the same way
    // whether the file is absent or simply lacks that name.
    [[nodiscard]] std::string RecordFile() const
    {
        const std::filesystem::path path = folder.path / "调代课.txt";
        return std::filesystem::exists(path) ? ReadBytes(path) : std::string();
    }
};

TEST_F(CoverWindowTest, ComesAfterTheQualityInTheEditMenuAndNamesDaysByWeek)
{
    QList<QAction*> edit;
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->text() == QStringLiteral("编辑(&E)"))
            edit = menu->menu()->actions();
    const int quality = static_cast<int>(edit.indexOf(frame->Action(CommandId::TimetableQuality)));
    ASSERT_GE(quality, 0);
    EXPECT_EQ(edit.indexOf(frame->Action(CommandId::CoverLessons)), quality + 1);
    // The window does not exist until the command is triggered.
    EXPECT_EQ(frame->CoverWindow(), nullptr) << "made on first use";

    CCoverWindow* covers = Open();
    ASSERT_NE(covers, nullptr);
    EXPECT_TRUE(covers->isVisible());
    EXPECT_EQ(covers->windowTitle(), QStringLiteral("调代课"));
    EXPECT_EQ(covers->DayLines(), QStringList{QStringLiteral("这一天没有调代课")});
    const auto* dayBox = covers->DayList()->parentWidget();
    ASSERT_NE(qobject_cast<const QGroupBox*>(dayBox), nullptr);
    EXPECT_EQ(qobject_cast<const QGroupBox*>(dayBox)->title(), QStringLiteral("第1周 星期一 的调代课 (按班级)"));
    EXPECT_TRUE(covers->AbsenceLines().isEmpty());
    // Day indexes start at 0, so 3 is the fourth day.
    EXPECT_FALSE(covers->ChooseDay({1, 3})) << "a three-day week has no Thursday";
}

TEST_F(CoverWindowTest, AnAbsenceIsCoveredByAKeyListedWrittenAndUndone)
{
    CCoverWindow* covers = Open();
    ASSERT_NE(covers, nullptr);
    // The second argument sets how many days the absence covers, here one, and an empty periods
    // string means the whole day. On failure the status line and the last message explain why.
    ASSERT_TRUE(covers->AddAbsence(QStringLiteral("张伟"), 1, QString(), QStringLiteral("病假")))
        << covers->StatusLine().toStdString() << messages.texts.back();
    EXPECT_EQ(covers->AbsenceLines(), QStringList{QStringLiteral("张伟 第1周 星期一 全天 (病假)")});
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 未安排")});
    const QStringList offers = covers->OfferLines();
    ASSERT_GE(offers.size(), 3) << offers.join('\n').toStdString();
    EXPECT_EQ(covers->ChosenLessonLine(), QStringLiteral("第1周 星期一 第1节 七年级(1) 语文 张伟: 未安排"));
    // The offers rank a same-subject teacher first and the class's own teacher next. The last
    // offer is self-study, watched by 陈静.
    EXPECT_EQ(offers[0], QStringLiteral("1. 代课: 陈静 (同科, 本学期已代 0 节)"));
    EXPECT_EQ(offers[1], QStringLiteral("2. 代课: 王芳 (本班, 本学期已代 0 节)"));
    EXPECT_FALSE(offers.join('\n').contains(QStringLiteral("李强"))) << "busy then";
    EXPECT_TRUE(offers.back().endsWith(QStringLiteral("自习, 陈静看班"))) << offers.back().toStdString();

    covers->LessonList()->setFocus();
    // Key 1 takes the first offer for the chosen lesson and writes it to the record file.
    QTest::keyClick(covers->LessonList(), Qt::Key_1);
    EXPECT_TRUE(covers->StatusLine().startsWith(QStringLiteral("已安排: 第1周 星期一 第1节 七年级(1) 语文 张伟: 陈静代课")))
        << covers->StatusLine().toStdString();
    EXPECT_TRUE(covers->StatusLine().endsWith(QStringLiteral("；这次请假的课都安排好了")));
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 陈静代课")});
    EXPECT_EQ(covers->DayLines(),
              (QStringList{QStringLiteral("七年级(1)"), QStringLiteral("  第1节 语文 张伟: 陈静代课")}));
    EXPECT_EQ(covers->ChosenLessonLine(),
              QStringLiteral("第1周 星期一 第1节 七年级(1) 语文 张伟: 陈静代课 (另选一项即替换)"));
    EXPECT_NE(RecordFile().find("陈静"), std::string::npos) << RecordFile();
    const auto* days = covers->findChild<QComboBox*>(QStringLiteral("dayChooser"));
    ASSERT_NE(days, nullptr);
    // The day chooser counts that day's changes in its label. Days without changes show the bare
    // name.
    EXPECT_EQ(days->itemText(0), QStringLiteral("第1周 星期一  (调代课 1)"));
    EXPECT_EQ(days->itemText(1), QStringLiteral("第1周 星期二"));
    EXPECT_TRUE(frame->Action(CommandId::Undo)->isEnabled());

    // Ctrl+Z in this window: the main window's 撤消.
    QTest::keyClick(covers->LessonList(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 未安排")});
    EXPECT_EQ(covers->DayLines(), QStringList{QStringLiteral("这一天没有调代课")});
    EXPECT_EQ(RecordFile().find("陈静"), std::string::npos) << RecordFile();
    // After an undo, the status line no longer reports the change that was taken back.
    EXPECT_TRUE(covers->StatusLine().isEmpty()) << "what was taken is no longer the news";
    QTest::keyClick(covers->LessonList(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 陈静代课")});
    EXPECT_NE(RecordFile().find("陈静"), std::string::npos);
}

}  // namespace

namespace {

// What the form refuses, saying why, with nothing entered.
TEST_F(CoverWindowTest, AnAbsenceTheFormCannotTakeIsRefusedWithWhy)
{
    CCoverWindow* covers = Open();
    ASSERT_NE(covers, nullptr);
    // Two days and periods 1 and 2 make a range. 王芳 has no lessons then, so nothing is there to
    // cover and key 1 takes nothing.
    ASSERT_TRUE(covers->AddAbsence(QStringLiteral("王芳"), 2, QStringLiteral("1,2"), QString()));
    EXPECT_EQ(covers->AbsenceLines(), QStringList{QStringLiteral("王芳 第1周 星期一 至 第1周 星期二 第1,2节")});
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("这次请假没有要安排的课")});
    QTest::keyClick(covers->LessonList(), Qt::Key_1);
    EXPECT_TRUE(doc->Covers().Changes().empty());
    // Each row is refused for a different reason: a teacher who does not exist, the same absence
    // entered twice, and a period label the reader cannot read. The first absence stays the only
    // one.
    const struct {
        const char* teacher;
        const char* periods;
        const char* why;
    } cases[] = {
        {"赵六", "", "没有这位教师: 赵六"},
        {"王芳", "1,2", "这次请假已经记下了"},
        {"王芳", "9", "9"},  // the row reader names the label it cannot read
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(covers->AddAbsence(QString::fromUtf8(c.teacher), 2, QString::fromUtf8(c.periods), QString()))
            << c.teacher << ' ' << c.periods;
        EXPECT_TRUE(covers->StatusLine().contains(QString::fromUtf8(c.why))) << covers->StatusLine().toStdString();
        EXPECT_EQ(covers->AbsenceLines().size(), 1);
    }
}

// A change taken by a double-click goes by the Delete key in the day's list; the absence
// goes by the Delete key in its list, and its lessons with it.
TEST_F(CoverWindowTest, AChangeAndAnAbsenceAreRemovedByTheDeleteKey)
{
    CCoverWindow* covers = Open();
    ASSERT_NE(covers, nullptr);
    ASSERT_TRUE(covers->AddAbsence(QStringLiteral("张伟"), 1, QString(), QString()));
    QListWidget* offers = covers->OfferList();
    ASSERT_GE(offers->count(), 2);
    // Processing events lets the list lay out, so the item rectangle used for the clicks is real.
    QApplication::processEvents();
    const QRect second = offers->visualItemRect(offers->item(1));
    ASSERT_TRUE(offers->viewport()->rect().contains(second.center())) << second.y() << ' ' << offers->height();
    // As a hand does it: the item pressed first, then the second click.
    QTest::mouseClick(offers->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(offers->viewport(), Qt::LeftButton, {}, second.center());
    // The second offer is 王芳, the class's own teacher. The double-click takes it just as a key
    // would.
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 王芳代课")});
    EXPECT_NE(RecordFile().find("王芳"), std::string::npos);

    QListWidget* day = covers->DayList();
    ASSERT_EQ(day->count(), 2);
    day->setCurrentRow(0);  // the class's heading: nothing to remove
    QTest::keyClick(day, Qt::Key_Delete);
    EXPECT_EQ(covers->StatusLine(), QStringLiteral("先选中一项调代课"));
    day->setCurrentRow(1);
    QTest::keyClick(day, Qt::Key_Delete);
    EXPECT_EQ(covers->DayLines(), QStringList{QStringLiteral("这一天没有调代课")});
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 未安排")});
    EXPECT_EQ(RecordFile().find("王芳"), std::string::npos);

    // Deleting the absence removes its lessons and their offers with it.
    covers->AbsenceList()->setCurrentRow(0);
    QTest::keyClick(covers->AbsenceList(), Qt::Key_Delete);
    EXPECT_TRUE(covers->AbsenceLines().isEmpty());
    EXPECT_TRUE(covers->LessonLines().isEmpty());
    EXPECT_TRUE(covers->OfferLines().isEmpty());
}

// Another program writes the folder: the window shows the record, says why it cannot change
// it, and a key changes nothing.
TEST_F(CoverWindowTest, AReadOnlyWindowShowsTheRecordAndChangesNothing)
{
    CCoverWindow* covers = Open();
    ASSERT_NE(covers, nullptr);
    ASSERT_TRUE(covers->AddAbsence(QStringLiteral("张伟"), 1, QString(), QString()));
    // A second lock on the school folder makes the document's own lock attempt fail. ShowWindow
    // then redraws the window in its read-only state.
    CSchoolFolderLock otherWriter;
    std::string problem;
    ASSERT_EQ(otherWriter.Acquire(folder.path.string(), std::chrono::milliseconds(0), problem),
              CSchoolFolderLock::Result::Locked)
        << problem;
    ASSERT_FALSE(doc->LockSchoolFolder(std::chrono::milliseconds(0), problem));
    covers->ShowWindow();

    EXPECT_EQ(covers->AbsenceLines().size(), 1);
    const QLabel* why = nullptr;
    for (const QLabel* label : covers->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(QStringLiteral("修改的命令已停用")))
            why = label;
    ASSERT_NE(why, nullptr);
    EXPECT_TRUE(why->text().contains(QString::fromStdString(folder.path.string()))) << why->text().toStdString();
    // While read-only, 关闭 is the only button left enabled.
    for (const QPushButton* button : covers->findChildren<QPushButton*>())
        EXPECT_EQ(button->isEnabled(), button->text() == QStringLiteral("关闭")) << button->text().toStdString();
    QTest::keyClick(covers->LessonList(), Qt::Key_1);
    EXPECT_TRUE(doc->Covers().Changes().empty());
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 未安排")});
}

}  // namespace

namespace {

// While "完成排课" searches, the window waits with the main window: a key takes nothing.
TEST_F(CoverWindowTest, WaitsWhileTheTimetableIsCompleted)
{
    CCoverWindow* covers = Open();
    ASSERT_NE(covers, nullptr);
    ASSERT_TRUE(covers->AddAbsence(QStringLiteral("张伟"), 1, QString(), QString()));
    std::promise<void> released;
    // The gate holds the search open until the promise is set, so the checks below run while
    // completion is in progress.
    frame->SetCompletionGate([go = released.get_future().share()](const auto&) { go.wait(); });
    frame->Action(CommandId::CompleteTimetable)->trigger();
    ASSERT_TRUE(frame->CompletionRunning());
    // The window is disabled while the search runs, so the key click below is dropped.
    EXPECT_FALSE(covers->isEnabled());
    QTest::keyClick(covers->LessonList(), Qt::Key_1);
    EXPECT_TRUE(doc->Covers().Changes().empty());
    released.set_value();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->CompletionRunning(); }, 60000));
    // Once the search ends, the window is enabled again.
    EXPECT_TRUE(covers->isEnabled());
}

}  // namespace
