// "排课质量" on the small school: it comes after "未排课程", shows the grade's figures with the
// worst class and teacher first, and follows the edits and "完成排课" while it is open.
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include "CommandId.h"
#include "GuiFixture.h"
#include "ProgressStatusBar.h"
#include "QualityWindow.h"

namespace {

class QualityWindowTest : public GuiFixture {
protected:
    [[nodiscard]] QList<QAction*> EditMenu() const
    {
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->text() == QStringLiteral("编辑(&E)"))
                return menu->menu()->actions();
        return {};
    }
    void Place(int classIndex, int row, int day, const std::string& subject) const
    {
        ASSERT_EQ(doc->PlaceLesson(Cell(classIndex, row, day), subject, CSkedDoc::EditWrite::Later), EditResult::Done);
    }
};

TEST_F(QualityWindowTest, ComesAfterTheUnplacedLessonsInTheEditMenu)
{
    const QList<QAction*> edit = EditMenu();
    const QAction* quality = frame->Action(CommandId::TimetableQuality);
    ASSERT_GE(edit.indexOf(frame->Action(CommandId::UnplacedLessons)), 0);
    EXPECT_EQ(edit.indexOf(quality), edit.indexOf(frame->Action(CommandId::UnplacedLessons)) + 1);
    EXPECT_EQ(quality->text(), QStringLiteral("排课质量"));
    EXPECT_EQ(frame->QualityWindow(), nullptr) << "made on first use";
}

// 七年级(1) gets 语文 in periods 1 and 3 of Monday, the noon break between them: a split repeat
// for the class and an idle period (period 2) for 张伟, who teaches 语文 in both classes.
TEST_F(QualityWindowTest, ShowsTheGradesFiguresTheWorstFirstAndFollowsTheEdits)
{
    Place(0, 1, 0, "语文");
    Place(0, 3, 0, "语文");
    frame->Action(CommandId::TimetableQuality)->trigger();
    CQualityWindow* quality = frame->QualityWindow();
    ASSERT_NE(quality, nullptr);
    EXPECT_TRUE(quality->isVisible());
    EXPECT_EQ(quality->windowTitle(), QStringLiteral("排课质量"));
    // The bound: 5 语文 and 5 数学 on 3 days, 2 repeats each, in each class; the second 语文
    // is ahead of 七年级(2)'s 语文 of the same teacher.
    EXPECT_EQ(quality->Summary(), QStringLiteral("七年级: 剩余 24, 不相邻重复 1, 同一天重复 1 (至少 8), 午间连堂 0, "
                                                 "教学进度 1, 空堂 1, 上课天数 1"));
    // 七年级(2) has more lessons left: it comes first.
    const QStringList classes = quality->ClassLines();
    ASSERT_EQ(classes.size(), 2);
    EXPECT_EQ(classes[0], QStringLiteral("七年级(2): 剩余 13, 不相邻重复 0, 同一天重复 0 (至少 4), 教学进度 0"));
    EXPECT_EQ(classes[1], QStringLiteral("七年级(1): 剩余 11, 不相邻重复 1, 同一天重复 1 (至少 4), 教学进度 1"));
    // 张伟: 3 语文 and 3 早读 of 七年级(1), 5 语文 of 七年级(2).
    EXPECT_TRUE(quality->TeacherLines().contains(QStringLiteral("张伟: 剩余 11, 午间连堂 0, 空堂 1, 上课天数 1")))
        << quality->TeacherLines().join('\n').toStdString();

    // Period 2 filled: no idle period, three 语文 on the day, 张伟 on both sides of noon.
    Place(0, 2, 0, "语文");
    EXPECT_EQ(quality->Summary(), QStringLiteral("七年级: 剩余 23, 不相邻重复 1, 同一天重复 2 (至少 8), 午间连堂 1, "
                                                 "教学进度 2, 空堂 0, 上课天数 1"));
    frame->Action(CommandId::Undo)->trigger();
    frame->Action(CommandId::Undo)->trigger();
    EXPECT_EQ(quality->Summary(), QStringLiteral("七年级: 剩余 25, 不相邻重复 0, 同一天重复 0 (至少 8), 午间连堂 0, "
                                                 "教学进度 0, 空堂 0, 上课天数 1"));

    // Completed: every lesson in, and the notice points here.
    frame->Action(CommandId::CompleteTimetable)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->CompletionRunning(); }, 60000));
    EXPECT_TRUE(quality->Summary().startsWith(QStringLiteral("七年级: 剩余 0, 不相邻重复 0, ")))
        << quality->Summary().toStdString();
    const QString notice = frame->ProgressBar()->currentMessage();
    EXPECT_TRUE(notice.contains(QStringLiteral(", 教师空堂 ")) && notice.endsWith(QStringLiteral(" (见 排课质量)")))
        << notice.toStdString();

    QTest::mouseClick(quality->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_FALSE(quality->isVisible());
}

}  // namespace
