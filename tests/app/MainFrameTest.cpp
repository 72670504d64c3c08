/*
 * Drives the main window through its actions, keys and widgets as a user would: switching among
 * the class, teacher and whole-school windows, emptying and locking timetables, picking grades,
 * opening and closing files, and running automatic scheduling. Each test starts from the
 * GuiFixture state, reaches commands by numeric id through frame->Action, and checks the document
 * through Cell, SchoolOf and DataFileWritten. Dialogs are replaced by injected choosers and answer
 * callbacks so that no test waits on a user. Messages the window shows are collected in
 * messages.texts.
 */
#include <QComboBox>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolBar>

#include "CellWrites.h"
#include "GradeLabel.h"
#include "GuiFixture.h"
#include "OneAllTable.h"
#include "ProgressStatusBar.h"
#include "SchoolSetUp.h"
#include "TeacherClassTable.h"

namespace {

using MainFrameTest = GuiFixture;

// Dereferences the result of Action without a check, so every id passed here must have an action.
bool Enabled(const CMainFrame& frame, int command)
{
    return frame.Action(command)->isEnabled();
}

// The fixture leaves the view in TIAOKE mode with the class window shown, so only that mode's own
// button, 32778, is disabled while the other listed buttons stay enabled.
TEST_F(MainFrameTest, StartsInTheClassWindowWithItsButtonDisabled)
{
    EXPECT_EQ(sked::ViewModeName(view->State().mode), "TIAOKE");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(view->WholeSchoolWindow()->isVisible());
    EXPECT_FALSE(view->TeacherWindow()->isVisible());
    EXPECT_FALSE(Enabled(*frame, 32778));
    // Streaming the id into the assertion names the failing command in the report.
    for (const int command : {32782, 32780, 32774, 57600, 57601, 57603, 57607, 57609, 57606})
        EXPECT_TRUE(Enabled(*frame, command)) << command;
    // Nothing to undo yet.
    EXPECT_FALSE(Enabled(*frame, 57643));
}

// Each row pairs a mode command with the mode name it must set and the window it must show. The
// last row returns to the class window the fixture started in, so every step leaves a mode other
// than the one it enters.
TEST_F(MainFrameTest, EachModeShowsItsWindowAndDisablesItsButton)
{
    const struct {
        int command;
        const char* mode;
        QWidget* shown;
    } modes[] = {{32782, "TEACHERPERSONAL", view->TeacherWindow()},
                 {32780, "ALLONETABLE", view->WholeSchoolWindow()},
                 {32778, "TIAOKE", window}};
    for (const auto& mode : modes) {
        frame->Action(mode.command)->trigger();
        EXPECT_EQ(sked::ViewModeName(view->State().mode), mode.mode);
        EXPECT_EQ(view->ModeWindow(), mode.shown);
        // After each switch exactly one of the three windows is visible: the one that row names.
        for (QWidget* other : {static_cast<QWidget*>(window), static_cast<QWidget*>(view->TeacherWindow()),
                               static_cast<QWidget*>(view->WholeSchoolWindow())})
            EXPECT_EQ(other->isVisible(), other == mode.shown) << mode.mode;
        // Only the current mode's button is disabled; the other two mode buttons are enabled.
        for (const int command : {32778, 32782, 32780})
            EXPECT_EQ(Enabled(*frame, command), command != mode.command) << mode.mode;
    }
}

// processEvents lets pending show and layout events run first, so the repaint has a sized canvas
// to cache images for. Switching to the whole-school mode must then drop every cached image,
// leaving zero bytes.
TEST_F(MainFrameTest, LeavingTheClassWindowReleasesItsImages)
{
    QApplication::processEvents();
    window->repaint();
    EXPECT_GT(window->Canvas().CachedImageBytes(), 0U);
    frame->Action(32780)->trigger();
    EXPECT_EQ(window->Canvas().CachedImageBytes(), 0U);
}

// With the whole-school window up, a digit key over a class cell must not place a lesson there.
TEST_F(MainFrameTest, KeysReachTheClassWindowOnlyInItsMode)
{
    frame->Action(32780)->trigger();
    QTest::mouseMove(window, CentreOf(Cell(0, 1, 0)));
    Key(Qt::Key_1);
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
}

// Copy, cut, paste and Shift+Delete all leave the hovered cell's lesson in place and write no data
// file.
TEST_F(MainFrameTest, CopyCutAndPasteDoNothing)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    Hover(Cell(0, 1, 0));
    for (const auto& keys : {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_X),
                             QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Delete)})
        QTest::keySequence(view, keys);
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    EXPECT_FALSE(DataFileWritten());
}

