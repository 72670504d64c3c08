// "撤消" and "重做" in the window: a key placement is undone with Ctrl+Z and
// made again with Ctrl+Y, the file following each, and the menu items say
// what they will change.
#include <QTest>

#include "GuiFixture.h"

namespace {

using UndoTest = GuiFixture;

TEST_F(UndoTest, CtrlZUndoesAKeyPlacementAndCtrlYMakesItAgain)
{
    QAction* undo = frame->Action(57643);
    QAction* redo = frame->Action(57644);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(undo->isEnabled());

    Hover(Cell(0, 1, 0));
    Key(Qt::Key_1);
    const std::string placed = Cell(0, 1, 0).Lesson();
    ASSERT_FALSE(placed.empty());
    const std::string written = DataFileBytes();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->statusTip().toStdString(), "撤消 放置 七年级(1)班 星期一 第1节 " + placed);

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    EXPECT_EQ(DataFileBytes().find(written), std::string::npos) << "the file was written again without the lesson";
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->statusTip().toStdString(), "重做 放置 七年级(1)班 星期一 第1节 " + placed);

    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), placed);
    EXPECT_EQ(DataFileBytes(), written);
    EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);
}

TEST_F(UndoTest, UndoingAnUnsavedCommandBackToTheSavedPointClearsTheTitleMark)
{
    frame->Action(57603)->trigger();  // 保存
    frame->Action(32793)->trigger();  // 锁定己排课程
    EXPECT_TRUE(frame->isWindowModified());
    frame->Action(57643)->trigger();
    EXPECT_FALSE(frame->isWindowModified());
}

}  // namespace
