// The teacher timetable window on the small school: the tree, choosing a
// lesson, swapping and removing by dragging, space, the free-period offers
// and the lock menu, each through the document's edits.
#include <QComboBox>
#include <QTreeWidget>

#include "CellWrites.h"
#include "GbkCodec.h"
#include "GuiFixture.h"
#include "SchoolSetUp.h"
#include "TeacherClassTable.h"

namespace {

// The tree as lines: "七年级", " 语文", "  张伟"...
std::vector<std::string> TreeLines(const QTreeWidget& tree)
{
    // Pre-order walk of every item; each item's depth is counted by climbing its parents, and it
    // gets one leading space per level.
    std::vector<std::string> lines;
    // QTreeWidgetItemIterator takes a non-const tree; the tree is only read here.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines.push_back(std::string(static_cast<size_t>(depth), ' ') + (*it)->text(0).toStdString());
    }
    return lines;
}

// 张伟 teaches 语文 in 七年级(1) and (2); 王芳 数学 in 七年级(1) and in
// 八年级, so she is a cross-grade teacher.
class TeacherWindowTest : public GuiFixture {
protected:
    // Place's numbers are grade, class, period row and day, as Cell's are class of 七年级, row and
    // day; row 1 day 0 is 星期一 第1节.
    void SetUp() override
    {
        GuiFixture::SetUp();
        Place(*doc, 0, 0, 1, 0, "语文");  // 张伟's lesson the tests choose
        Place(*doc, 0, 0, 2, 1, "数学");  // 王芳
        Place(*doc, 0, 0, 2, 2, "数学");  // 王芳, at a time 张伟 is free
        Place(*doc, 0, 1, 1, 2, "语文");  // 张伟 in 七年级(2)
        // The teacher window exists only in this mode, so the mode is entered before the window is
        // fetched. Its menus then take menu.pick and record their items in menu.seen instead of
        // waiting for a user.
        view->EnterMode(sked::ViewMode::TeacherPersonal);
        teacherWindow = view->TeacherWindow();
        teacherWindow->SetMenuRunner(menu.Runner());
        ASSERT_TRUE(teacherWindow->SelectTeacher("张伟"));
        teacher = teacherWindow->CurrentTeacher();
        ASSERT_NE(teacher, nullptr);
        ASSERT_EQ(teacher->name, "张伟");
        // Lets queued events run, so the layout the click positions come from is current.
        QApplication::processEvents();
    }

    // The centre of the period (row, day) in 张伟's drawn table.
    [[nodiscard]] QPoint Period(int row, int day) const
    {
        // The first column is taken as three fifths of a period column and the first two rows as
        // headers. For example, with cw 100, rh 30 and the origin at (10, 20), Period(1, 0) is
        // (10+60+0+50, 20+90+15) = (120, 125).
        const CTeacherTableLayout& table = teacherWindow->Layout().table;
        const int cw = table.columnWidth;
        const int rh = table.rowHeight;
        return {table.originX + cw * 3 / 5 + cw * day + cw / 2, table.originY + (row + 2) * rh + rh / 2};
    }
    void Choose(int row, int day) const
    {
        QTest::mouseClick(teacherWindow, Qt::LeftButton, Qt::NoModifier, Period(row, day));
    }
    void DragTo(int row, int day, const QPoint& to) const
    {
        // One press, one move and one release: the drop lands wherever `to` is, even outside the
        // table.
        QTest::mousePress(teacherWindow, Qt::LeftButton, Qt::NoModifier, Period(row, day));
        QTest::mouseMove(teacherWindow, to);
        QTest::mouseRelease(teacherWindow, Qt::LeftButton, Qt::NoModifier, to);
    }
    void Point(const QPoint& at) const
    {
        // Moving away first, to near the bottom-left corner, makes the second move a real change
        // of position. A hover is then seen even if the pointer was already at `at`.
        QTest::mouseMove(teacherWindow, QPoint(1, teacherWindow->height() - 2));
        QTest::mouseMove(teacherWindow, at);
    }
    // Chooses the cell in the class window's adjusting operation.
    void ChooseInClassWindow(const ClassCell& cell) const
    {
        // Scans the window's left 600 pixels in steps of 2 for the option that switches to
        // adjusting, clicks it, then the cell. If no option is found, the test fails.
        for (int y = 0; y < window->height(); y += 2)
            for (int x = 0; x < 600; x += 2)
                if (window->Canvas().ModeOptionAt({x, y}) == static_cast<int>(ClassWindowMode::Adjusting)) {
                    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, {x, y});
                    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(cell));
                    return;
                }
        ADD_FAILURE() << "no adjusting option";
    }
    // Renders the window into an image for the pixel checks.
    [[nodiscard]] QImage Grab() const { return teacherWindow->grab().toImage(); }

    MenuChoice menu;
    CTeacherClassTable* teacherWindow = nullptr;
    const CTeacherTable* teacher = nullptr;
};