// New empties both class cells and teacher tables, yet the class's course list keeps its 5 lessons
// a week of 数学. The emptied timetable counts as unsaved.
TEST_F(MainFrameTest, NewEmptiesEveryTimetableButKeepsTheCourses)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    Place(*doc, 1, 0, 2, 1, "语文");
    frame->Action(57600)->trigger();
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    EXPECT_TRUE(Cell(0, 2, 1, 1).IsEmpty());
    EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("王芳")->LessonCount(), 0);
    EXPECT_EQ(SchoolOf(*doc).ClassTable(0, 0)->courses.LessonsPerWeek("数学"), 5);
    EXPECT_TRUE(doc->HasUnsavedChanges());
}

// Locking sets a lock only on cells holding a lesson and clears the lock put on an empty cell;
// unlocking (32794) clears the filled cell's lock. Neither step writes the data file.
TEST_F(MainFrameTest, LockingLocksExactlyTheFilledCellsAndWritesNothing)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    PutLock(Cell(0, 2, 0), true);  // empty but locked: the lock goes
    frame->Action(32793)->trigger();
    EXPECT_EQ(Cell(0, 1, 0).Locked(), 1);
    EXPECT_EQ(Cell(0, 2, 0).Locked(), 0);
    EXPECT_EQ(Cell(0, 1, 1).Locked(), 0);
    frame->Action(32794)->trigger();
    EXPECT_EQ(Cell(0, 1, 0).Locked(), 0);
    EXPECT_FALSE(DataFileWritten());
}

// The fixture school has two grades, so the selector holds three entries with 全校 last; index 0 is
// selected at start.
TEST_F(MainFrameTest, TheGradeSelectorListsTheGradesAndTheWholeSchool)
{
    QComboBox* selector = frame->GradeSelector();
    ASSERT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->itemText(0), "七年级");
    EXPECT_EQ(selector->itemText(2), "全校");
    EXPECT_EQ(selector->currentIndex(), 0);

    // Choosing a grade moves both the class window and the view state to it, with no grade tabs
    // drawn.
    selector->setCurrentIndex(1);
    EXPECT_EQ(window->CurrentGrade(), 1);
    EXPECT_EQ(view->State().currentGrade, 1);
    EXPECT_FALSE(window->Canvas().TabsShown());

    // Choosing 全校 stores index 2 in the view state and passes it to the teacher and whole-school
    // windows. The class window keeps the grade last shown and draws grade tabs instead.
    selector->setCurrentIndex(2);
    EXPECT_EQ(window->CurrentGrade(), 1);  // stays, now with tabs
    EXPECT_EQ(view->State().currentGrade, 2);
    EXPECT_TRUE(window->Canvas().TabsShown());
    EXPECT_EQ(view->WholeSchoolWindow()->Grade(), 2);
    EXPECT_EQ(view->TeacherWindow()->Grade(), 2);

    // A click on the tab of 七年级 shows it.
    QPoint tab;
    // Scans the left 400 pixels in steps of 2 for a point on grade 0's tab; a null point means
    // none was found, which stops both loops once a point is set and fails the ASSERT below
    // otherwise.
    for (int y = 0; y < window->height() && tab.isNull(); y += 2)
        for (int x = 0; x < 400 && tab.isNull(); x += 2)
            if (window->Canvas().GradeTabAt({x, y}) == 0)
                tab = {x, y};
    ASSERT_FALSE(tab.isNull());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, tab);
    EXPECT_EQ(window->CurrentGrade(), 0);
}

