// "完成排课" and "未排课程" in the window: where they are, one undo step, the 取消 button, the
// stage on the progress bar, the window handling its events while the search runs on its own
// thread, and the list of what is left.
#include <chrono>
#include <future>
#include <thread>

#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "CommandId.h"
#include "CompletionRules.h"
#include "GuiFixture.h"
#include "PlacedLessons.h"
#include "ProgressStatusBar.h"
#include "SchoolSetUp.h"
#include "TimetableAudit.h"
#include "UnplacedLessonsWindow.h"

namespace {

class CompletionCommandTest : public GuiFixture {
protected:
    QAction* Command(CommandId id) const { return frame->Action(id); }

    [[nodiscard]] int Filled(int grade) const
    {
        int filled = 0;
        for (int c = 0; c < SchoolOf(*doc).ClassCount(grade); ++c)
            for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
                for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day)
                    filled += Cell(c, row, day, grade).IsEmpty() ? 0 : 1;
        return filled;
    }

    [[nodiscard]] QString Notice() const { return frame->ProgressBar()->currentMessage(); }

    // The command, then the window's events until the search's result is in.
    void Complete() const
    {
        Command(CommandId::CompleteTimetable)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->CompletionRunning(); }, 60000));
    }

    // Holds each search before it starts until the test lets it go, so that what the test
    // does in the window surely happens while the search runs.
    void HoldTheSearch()
    {
        frame->SetCompletionGate([go = released.get_future().share()](const auto&) { go.wait(); });
    }
    void LetTheSearchGo()
    {
        if (!letGo)
            released.set_value();
        letGo = true;
    }
    // A test that failed while the search was held does not leave the window waiting for it.
    void TearDown() override { LetTheSearchGo(); }

    std::promise<void> released;
    bool letGo = false;
};

TEST_F(CompletionCommandTest, ComesAfterAutomaticSchedulingInTheMenuAndTheToolBar)
{
    QList<QAction*> edit;
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->text() == QStringLiteral("编辑(&E)"))
            edit = menu->menu()->actions();
    const auto at = [](const QList<QAction*>& actions, QAction* action) { return actions.indexOf(action); };
    ASSERT_GE(at(edit, Command(CommandId::AutoSchedule)), 0);
    EXPECT_EQ(at(edit, Command(CommandId::CompleteTimetable)), at(edit, Command(CommandId::AutoSchedule)) + 1);
    EXPECT_EQ(at(edit, Command(CommandId::UnplacedLessons)), at(edit, Command(CommandId::AutoSchedule)) + 2);
    EXPECT_EQ(Command(CommandId::CompleteTimetable)->text(), QStringLiteral("完成排课"));
    const QList<QAction*> tools = frame->ToolBar()->actions();
    EXPECT_EQ(at(tools, Command(CommandId::CompleteTimetable)), at(tools, Command(CommandId::AutoSchedule)) + 1);
}

TEST_F(CompletionCommandTest, CompletesTheGradeShownAsOneUndoStep)
{
    Complete();
    // 七年级: 2 classes x (5 语文 + 5 数学 + 3 早读); 八年级 stays empty.
    EXPECT_EQ(Filled(0), 26);
    EXPECT_EQ(Filled(1), 0);
    EXPECT_EQ(CountPlacedLessons(doc->School(), 0).placed, 20);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("完成排课 七年级 20/20 节; 同一天重复"))) << Notice().toStdString();
    EXPECT_FALSE(frame->UnplacedWindow()) << "nothing is left to explain";
    EXPECT_TRUE(frame->menuBar()->isEnabled());
    EXPECT_FALSE(frame->CancelButton()->isVisible());
    EXPECT_TRUE(frame->isWindowModified());

    EXPECT_EQ(Command(CommandId::Undo)->statusTip(), QStringLiteral("撤消 完成排课 七年级"));
    Command(CommandId::Undo)->trigger();
    EXPECT_EQ(Filled(0), 0);
}

// The status bar's progress bar says what the search does, placing first, and is bare again
// once it is done.
TEST_F(CompletionCommandTest, TheProgressBarShowsTheStage)
{
    QProgressBar* bar = frame->ProgressBar()->ProgressBar();
    QStringList shown;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&] {
        if (bar->value() > 0)
            shown << (bar->isTextVisible() ? bar->text() : QString());
    });
    Complete();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("安排课程 "))) << shown.join('\n').toStdString();
    QStringList stages = {QStringLiteral("安排课程")};
    for (const char* stage : kCompletionStages)
        stages << QString::fromUtf8(stage);
    for (const QString& text : std::as_const(shown))
        EXPECT_TRUE(stages.contains(text.section(' ', 0, 0)) && text.endsWith('%')) << text.toStdString();
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(bar->format(), QStringLiteral("%p%"));
}