TEST_F(TeacherWindowTest, TheTreeListsOneGradeOrTheWholeSchool)
{
    EXPECT_EQ(TreeLines(*teacherWindow->Tree()),
              (std::vector<std::string>{"七年级", " 语文", "  张伟", " 数学", "  王芳*", "  李强"}));
    // Index gradeCount is the entry after the last grade, 全校; 王芳 carries "*" under both grades as
    // a cross-grade teacher.
    frame->GradeSelector()->setCurrentIndex(SchoolOf(*doc).gradeCount);  // 全校
    EXPECT_EQ(TreeLines(*teacherWindow->Tree()),
              (std::vector<std::string>{"七年级", " 语文", "  张伟", " 数学", "  王芳*", "  李强", "八年级", " 语文",
                                        "  陈静", " 数学", "  王芳*"}));
    frame->GradeSelector()->setCurrentIndex(1);
    EXPECT_EQ(TreeLines(*teacherWindow->Tree()).front(), "八年级");
}

TEST_F(TeacherWindowTest, ChoosingATeacherInTheTreeShowsTheirWeek)
{
    ASSERT_TRUE(teacherWindow->SelectTeacher("王芳"));
    EXPECT_EQ(teacherWindow->CurrentTeacherName(), "王芳");
    // A grade or subject item names nobody and changes nothing.
    teacherWindow->Tree()->setCurrentItem(teacherWindow->Tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(teacherWindow->CurrentTeacherName(), "王芳");
}

TEST_F(TeacherWindowTest, ChoosingALessonMarksItsClassAndDrawsItSmallUnderTheTable)
{
    const QImage before = Grab();
    Choose(1, 0);
    EXPECT_EQ(view->State().selectedCell, &Cell(0, 1, 0));
    EXPECT_EQ(Mark(Cell(0, 1, 0)), "★");
    EXPECT_EQ(teacherWindow->ChosenClass(), SchoolOf(*doc).ClassTable(0, 0));
    EXPECT_EQ(teacherWindow->CurrentClassTable(), SchoolOf(*doc).ClassTable(0, 0));

    // Five pixels inside the compact table: green only once a lesson is chosen, as the first image
    // shows.
    const QPoint compact = teacherWindow->Layout().compactTable + QPoint(5, 5);
    EXPECT_EQ(QColor(Grab().pixel(compact)), QColor(50, 150, 50));
    EXPECT_NE(QColor(before.pixel(compact)), QColor(50, 150, 50));
    // The empty period 3 of Wednesday is a good partner: marked in 张伟's table.
    ASSERT_EQ(Mark(Cell(0, 3, 2)), "√");
    const int cw = teacherWindow->Layout().table.columnWidth;
    const int rh = teacherWindow->Layout().table.rowHeight;
    // The period's cell inset by 2 pixels on each side; it is searched for a strongly red pixel
    // from the √.
    const QRect period(Period(3, 2) - QPoint(cw / 2 - 2, rh / 2 - 2), QSize(cw - 4, rh - 4));
    bool red = false;
    const QImage shown = Grab();
    for (int y = period.top(); y <= period.bottom() && !red; ++y)
        for (int x = period.left(); x <= period.right() && !red; ++x)
            red = qRed(shown.pixel(x, y)) > 200 && qGreen(shown.pixel(x, y)) < 60 && qBlue(shown.pixel(x, y)) < 60;
    EXPECT_TRUE(red) << "the √ of the marked period";
}

TEST_F(TeacherWindowTest, DroppingOnAGoodPeriodSwapsAndTheLessonStays)
{
    // 张伟's 星期一 第1节 lesson dropped on the empty Wednesday period 3; he still has 2 lessons
    // afterwards.
    DragTo(1, 0, Period(3, 2));
    EXPECT_EQ(Cell(0, 3, 2).Lesson(), "语文");
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    EXPECT_EQ(teacher->LessonCount(), 2);
    EXPECT_EQ(view->State().draggedCell, nullptr);
    EXPECT_EQ(view->State().selectedCell, nullptr) << "the marks are cleared";
    EXPECT_FALSE(DataFileWritten()) << "a swap is saved by the next write";
    EXPECT_TRUE(doc->HasUnsavedChanges());
}

TEST_F(TeacherWindowTest, ReleasingMoreThanHalfAPeriodOutsideTheTableRemovesTheLesson)
{
    const CTeacherTableLayout& table = teacherWindow->Layout().table;
    // Half a period's inner width and height; for example, with columnWidth 100, dx is 48, so a
    // release at x -50 removes the lesson and one at -46 keeps it.
    const int dx = (table.columnWidth - 4) / 2;
    const int dy = (table.rowHeight - 2) / 2;
    const struct {
        const char* where;
        int x, y;  // relative to the table's corners below
        bool removed;
    } cases[] = {
        {"left, beyond half a period", -dx - 2, 100, true},
        {"left, within half a period", -dx + 2, 100, false},
        {"above, beyond", 100, -dy - 2, true},
        {"above, within", 100, -dy + 2, false},
        {"below, beyond", 100, table.height + dy + 1, true},
        {"below, within", 100, table.height + dy - 2, false},
        {"inside, on no mark", 20, 10, false},
        {"right, beyond", table.width + dx + 1, 100, true},
    };
    for (const auto& c : cases) {
        // Puts the lesson back before each case without writing it, so the check after the loop
        // still sees no file written.
        if (Cell(0, 1, 0).IsEmpty())
            doc->PlaceLesson(Cell(0, 1, 0), "语文", CSkedDoc::EditWrite::Later);
        DragTo(1, 0, QPoint(table.originX + c.x, table.originY + c.y));
        EXPECT_EQ(Cell(0, 1, 0).IsEmpty(), c.removed) << c.where;
        EXPECT_EQ(view->State().draggedCell, nullptr) << c.where;
    }
    EXPECT_FALSE(DataFileWritten()) << "a removal is saved by the next write";
    ASSERT_TRUE(doc->CanUndo());
    // The undo names only the last removal, the one on the right.
    EXPECT_EQ(doc->UndoDescription(), "清除 七年级(1)班 星期一 第1节 语文");
}

TEST_F(TeacherWindowTest, SpaceSwapsWithAMarkedPeriodUnderThePointerAndNothingElse)
{
    // Marks are set by hand: the window swaps only with a marked period under the pointer,
    // whatever advice made the mark.
    Choose(1, 0);
    // The window acts on the mark, whatever the advice behind it.
    SetMark(Cell(0, 2, 1), sked::SwapMark::Possible);
    SetMark(Cell(0, 2, 2), sked::SwapMark::None);
    Point(Period(2, 2));
    EXPECT_EQ(teacherWindow->OtherTeacher(), nullptr);
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(0, 2, 2).Lesson(), "数学") << "an unmarked period";

    // Period (2, 1) is 王芳's marked lesson, so she becomes the other teacher and space swaps the
    // two lessons with their teachers.
    Point(Period(2, 1));
    ASSERT_NE(teacherWindow->OtherTeacher(), nullptr);
    EXPECT_EQ(teacherWindow->OtherTeacher()->name, "王芳");
    EXPECT_EQ(view->State().targetCell, &Cell(0, 2, 1));
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(0, 2, 1).Lesson(), "语文");
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    EXPECT_EQ(Cell(0, 1, 0).Teacher(), "王芳");
}