// The selector label adds 年级 to short names such as 初一 or 7 and leaves names already ending in 年级
// as they are. The tab label also adds it to 高中一, which the selector keeps unchanged.
TEST(GradeLabels, ShortNamesGetTheWordForGrade)
{
    const struct {
        const char* name;
        const char* selector;
        const char* tab;
    } cases[] = {{"初一", "初一年级", "初一年级"},
                 {"7", "7年级", "7年级"},
                 {"七年级", "七年级", "七年级"},
                 {"高一年级", "高一年级", "高一年级"},
                 {"高中一", "高中一", "高中一年级"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SelectorGradeLabel(c.name), c.selector) << c.name;
        EXPECT_EQ(TabGradeLabel(c.name), c.tab) << c.name;
    }
}

// The status bar is hidden at the end of the run; the count shown then
// keeps it up until the next action (FrameFeedbackTest).
TEST_F(MainFrameTest, AutomaticSchedulingMovesTheProgressBarThenHidesIt)
{
    // The run finishes inside trigger. The spy must record at least three value changes, with the
    // next-to-last above zero, and the bar must end at 0 and hidden.
    QProgressBar* bar = frame->ProgressBar()->ProgressBar();
    QSignalSpy moves(bar, &QProgressBar::valueChanged);
    frame->Action(32774)->trigger();
    ASSERT_GT(moves.count(), 2);
    EXPECT_GT(moves.at(moves.count() - 2).at(0).toInt(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->isVisible()) << "the count takes its place";
    EXPECT_FALSE(Cell(0, 1, 0).IsEmpty());
    EXPECT_TRUE(doc->HasUnsavedChanges());
    EXPECT_FALSE(DataFileWritten());
}

TEST_F(MainFrameTest, ProgressWrapsAtTenThousandAndShowsTheBarOnlyAboveZero)
{
    // StepProgress counts modulo 10000: after 10000 steps the counter is back at 0 and the bar is
    // hidden. One more step makes the value 1 and shows it. SetProgress sets the value directly,
    // hiding the bar at 0 and showing it at 5.
    for (int i = 0; i < 10000; ++i)
        frame->StepProgress();
    EXPECT_EQ(frame->ProgressCounter(), 0);
    EXPECT_TRUE(frame->ProgressBar()->isHidden());
    frame->StepProgress();
    EXPECT_FALSE(frame->ProgressBar()->isHidden());
    EXPECT_EQ(frame->ProgressBar()->ProgressBar()->value(), 1);
    frame->SetProgress(0);
    EXPECT_TRUE(frame->ProgressBar()->isHidden());
    frame->SetProgress(5);
    EXPECT_EQ(frame->ProgressBar()->ProgressBar()->value(), 5);
    EXPECT_FALSE(frame->ProgressBar()->isHidden());
}

TEST_F(MainFrameTest, TheProgressBarCoversItsPaneLessAPixelEachSide)
{
    // The resize and processEvents let the status bar lay out its panes before the bar's geometry
    // is read. The bar must sit at x = 1 and be 2 pixels narrower than its pane.
    frame->resize(900, 600);
    QApplication::processEvents();
    const QProgressBar* bar = frame->ProgressBar()->ProgressBar();
    EXPECT_EQ(bar->parentWidget()->width(), CProgressStatusBar::kProgressPaneWidth);
    EXPECT_EQ(bar->geometry().left(), 1);
    EXPECT_EQ(bar->width(), CProgressStatusBar::kProgressPaneWidth - 2);
}

TEST_F(MainFrameTest, OpeningAFileForAnotherSchoolLeavesTheTimetable)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    const auto other = folder.path / "other.txt";
    std::ofstream(other) << "3 5 2 3\r\n";
    view->SetFileChooser([&](QWidget*) { return QString::fromStdString(other.string()); });
    frame->Action(57601)->trigger();
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    ASSERT_FALSE(messages.texts.empty());

    view->SetFileChooser([](QWidget*) { return QString(); });  // cancelled
    frame->Action(57601)->trigger();
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
}

