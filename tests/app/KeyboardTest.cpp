/*
 * Drives the class window from the keyboard and checks the results. The checks cover cursor
 * movement across rows, days and classes, the drawing of the cursor, scrolling to keep it in view,
 * and placement keys that act on the cursor or the pointer depending on which moved last. They
 * also cover Ctrl shortcuts for the view modes, F9 scheduling, the find field, refused candidates
 * reported on the status bar, and the tip hiding behind a modal dialog. The fixture activates the
 * frame, gives the view focus and parks the pointer over no cell, so every test starts with no
 * cursor and no hover. CursorTo, Shortcut and Enter send the keys, and CursorPlace turns the
 * cursor's cell back into a class, row and day for comparison.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>

#include "CommandId.h"
#include "FindField.h"
#include "GuiFixture.h"
#include "PlacedLessons.h"
#include "SchoolSetUp.h"
#include "TeacherClassTable.h"

namespace {

using CursorAt = CClassWindowCursor::Place;

// The small school's 七年级: two classes, rows 早 1 2 | 3 4 over three days.
class KeyboardTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // The window must be active before any key is sent, or the key events never reach the
        // view.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        view->setFocus();
        // With the pointer over no cell, the first key starts the cursor at the first cell instead
        // of the pointed one.
        QTest::mouseMove(window, QPoint(1, 1));  // over no cell
    }

    [[nodiscard]] std::optional<CursorAt> CursorPlace() const
    {
        // The class index is found by matching the cell's table against each class table of the
        // current grade. The result is nullopt when there is no cursor or its table is not in that
        // grade.
        const ClassCell* cell = window->CursorCell();
        if (!cell)
            return std::nullopt;
        for (int c = 0; c < SchoolOf(*doc).ClassCount(window->CurrentGrade()); ++c)
            if (SchoolOf(*doc).ClassTable(window->CurrentGrade(), c) == cell->table)
                return CursorAt{c, cell->period, cell->day};
        return std::nullopt;
    }
    // Moves the cursor onto the cell by keys alone.
    void CursorTo(int classIndex, int row, int day) const
    {
        // Ten Page Up and ten Up presses are more than this school's classes and rows, and both
        // stop at the edge, so the cursor reaches the first class's first row wherever it began.
        // For example, CursorTo(1, 4, 2) gives one Page Down to class 1, Home to day 0, four Downs
        // to row 4 and two Rights to day 2.
        Key(Qt::Key_Home);  // shows the cursor where it starts, or goes to the first day
        for (int i = 0; i < 10; ++i)
            Key(Qt::Key_PageUp);
        for (int i = 0; i < 10; ++i)
            Key(Qt::Key_Up);
        for (int i = 0; i < classIndex; ++i)
            Key(Qt::Key_PageDown);
        Key(Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            Key(Qt::Key_Down);
        for (int i = 0; i < day; ++i)
            Key(Qt::Key_Right);
    }
    // The modifier is let go again after the key, as a keyboard does: a
    // test's click leaves it held for the mouse events of the next tests.
    void Shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) const
    {
        QTest::keyClick(view, key, modifiers);
        QTest::keyRelease(frame->windowHandle(), Qt::Key_Control);
        QApplication::processEvents();
    }
    // Return reaches the list of names offered while it is shown.
    static void Enter(CFindField* field)
    {
        QWidget* popup = field->completer()->popup();
        // Return goes to the completer's popup while it is visible, and to the field itself
        // otherwise.
        QTest::keyClick(popup && popup->isVisible() ? popup : static_cast<QWidget*>(field), Qt::Key_Return);
        QApplication::processEvents();
    }
    [[nodiscard]] QString Notice() const { return frame->statusBar()->currentMessage(); }
    // Counts only the placed lessons of the given grade, read straight from the school.
    [[nodiscard]] int PlacedInGrade(int grade) const { return CountPlacedLessons(doc->School(), grade).placed; }
};

struct CursorStep {
    const char* name;
    Qt::Key key;
    CursorAt expected;
};

TEST_F(KeyboardTest, TheArrowsHomeEndAndThePageKeysMoveTheCursor)
{
    EXPECT_EQ(window->CursorCell(), nullptr);
    // The steps run in order, and each expected place follows from the one before it.
    const std::vector<CursorStep> steps = {
        {"the first key shows the cursor at the first cell", Qt::Key_Down, {0, 0, 0}},
        {"down a row", Qt::Key_Down, {0, 1, 0}},
        {"right a day", Qt::Key_Right, {0, 1, 1}},
        {"End: the last day", Qt::Key_End, {0, 1, 2}},
        {"right of the last day: the next class", Qt::Key_Right, {1, 1, 0}},
        {"left of the first day: the previous class's last", Qt::Key_Left, {0, 1, 2}},
        {"Home: the first day", Qt::Key_Home, {0, 1, 0}},
        {"left of the first class stays", Qt::Key_Left, {0, 1, 0}},
        {"Page Down: the next class, same cell", Qt::Key_PageDown, {1, 1, 0}},
        {"Page Down after the last class stays", Qt::Key_PageDown, {1, 1, 0}},
        {"Page Up: the previous class", Qt::Key_PageUp, {0, 1, 0}},
        {"up a row", Qt::Key_Up, {0, 0, 0}},
        {"up from the first row stays", Qt::Key_Up, {0, 0, 0}},
    };
    for (const CursorStep& step : steps) {
        Key(step.key);
        ASSERT_TRUE(CursorPlace()) << step.name;
        EXPECT_EQ(*CursorPlace(), step.expected) << step.name;
        EXPECT_TRUE(window->KeyboardMovedLast()) << step.name;
    }
    // Ten Downs overshoot the five rows, so the cursor must stop at row 4.
    for (int i = 0; i < 10; ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(*CursorPlace(), (CursorAt{0, 4, 0})) << "down stops at the last row";
}

TEST_F(KeyboardTest, TheFirstKeyStartsTheCursorOnThePointedCell)
{
    Hover(Cell(1, 2, 1));
    // Right does not move the cursor one day on: the first key only shows it on the pointed cell.
    Key(Qt::Key_Right);
    EXPECT_EQ(window->CursorCell(), &Cell(1, 2, 1));
}

// Tab from the grade selector into the class window: the cursor shows at
// once, where the first key would start it; the mouse giving focus does not.
TEST_F(KeyboardTest, TabbingIntoTheClassWindowShowsTheCursor)
{
    QWidget* selector = frame->GradeSelector();
    // The same focus change is made twice: by Tab it shows the cursor at the first cell and counts
    // as a keyboard move, and by the mouse it does neither.
    for (const bool tabbed : {false, true}) {
        SCOPED_TRACE(tabbed ? "by Tab" : "by the mouse");
        selector->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(selector->hasFocus());
        if (tabbed)
            QTest::keyClick(selector, Qt::Key_Tab);
        else
            view->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(view->hasFocus());
        EXPECT_EQ(CursorPlace(), tabbed ? std::optional<CursorAt>(CursorAt{0, 0, 0}) : std::nullopt);
        EXPECT_EQ(window->KeyboardMovedLast(), tabbed);
    }
}

TEST_F(KeyboardTest, TheCursorIsDrawnRoundItsCellAndShowsItsCandidates)
{
    CursorTo(0, 1, 1);
    // Here the name frame is the cursor's rectangle; it hides the fixture's window of the same
    // name.
    const QRect frame = window->CursorFrame();
    ASSERT_FALSE(frame.isEmpty());
    // The sampled point is on the top edge of the cursor's rectangle, where its outline is drawn.
    const QPoint onFrame(frame.center().x(), frame.top());
    const QImage with = window->grab().toImage();
    const QColor drawn = with.pixelColor(onFrame);
    EXPECT_GT(drawn.blue(), drawn.red() + 50) << "a blue frame";
    EXPECT_EQ(window->HoverCell(), &Cell(0, 1, 1));
    ASSERT_FALSE(window->Tip().lines.empty());
    EXPECT_EQ(window->Tip().lines.front(), "===未排情况如下:===");

    Key(Qt::Key_Down);
    const QImage without = window->grab().toImage();
    // After the cursor moves down, the old point no longer has the frame colour and the same point
    // on the new rectangle does.
    EXPECT_NE(without.pixelColor(onFrame), drawn) << "the frame moved with the cursor";
    const QRect moved = window->CursorFrame();
    EXPECT_EQ(without.pixelColor(QPoint(moved.center().x(), moved.top())), drawn);
}

TEST_F(KeyboardTest, PlacementKeysActOnTheCursorAfterAKeyAndOnThePointerAfterTheMouse)
{
    Hover(Cell(0, 3, 0));
    CursorTo(0, 1, 1);
    ASSERT_GE(window->Tip().lines.size(), 3u);
    const std::string first = window->Tip().lines[1];  // "1. 数学(剩5节)√"
    Key(Qt::Key_1);
    ASSERT_FALSE(Cell(0, 1, 1).IsEmpty());
    EXPECT_EQ(first.substr(3, Cell(0, 1, 1).Lesson().size()), Cell(0, 1, 1).Lesson());
    EXPECT_TRUE(Cell(0, 3, 0).IsEmpty()) << "not the pointed cell";
    EXPECT_EQ(window->CursorCell(), &Cell(0, 1, 1)) << "the cursor stays";

    Key(Qt::Key_Right);
    Key(Qt::Key_Space);  // the last subject again
    EXPECT_EQ(Cell(0, 1, 2).Lesson(), Cell(0, 1, 1).Lesson());

    // Hovering makes the mouse the last mover, so Key 1 fills the pointed cell while the cursor
    // stays where the keys left it.
    Hover(Cell(0, 3, 0));
    EXPECT_FALSE(window->KeyboardMovedLast());
    Key(Qt::Key_1);
    EXPECT_FALSE(Cell(0, 3, 0).IsEmpty()) << "the pointed cell";
    EXPECT_EQ(window->CursorCell(), &Cell(0, 1, 2));

    // Left moves the cursor and makes the keys act on it again, so Delete clears the cursor's cell
    // and not the pointed one.
    Key(Qt::Key_Left);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(Cell(0, 1, 1).IsEmpty()) << "Delete clears the cursor's cell";
    EXPECT_FALSE(Cell(0, 3, 0).IsEmpty());
}

TEST_F(KeyboardTest, TheKeyboardCursorScrollsTheViewToItsCell)
{
    // The small size forces horizontal scrolling; the assertion makes sure the test actually
    // exercises it.
    frame->resize(420, 360);
    QApplication::processEvents();
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    CursorTo(1, 4, 2);
    const ClassCell& cell = Cell(1, 4, 2);
    // Box's edges are turned into a QRect so the visible area can be checked to hold the whole
    // cell.
    const QRect box(Box(cell).left, Box(cell).top, Box(cell).Width(), Box(cell).Height());
    EXPECT_TRUE(view->VisibleArea().contains(box));
    CursorTo(0, 0, 0);
    const ClassCell& first = Cell(0, 0, 0);
    EXPECT_TRUE(view->VisibleArea().contains(QPoint(Box(first).left, Box(first).top)));
}

struct ModeKey {
    const char* name;
    Qt::Key key;
    sked::ViewMode mode;
    CommandId entry;
};

TEST_F(KeyboardTest, TheViewMenuEntriesSwitchModesWithTheirKeys)
{
    Hover(Cell(0, 1, 0));
    // Ctrl+1 is sent first to show that the mode shortcut is not taken as the placement key 1.
    Shortcut(Qt::Key_1);  // the class window is shown already: nothing happens
    EXPECT_EQ(view->State().mode, sked::ViewMode::Class);
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty()) << "Ctrl+1 is no candidate's key";
    // The modes are visited in this order so the class mode is left before Ctrl+1 is tried again;
    // the view ends back in class mode.
    const std::vector<ModeKey> keys = {
        {"Ctrl+2", Qt::Key_2, sked::ViewMode::TeacherPersonal, CommandId::TeacherModeEntry},
        {"Ctrl+3", Qt::Key_3, sked::ViewMode::WholeSchool, CommandId::WholeSchoolModeEntry},
        {"Ctrl+1", Qt::Key_1, sked::ViewMode::Class, CommandId::ClassModeEntry},
    };
    for (const ModeKey& k : keys) {
        Shortcut(k.key);
        EXPECT_EQ(view->State().mode, k.mode) << k.name;
        EXPECT_EQ(view->ModeWindow()->isVisible(), true) << k.name;
        QAction* entry = frame->Action(k.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isChecked()) << k.name;
        EXPECT_FALSE(entry->isEnabled()) << k.name << ": the current mode cannot be entered again";
        EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | k.key));
    }
}

TEST_F(KeyboardTest, F9SchedulesTheGradeAndCtrlF9CompletesIt)
{
    ASSERT_EQ(PlacedInGrade(0), 0);
    // F9 without a modifier finishes before the key returns, so its count and notice are checked
    // at once.
    Shortcut(Qt::Key_F9, Qt::NoModifier);
    EXPECT_GT(PlacedInGrade(0), 0);
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("自动排课完成"))) << Notice().toStdString();

    // The timetable is emptied so the completion with Ctrl+F9 starts again from zero placed
    // lessons.
    doc->NewTimetable();
    ASSERT_EQ(PlacedInGrade(0), 0);
    Shortcut(Qt::Key_F9);
    // The search runs on a thread of its own; its result comes in with the window's events.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->CompletionRunning(); }, 60000));
    EXPECT_EQ(PlacedInGrade(0), CountPlacedLessons(doc->School(), 0).required);
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("完成排课"))) << Notice().toStdString();
}

TEST_F(KeyboardTest, CtrlFFindsAClassInTheClassWindow)
{
    Shortcut(Qt::Key_F);
    CFindField* field = frame->FindField();
    ASSERT_TRUE(field->isVisible());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(field->Names().contains(QStringLiteral("八年级(1)班")));
    // The expected match is 八年级(1)班, so the lookup must accept full-width brackets and a missing
    // 班.
    field->insert(QStringLiteral("八年级（1）"));  // full-width brackets, no 班, as an input method gives them
    Enter(field);
    EXPECT_EQ(window->CurrentGrade(), 1);
    // The fourth argument picks grade 1, so this is the first cell of 八年级(1).
    EXPECT_EQ(window->CursorCell(), &Cell(0, 0, 0, 1));
    EXPECT_TRUE(window->KeyboardMovedLast());
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(view->hasFocus());
    Key(Qt::Key_Down);
    EXPECT_EQ(window->CursorCell(), &Cell(0, 1, 0, 1)) << "the keys go on from there";
}

TEST_F(KeyboardTest, CtrlFFindsATeacherInTheTeacherWindowAndSaysWhenNothingIsFound)
{
    // Ctrl+2 switches to the teacher window, so Ctrl+F searches teacher names there.
    Shortcut(Qt::Key_2);
    ASSERT_EQ(view->State().mode, sked::ViewMode::TeacherPersonal);
    Shortcut(Qt::Key_F);
    CFindField* field = frame->FindField();
    field->insert(QStringLiteral("无名"));
    Enter(field);
    EXPECT_EQ(Notice(), QStringLiteral("找不到 无名"));
    EXPECT_TRUE(field->isVisible()) << "the field stays for another try";

    field->clear();
    field->insert(QStringLiteral("陈静"));  // 八年级's teacher
    Enter(field);
    EXPECT_EQ(view->TeacherWindow()->CurrentTeacherName(), "陈静");
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(view->TeacherWindow()->Tree()->hasFocus()) << "the arrows go on through the tree";

    Shortcut(Qt::Key_F);
    ASSERT_TRUE(field->hasFocus());
    // Escape leaves the field, and focus must return to the view.
    QTest::keyClick(field, Qt::Key_Escape);
    QApplication::processEvents();  // the tool bar hides its widget on its next layout
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(view->hasFocus());
}

// 张伟 teaches 语文 in class 2 on Monday's first lesson.
TEST_F(KeyboardTest, ARefusedCandidateSaysWhyOnTheStatusBarAndPlacesNothing)
{
    // This makes class 2's teacher busy at that time, so candidate 2 for the first class's cell is
    // refused.
    Place(*doc, 0, 1, 1, 0, "语文");
    view->Refresh();
    Hover(Cell(0, 1, 0));
    ASSERT_EQ(window->Tip().lines[2], "2. 语文(剩5节)×(重课)");
    Key(Qt::Key_2);
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    // A refusal must leave the data file unwritten as well as the cell empty.
    EXPECT_FALSE(DataFileWritten());
    EXPECT_EQ(Notice(), QStringLiteral("语文 不能排在这里: 重课"));

    // A refused item chosen from the menu must be reported in the same way as a refused key.
    MenuChoice menu{"早读(剩3节)×(时间不匹配)"};
    window->SetMenuRunner(menu.Runner());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    EXPECT_EQ(Notice(), QStringLiteral("早读 不能排在这里: 时间不匹配"));
}

TEST_F(KeyboardTest, AFilledCellOffersItsOwnLesson)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    view->Refresh();
    MenuChoice menu;
    window->SetMenuRunner(menu.Runner());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    // seen holds every item the menu offered, and the filled cell's own subject must be among
    // them.
    EXPECT_NE(std::find(menu.seen.begin(), menu.seen.end(), "数学(剩5节)√"), menu.seen.end());
}

// Counts the pixels of exactly this colour; zero means no part of the tip is drawn in the grabbed
// image.
int TipPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == QColor(94, 201, 102) ? 1 : 0;
    return count;
}

TEST_F(KeyboardTest, TheHoverTipHidesWhileAModalDialogIsOpen)
{
    Hover(Cell(0, 1, 0));
    ASSERT_TRUE(window->TipShown());
    ASSERT_GT(TipPixels(window->grab().toImage()), 0);
    {
        // The dialog is destroyed at the closing brace; the events after that let the window react
        // to its closing.
        QDialog dialog(frame.get());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_FALSE(window->TipShown());
        EXPECT_EQ(TipPixels(window->grab().toImage()), 0);
    }
    QApplication::processEvents();
    // A fresh hover after the dialog has gone must bring the tip back.
    Hover(Cell(0, 1, 0));
    EXPECT_TRUE(window->TipShown()) << "back once the dialog closed";
}

TEST_F(KeyboardTest, ReturningFromTheWholeSchoolTableResetsTheSidewaysScroll)
{
    // At 400 pixels wide the whole-school table is wider than the view, so there is a horizontal
    // range to scroll.
    frame->resize(400, 500);
    QApplication::processEvents();
    Shortcut(Qt::Key_3);
    QScrollBar* bar = view->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    Shortcut(Qt::Key_1);
    // Coming back to the class window must put the scroll bar and the window's left edge at zero,
    // so the first cell's corner is visible.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(window->pos().x(), 0);
    EXPECT_TRUE(view->VisibleArea().contains(QPoint(Box(Cell(0, 0, 0)).left, Box(Cell(0, 0, 0)).top)));
}

}  // namespace
