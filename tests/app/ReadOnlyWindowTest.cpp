// A window on a school folder another program writes is read-only: the
// commands that change the timetable are disabled, the edits in the class
// window change nothing and show no message box, the status bar says why
// once, and closing never asks to save.
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include "CellWrites.h"
#include "CommandId.h"
#include "FullPaiKe.h"
#include "GuiFixture.h"
#include "SchoolFolderLock.h"

namespace {

// SetUp places a lesson and locks a cell so that Undo starts enabled, lets otherWriter take the
// folder lock first so that the document's own attempt fails, and refreshes the frame into its
// read-only state. It then clears messages so each test counts only its own.
class ReadOnlyWindowTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        Place(*doc, 0, 0, 1, 0, "数学");
        doc->SetLocked(Cell(0, 2, 0), true);  // something to undo
        // Checking Undo here shows that its disabled state later comes from read-only mode.
        ASSERT_TRUE(frame->Action(CommandId::Undo)->isEnabled());
        std::string problem;
        // With a zero wait, the acquire must succeed at once; on failure, problem is streamed out.
        ASSERT_EQ(otherWriter.Acquire(folder.path.string(), std::chrono::milliseconds(0), problem),
                  CSchoolFolderLock::Result::Locked)
            << problem;
        // The document's attempt fails because otherWriter already holds the folder.
        ASSERT_FALSE(doc->LockSchoolFolder(std::chrono::milliseconds(0), problem));
        frame->ShowSchoolState();
        messages.texts.clear();
    }

    // Counts the visible status-bar labels that contain the folder path; 1 means the reason is
    // given once.
    [[nodiscard]] int LinesSayingWhy() const
    {
        int lines = 0;
        for (const QLabel* label : frame->statusBar()->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(QString::fromStdString(folder.path.string())))
                ++lines;
        return lines;
    }

    // Holds the folder lock for the whole test, since it lives as long as the fixture.
    CSchoolFolderLock otherWriter;
};

TEST_F(ReadOnlyWindowTest, TheCommandsThatChangeTheTimetableAreDisabled)
{
    // Commands that change the timetable are disabled, while saving elsewhere, printing, exporting
    // and viewing stay enabled.
    const struct {
        CommandId command;
        bool enabled;
    } commands[] = {
        {CommandId::FileNew, false},
        {CommandId::FileOpen, false},
        {CommandId::FileSave, false},
        {CommandId::Undo, false},
        {CommandId::Redo, false},
        {CommandId::LockPlacedLessons, false},
        {CommandId::UnlockAllLessons, false},
        {CommandId::AutoSchedule, false},
        {CommandId::CompleteTimetable, false},
        {CommandId::FileSaveAs, true},
        {CommandId::FilePrint, true},
        {CommandId::ExportExcel, true},
        {CommandId::TeacherMode, true},
        {CommandId::UnplacedLessons, true},
        {CommandId::TimetableQuality, true},
    };
    for (const auto& c : commands)
        EXPECT_EQ(frame->Action(c.command)->isEnabled(), c.enabled) << static_cast<int>(c.command);
    // Triggering disabled actions does nothing: the lesson and the lock stay as they were.
    for (const CommandId command : {CommandId::FileNew, CommandId::Undo, CommandId::UnlockAllLessons})
        frame->Action(command)->trigger();
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    EXPECT_TRUE(Cell(0, 2, 0).Locked());
}

TEST_F(ReadOnlyWindowTest, TheStatusBarSaysWhyOnceAndTheTitleSaysReadOnly)
{
    EXPECT_EQ(LinesSayingWhy(), 1);
    EXPECT_TRUE(frame->ReadOnlyLine().contains(QStringLiteral("修改课表的命令已停用"))) << frame->ReadOnlyLine().toStdString();
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral(" (只读)")));
    // Refreshing again must not add a second line.
    frame->ShowSchoolState();
    EXPECT_EQ(LinesSayingWhy(), 1);
}

TEST_F(ReadOnlyWindowTest, EditsInTheClassWindowChangeNothingAndShowNoMessage)
{
    // The hovered cell takes the key: 1 would place a lesson and Delete would clear one, yet
    // neither cell changes.
    Hover(Cell(0, 1, 1));
    Key(Qt::Key_1);  // place
    EXPECT_TRUE(Cell(0, 1, 1).IsEmpty());
    Hover(Cell(0, 1, 0));
    Key(Qt::Key_Delete);  // clear
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");

    // The menu runner picks 锁定/解锁 and counts the greyed entries it sees.
    MenuChoice choice{"锁定/解锁", {}};
    window->SetMenuRunner(choice.Runner());
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    EXPECT_FALSE(Cell(0, 1, 0).Locked());
    EXPECT_EQ(choice.disabled, 1) << "锁定/解锁 is shown greyed";

    choice.pick = "排课";  // 排课设定 on an empty cell: greyed, so no dialog
    bool dialogShown = false;
    // Records whether the dialog would have opened; the greyed entry keeps it shut.
    window->SetDialogRunner([&dialogShown](CFullPaiKe& dialog) {
        dialogShown = true;
        dialog.SubjectList()->setCurrentIndex(0);
        return true;
    });
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, CentreOf(Cell(0, 3, 1)));
    EXPECT_EQ(choice.seen, (std::vector<std::string>{"排课"}));
    EXPECT_EQ(choice.disabled, 1);
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(Cell(0, 3, 1).IsEmpty());

    // A left click lists the candidates with their verdicts, every one greyed.
    choice.pick = "";
    // An empty pick only records the list; every entry it shows is counted as greyed.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 3, 1)));
    ASSERT_FALSE(choice.seen.empty());
    EXPECT_EQ(choice.disabled, static_cast<int>(choice.seen.size()));

    // Swapping directly on the document is refused too, so the target stays empty.
    doc->SwapLessons(Cell(0, 1, 0), Cell(0, 3, 2));  // as a drop in the adjusting mode does
    EXPECT_TRUE(Cell(0, 3, 2).IsEmpty());

    // No message, no data file written, and still a single status line.
    EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);
    EXPECT_FALSE(DataFileWritten());
    EXPECT_EQ(LinesSayingWhy(), 1);
}

TEST_F(ReadOnlyWindowTest, ClosingNeverAsksToSave)
{
    // Marks the document unsaved; a save question that fails the test if it is asked proves that
    // close goes through without one.
    doc->NoteUnsavedChange();  // whatever the document thinks it holds
    frame->SetSaveQuestion([](QWidget*) {
        ADD_FAILURE() << "asked";
        return QMessageBox::Save;
    });
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(DataFileWritten());
    EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);
}

}  // namespace
