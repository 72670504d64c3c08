// "调代课" on the small school (no dates: days are named by week): an absence
// entered, its lesson covered by a key, the change listed for the day and
// written to "调代课.txt", and undone and redone from the window.
#include <QDialog>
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
        Place(*doc, 1, 0, 2, 0, "语文");
    }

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
    EXPECT_EQ(frame->CoverWindow(), nullptr) << "made on first use";

    CCoverWindow* covers = Open();
    ASSERT_NE(covers, nullptr);
    EXPECT_TRUE(covers->isVisible());
    EXPECT_EQ(covers->windowTitle(), QStringLiteral("调代课"));
    EXPECT_EQ(covers->DayLines(), QStringList{QStringLiteral("这一天没有调代课")});
    EXPECT_TRUE(covers->AbsenceLines().isEmpty());
    EXPECT_FALSE(covers->ChooseDay({1, 3})) << "a three-day week has no Thursday";
}

TEST_F(CoverWindowTest, AnAbsenceIsCoveredByAKeyListedWrittenAndUndone)
{
    CCoverWindow* covers = Open();
    ASSERT_NE(covers, nullptr);
    ASSERT_TRUE(covers->AddAbsence(QStringLiteral("张伟"), 1, QString(), QStringLiteral("病假")))
        << covers->StatusLine().toStdString() << messages.texts.back();
    EXPECT_EQ(covers->AbsenceLines(), QStringList{QStringLiteral("张伟 第1周 星期一 全天 (病假)")});
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 未安排")});
    const QStringList offers = covers->OfferLines();
    ASSERT_GE(offers.size(), 3) << offers.join('\n').toStdString();
    EXPECT_EQ(covers->ChosenLessonLine(), QStringLiteral("第1周 星期一 第1节 七年级(1) 语文 张伟: 未安排"));
    EXPECT_EQ(offers[0], QStringLiteral("1. 代课: 陈静 (同科, 本学期已代 0 节)"));
    EXPECT_EQ(offers[1], QStringLiteral("2. 代课: 王芳 (本班, 本学期已代 0 节)"));
    EXPECT_FALSE(offers.join('\n').contains(QStringLiteral("李强"))) << "busy then";
    EXPECT_TRUE(offers.back().endsWith(QStringLiteral("自习, 陈静看班"))) << offers.back().toStdString();

    covers->LessonList()->setFocus();
    QTest::keyClick(covers->LessonList(), Qt::Key_1);
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 陈静代课")});
    EXPECT_EQ(covers->DayLines(),
              (QStringList{QStringLiteral("七年级(1)"), QStringLiteral("  第1节 语文 张伟: 陈静代课")}));
    EXPECT_EQ(covers->ChosenLessonLine(),
              QStringLiteral("第1周 星期一 第1节 七年级(1) 语文 张伟: 陈静代课 (另选一项即替换)"));
    EXPECT_NE(RecordFile().find("陈静"), std::string::npos) << RecordFile();
    EXPECT_TRUE(frame->Action(CommandId::Undo)->isEnabled());

    // Ctrl+Z in this window: the main window's 撤消.
    QTest::keyClick(covers->LessonList(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 未安排")});
    EXPECT_EQ(covers->DayLines(), QStringList{QStringLiteral("这一天没有调代课")});
    EXPECT_EQ(RecordFile().find("陈静"), std::string::npos) << RecordFile();
    QTest::keyClick(covers->LessonList(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(covers->LessonLines(), QStringList{QStringLiteral("第1周 星期一 第1节 七年级(1) 语文: 陈静代课")});
    EXPECT_NE(RecordFile().find("陈静"), std::string::npos);
}

}  // namespace