TEST_F(TeacherWindowTest, PointingAtAMarkedPeriodShowsTheOtherTeachersWeek)
{
    Choose(1, 0);
    SetMark(Cell(0, 2, 1), sked::SwapMark::Good);
    // The mini table's corner turns green only while the pointer is on a marked period.
    const QPoint mini = teacherWindow->Layout().miniTable + QPoint(5, 5);
    EXPECT_NE(QColor(Grab().pixel(mini)), QColor(50, 150, 50));
    Point(Period(2, 1));
    EXPECT_EQ(QColor(Grab().pixel(mini)), QColor(50, 150, 50)) << "the mini table's green title band";
}

TEST_F(TeacherWindowTest, AnOfferForABusyClassReplacesItsLessonAndIsWrittenAtOnce)
{
    // Period (2, 2) is free for 张伟 but 七年级(1) has 数学 there. Picking the "×[有课]" offer replaces
    // that lesson and writes at once, leaving nothing unsaved.
    menu.pick = "七年级(1)班语文(剩4节)×[有课]";
    Choose(2, 2);
    EXPECT_EQ(menu.seen, (std::vector<std::string>{"七年级(1)班语文(剩4节)×[有课]", "七年级(2)班语文(剩4节)"}));
    EXPECT_EQ(Cell(0, 2, 2).Lesson(), "语文");
    EXPECT_EQ(Cell(0, 2, 2).Teacher(), "张伟");
    ASSERT_TRUE(DataFileWritten());
    // Empty when the bytes don't decode.
    const std::optional<std::string> text = sked::DecodeTextFile(DataFileBytes());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("语文"), std::string::npos);
    EXPECT_FALSE(doc->HasUnsavedChanges());
}