TEST_F(CompletionCommandTest, CancelStopsItAndKeepsAValidTimetable)
{
    doc->PlaceLesson(Cell(0, 1, 0), "数学", CSkedDoc::EditWrite::Later);
    ASSERT_TRUE(Command(CommandId::Undo)->isEnabled());
    bool sawItRunning = false;
    HoldTheSearch();
    QTimer::singleShot(0, frame.get(), [&] {
        sawItRunning = frame->CancelButton()->isVisible() && !frame->menuBar()->isEnabled() && !view->isEnabled() &&
                       !Command(CommandId::FileSave)->isEnabled() && !Command(CommandId::Undo)->isEnabled();
        QTest::mouseClick(frame->CancelButton(), Qt::LeftButton);
        LetTheSearchGo();
    });
    Complete();
    EXPECT_TRUE(sawItRunning);
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("完成排课已取消, 保留找到的最好课表: 七年级")))
        << Notice().toStdString();
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    EXPECT_TRUE(frame->menuBar()->isEnabled());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_TRUE(Command(CommandId::FileSave)->isEnabled());
    EXPECT_TRUE(Command(CommandId::Undo)->isEnabled());
    EXPECT_FALSE(frame->CancelButton()->isVisible());
}

TEST_F(CompletionCommandTest, EscapeStopsItToo)
{
    HoldTheSearch();
    QTimer::singleShot(0, frame.get(), [&] {
        QTest::keyClick(frame.get(), Qt::Key_Escape);
        LetTheSearchGo();
    });
    Complete();
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("完成排课已取消"))) << Notice().toStdString();
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
}

TEST_F(CompletionCommandTest, TheWindowHandlesItsEventsWhileTheSearchRuns)
{
    HoldTheSearch();
    int ticks = 0;
    bool runningAtEachTick = true;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        runningAtEachTick = runningAtEachTick && frame->CompletionRunning() && Filled(0) == 0;
        if (++ticks == 3) {
            timer.stop();
            LetTheSearchGo();
        }
    });
    timer.start(5);
    Complete();
    EXPECT_EQ(ticks, 3) << "the timer fires while the search is held";
    EXPECT_TRUE(runningAtEachTick);

    // The result came in as one edit: one undo step takes the grade back to empty.
    EXPECT_EQ(Filled(0), 26);
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("完成排课 七年级 20/20 节"))) << Notice().toStdString();
    EXPECT_EQ(Command(CommandId::Undo)->statusTip(), QStringLiteral("撤消 完成排课 七年级"));
    Command(CommandId::Undo)->trigger();
    EXPECT_EQ(Filled(0), 0);
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(CompletionCommandTest, ClosingTheWindowStopsTheSearchAndKeepsTheSavedTimetable)
{
    ASSERT_TRUE(doc->SaveDataFile());
    const std::string saved = DataFileBytes();
    doc->PlaceLesson(Cell(0, 1, 0), "数学", CSkedDoc::EditWrite::Later);
    // The search starts only once it was cancelled: the window is closed while it runs.
    frame->SetCompletionGate([](const std::function<bool()>& cancelled) {
        while (!cancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    Command(CommandId::CompleteTimetable)->trigger();
    ASSERT_TRUE(frame->CompletionRunning());
    // Closing stops the search, waits for it and keeps the best timetable it found, then asks
    // about the unsaved changes (the fixture answers "不保存").
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->CompletionRunning());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("完成排课已取消"))) << Notice().toStdString();
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    EXPECT_EQ(DataFileBytes(), saved);
    // The end the search announced before it was stopped finds nothing left to do.
    QTest::qWait(20);
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(DataFileBytes(), saved);
}

TEST_F(CompletionCommandTest, ShowsWhatIsLeftAndWhy)
{
    // 张伟 may teach only in period 2 (row 1): 3 of his 10 语文 lessons fit.
    SchoolOf(*doc).timeRules.AddRule("张伟", 1, 3, 3, 5, "全部");
    Complete();
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    CUnplacedLessonsWindow* left = frame->UnplacedWindow();
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(left->Summary(), QStringLiteral("七年级: 还有 7 节课未排"));
    ASSERT_EQ(left->Lines().size(), 2);
    for (const QString& line : left->Lines())
        EXPECT_TRUE(line.contains(QStringLiteral("语文(剩"))) << line.toStdString();
    // The three periods go to one class or the other; the class with fewer finds the rule in its way.
    EXPECT_TRUE(left->Lines().join(QString()).contains(QStringLiteral("某时间不排某课")));
    EXPECT_TRUE(Notice().contains(QStringLiteral("剩 7 节 (见 未排课程)"))) << Notice().toStdString();

    // It follows the edits: undone, every lesson of the grade is left again.
    Command(CommandId::Undo)->trigger();
    EXPECT_EQ(left->Summary(), QStringLiteral("七年级: 还有 26 节课未排"));
}

TEST_F(CompletionCommandTest, TheMenuItemListsTheGradeShown)
{
    Command(CommandId::UnplacedLessons)->trigger();
    ASSERT_NE(frame->UnplacedWindow(), nullptr);
    EXPECT_EQ(frame->UnplacedWindow()->Summary(), QStringLiteral("七年级: 还有 26 节课未排"));
    EXPECT_EQ(frame->UnplacedWindow()->Lines().size(), 6);
}

}  // namespace