TEST_F(MainFrameTest, OpeningADataFileReplacesTheTimetable)
{
    // Saves one lesson, empties the timetable with New, places a different lesson, then opens the
    // saved file. The first lesson returns and the later one is gone, so opening replaces the
    // timetable rather than merging into it.
    Place(*doc, 0, 0, 1, 0, "数学");
    ASSERT_TRUE(doc->WriteDataFile((folder.path / "saved.txt").string()));
    frame->Action(57600)->trigger();
    Place(*doc, 0, 1, 2, 2, "语文");
    view->SetFileChooser([&](QWidget*) { return QString::fromStdString((folder.path / "saved.txt").string()); });
    frame->Action(57601)->trigger();
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    EXPECT_TRUE(Cell(1, 2, 2).IsEmpty());
}

// A lock change makes the document unsaved without writing it. Answering Cancel makes close return
// false and writes nothing; answering Save writes the data file, clears the unsaved flag and lets
// close return true.
TEST_F(MainFrameTest, ClosingWithUnsavedChangesAsksAndSavesOrStays)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    frame->Action(32793)->trigger();  // a lock change: not written
    int asked = 0;
    frame->SetSaveQuestion([&](QWidget*) {
        ++asked;
        return QMessageBox::Cancel;
    });
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(DataFileWritten());

    frame->SetSaveQuestion([](QWidget*) { return QMessageBox::Save; });
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(DataFileWritten());
    EXPECT_FALSE(doc->HasUnsavedChanges());
}

TEST_F(MainFrameTest, ClosingWithNothingUnsavedDoesNotAsk)
{
    // Nothing has changed since start, so close must not call the save question; the callback
    // fails the test if it is reached.
    frame->SetSaveQuestion([](QWidget*) {
        ADD_FAILURE() << "asked";
        return QMessageBox::Cancel;
    });
    EXPECT_TRUE(frame->close());
}

TEST_F(MainFrameTest, TheTButtonTellsWhetherAutomaticSchedulingRuns)
{
    // With no automatic run under way, the T button only reports the flag as a message.
    frame->Action(32797)->trigger();
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"autoPkAtThisTime==false"}));
}

TEST_F(MainFrameTest, TheMiniTableOptionTogglesWithItsCheckMark)
{
    // The fixture starts with the mini table shown; one trigger clears both the state flag and the
    // action's check mark.
    ASSERT_TRUE(view->State().showTeacherMiniTable);
    frame->Action(32784)->trigger();
    EXPECT_FALSE(view->State().showTeacherMiniTable);
    EXPECT_FALSE(frame->Action(32784)->isChecked());
}

}  // namespace

namespace {

TEST_F(MainFrameTest, AutomaticSchedulingAfterTheWholeSchoolWasChosenFillsTheGradeShown)
{
    // Choosing grade 1 and then 全校 leaves the class window on grade 1. Scheduling then fills that
    // grade's cell and leaves grade 0's cell empty.
    frame->GradeSelector()->setCurrentIndex(1);
    frame->GradeSelector()->setCurrentIndex(2);  // 全校: the class window stays on 八年级
    frame->Action(32774)->trigger();
    EXPECT_FALSE(Cell(0, 1, 0, 1).IsEmpty());
    EXPECT_TRUE(Cell(0, 1, 0, 0).IsEmpty());
}

}  // namespace

namespace {

TEST_F(MainFrameTest, ACandidateListShownBeforeAutomaticSchedulingPlacesNothingAfterIt)
{
    // Hovering opens a tip listing candidates. After automatic scheduling, a digit key that would
    // pick from that older list must leave the lesson the run placed.
    Hover(Cell(0, 1, 0));
    ASSERT_GT(window->Tip().lines.size(), 2U);
    frame->Action(32774)->trigger();
    const std::string placed = Cell(0, 1, 0).Lesson();
    Key(Qt::Key_1);
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), placed);
    EXPECT_FALSE(DataFileWritten());
}

}  // namespace