TEST_F(TeacherWindowTest, ALockedLessonOfTheClassIsOfferedButNeverReplaced)
{
    // Locked, the busy lesson is still offered, but picking it changes and writes nothing.
    PutLock(Cell(0, 2, 2), true);
    menu.pick = "七年级(1)班语文(剩4节)×[有课]";
    Choose(2, 2);
    ASSERT_FALSE(menu.seen.empty());
    EXPECT_EQ(Cell(0, 2, 2).Lesson(), "数学");
    EXPECT_FALSE(DataFileWritten());
}

TEST_F(TeacherWindowTest, TheLockMenuTogglesTheLockAndWritesNothing)
{
    menu.pick = "锁定/解锁";
    // A right-click on one of his lessons opens a menu with the single lock item, which the pick
    // toggles.
    QTest::mouseClick(teacherWindow, Qt::RightButton, Qt::NoModifier, Period(1, 0));
    EXPECT_EQ(menu.seen, std::vector<std::string>{"锁定/解锁"});
    EXPECT_EQ(Cell(0, 1, 0).Locked(), 1);
    Choose(1, 0);
    EXPECT_EQ(view->State().selectedCell, nullptr) << "a locked lesson cannot be chosen";
    QTest::mouseClick(teacherWindow, Qt::RightButton, Qt::NoModifier, Period(1, 0));
    EXPECT_EQ(Cell(0, 1, 0).Locked(), 0);
    EXPECT_FALSE(DataFileWritten());
    menu.seen.clear();
    // Period (2, 0) is free for 张伟.
    QTest::mouseClick(teacherWindow, Qt::RightButton, Qt::NoModifier, Period(2, 0));
    EXPECT_TRUE(menu.seen.empty()) << "a free period has no lock menu";
}

TEST_F(TeacherWindowTest, AChoiceIsSharedWithTheClassWindowAndClearedByIt)
{
    Choose(1, 0);
    view->EnterMode(sked::ViewMode::Class);
    // Leaving the mode drops the window's drawn image, but the chosen cell stays in the view's
    // shared state.
    EXPECT_FALSE(teacherWindow->HasImage()) << "the image goes with the mode";
    EXPECT_EQ(view->State().selectedCell, &Cell(0, 1, 0)) << "still chosen in the class window";

    // The class window chooses 王芳's lesson: the choice here is gone.
    ChooseInClassWindow(Cell(0, 2, 1));
    view->EnterMode(sked::ViewMode::TeacherPersonal);
    EXPECT_EQ(teacherWindow->ChosenClass(), nullptr);
    EXPECT_EQ(Mark(Cell(0, 2, 1)), "★");
    EXPECT_NE(Mark(Cell(0, 1, 0)), "★");

    // Choosing here clears the class window's choice.
    Choose(1, 2);
    // 张伟's lesson in 七年级(2), chosen here, clears the ★ the class window set on 王芳's lesson.
    EXPECT_EQ(view->State().selectedCell, &Cell(1, 1, 2));
    EXPECT_EQ(teacherWindow->ChosenClass(), SchoolOf(*doc).ClassTable(0, 1));
    EXPECT_TRUE(Mark(Cell(0, 2, 1)).empty());
}

}  // namespace
