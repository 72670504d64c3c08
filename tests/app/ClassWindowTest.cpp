/*
 * Drives the class timetable window through simulated hovers, keys and clicks on a GuiFixture,
 * then checks the cells, the tip, the teacher tables and whether the data file was written. The
 * first fixture stays in the default mode: hovering a free cell fills a numbered candidate tip,
 * and a key places that candidate and writes the file at once. Menus and dialogs are injected as
 * runners, so a test picks an item by its text and sees what the menu listed. AdjustingTest clicks
 * the mode option first: pressing a lesson marks it ★ and its swap targets √, and a drop inside a
 * target's centre square swaps the two lessons without writing. One plain test calls
 * FillCandidateTip directly to check the key labels past twenty lines.
 */
#include <memory>

#include "CellWrites.h"
#include "ClassCourse.h"
#include "ClassWindowTips.h"
#include "FullPaiKe.h"
#include "GuiFixture.h"
#include "SchoolSetUp.h"

namespace {

using Lines = std::vector<std::string>;

class ClassWindowTest : public GuiFixture {
protected:
    // 张伟 teaches 语文 in class 2 on Monday's first lesson: class 1 cannot
    // have 语文 then.
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Every Cell(0, 1, 0) test below depends on this lesson in the other class, because it is
        // what turns 语文 into a refused candidate there.
        Place(*doc, 0, 1, 1, 0, "语文");
    }
};

TEST_F(ClassWindowTest, HoveringAFreeCellListsTheCandidatesWithTheirKeys)
{
    // The tip numbers the candidates in order, refused ones included. The footer names the last
    // key, 3 here.
    Hover(Cell(0, 1, 0));
    EXPECT_EQ(window->Tip().lines, (Lines{"===未排情况如下:===", "1. 数学(剩5节)√", "2. 语文(剩5节)×(重课)",
                                          "3. 早读(剩3节)×(时间不匹配)", "◆按 1--3 安排对应课程◆"}));
    // The multi-line flag separates a candidate list from the one-line lesson tip. A later test
    // shows that a one-line tip ignores keys.
    EXPECT_TRUE(window->Tip().multiLine);
}

TEST_F(ClassWindowTest, AKeyPlacesItsCandidateAndWritesTheDataFile)
{
    Hover(Cell(0, 1, 0));
    // Key 1 is 数学, the only allowed candidate. The tip then collapses to the one-line class,
    // lesson and teacher form, and the mini table switches to that teacher.
    Key(Qt::Key_1);
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    EXPECT_EQ(Cell(0, 1, 0).Teacher(), "王芳");
    EXPECT_EQ(window->LastChosenSubject(), "数学");
    EXPECT_EQ(window->Tip().lines, (Lines{"七年级(1)班 数学 王芳"}));
    EXPECT_EQ(window->MiniTable().name, "王芳");
    ASSERT_TRUE(DataFileWritten());
    // The file holds both lessons (GB18030 bytes of 数学 and 语文).
    EXPECT_NE(DataFileBytes().find("\xca\xfd\xd1\xa7"), std::string::npos);
    EXPECT_NE(DataFileBytes().find("\xd3\xef\xce\xc4"), std::string::npos);
    // Placing by key saves straight away, so nothing is left unsaved. Lock changes and swaps,
    // checked later, do not save.
    EXPECT_FALSE(doc->HasUnsavedChanges());
}

TEST_F(ClassWindowTest, RefusedCandidatesAndMissingKeysPlaceNothing)
{
    Hover(Cell(0, 1, 0));
    // 2 and 3 are refused candidates, and 4 and P are past the three listed. Space does nothing
    // because no subject has been chosen yet.
    for (const Qt::Key key : {Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_P, Qt::Key_Space})
        Key(key);
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    EXPECT_FALSE(DataFileWritten());
}

TEST_F(ClassWindowTest, SpaceRepeatsTheLastChosenSubjectWhereItIsAllowed)
{
    Hover(Cell(0, 1, 0));
    Key(Qt::Key_1);  // 数学
    Hover(Cell(0, 1, 1));
    const Lines& lines = window->Tip().lines;
    // After one 数学 is placed, its remaining count falls from 5 to 4. The "[空格]" suffix marks the
    // single line that Space would place.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.ends_with("数学(剩4节)√  [空格]"); }),
              1);
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(0, 1, 1).Lesson(), "数学");
}

TEST_F(ClassWindowTest, DeleteClearsTheHoveredLessonEvenWhenLockedAndShowsTheCandidates)
{
    Place(*doc, 0, 0, 2, 0, "数学");
    // The lock is set so the test can show that Delete ignores it.
    PutLock(Cell(0, 2, 0), true);
    Hover(Cell(0, 2, 0));
    EXPECT_EQ(window->Tip().lines, (Lines{"七年级(1)班 数学 王芳"}));
    Key(Qt::Key_Delete);
    EXPECT_TRUE(Cell(0, 2, 0).IsEmpty());
    EXPECT_EQ(window->Tip().lines.front(), "===未排情况如下:===");
    EXPECT_TRUE(window->MiniTable().name.empty());
    EXPECT_TRUE(DataFileWritten());
    // Clearing also takes the lesson out of 王芳's teacher table, which drops her count back to
    // zero.
    EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("王芳")->LessonCount(), 0);
}

TEST_F(ClassWindowTest, ACellWithATipOfOneLineTakesNoKey)
{
    Place(*doc, 0, 0, 2, 0, "数学");
    Hover(Cell(0, 2, 0));
    // The tip here is a single line, so key 1 neither changes the cell nor writes the file.
    Key(Qt::Key_1);
    EXPECT_EQ(Cell(0, 2, 0).Lesson(), "数学");
    EXPECT_FALSE(DataFileWritten());
}

TEST_F(ClassWindowTest, TheCandidateMenuPlacesAllowedCandidatesOnly)
{
    // The runner returns the item named by pick, and seen receives the texts of the latest menu
    // shown. Picking a refused entry must leave the cell empty.
    MenuChoice choice{"语文(剩5节)×(重课)", {}};
    window->SetMenuRunner(choice.Runner());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    EXPECT_EQ(choice.seen, (Lines{"数学(剩5节)√", "语文(剩5节)×(重课)", "早读(剩3节)×(时间不匹配)"}));
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    EXPECT_FALSE(DataFileWritten());
    // Once the refused choice is dropped, the window no longer holds the clicked cell as its popup
    // cell.
    EXPECT_NE(window->PopupCell(), &Cell(0, 1, 0));

    choice.pick = "数学(剩5节)√";
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
    EXPECT_TRUE(DataFileWritten());
}

TEST_F(ClassWindowTest, BlankIsOfferedOnFilledCellsAndClearsThem)
{
    // Cell(1, 1, 0) holds the 语文 placed in SetUp, so its menu offers [空白] first.
    MenuChoice choice{"[空白]", {}};
    window->SetMenuRunner(choice.Runner());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(1, 1, 0)));
    EXPECT_EQ(choice.seen.front(), "[空白]");
    EXPECT_TRUE(Cell(1, 1, 0).IsEmpty());
    EXPECT_TRUE(DataFileWritten());

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(1, 1, 1)));
    // seen holds only the latest menu. Cell(1, 1, 1) is empty, so that menu has no [空白].
    EXPECT_EQ(std::count(choice.seen.begin(), choice.seen.end(), "[空白]"), 0);
}

TEST_F(ClassWindowTest, ALockedCellIgnoresTheLeftClickButLocksAndUnlocksByRightClick)
{
    MenuChoice choice{"锁定/解锁", {}};
    window->SetMenuRunner(choice.Runner());
    ClassCell& cell = Cell(1, 1, 0);
    // A right click opens the menu, and the 锁定/解锁 pick flips the lock. Locked() reads 1 or 0.
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, CentreOf(cell));
    EXPECT_EQ(cell.Locked(), 1);
    choice.seen.clear();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(cell));
    EXPECT_TRUE(choice.seen.empty());  // no menu for a locked cell
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, CentreOf(cell));
    EXPECT_EQ(cell.Locked(), 0);
    EXPECT_FALSE(DataFileWritten());  // lock changes wait for the next write
    EXPECT_TRUE(doc->HasUnsavedChanges());

    choice.pick = "排课";
    int dialogs = 0;
    // The dialog runner stands in for the 排课 dialog, so the test can count how often it opens
    // without showing one.
    window->SetDialogRunner([&](CFullPaiKe&) {
        ++dialogs;
        return false;  // cancelled
    });
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    // On this empty, unlocked cell the right-click menu listed only 排课, and picking it opened the
    // dialog once.
    EXPECT_EQ(choice.seen, (Lines{"排课"}));
    EXPECT_EQ(dialogs, 1);
}

// Twenty-two allowed candidates make twenty-two lines after the header at index 0. The twentieth
// candidate, 课19, gets key p. The twenty-first and later get no key, and the footer still ends at
// p.
TEST(ClassWindowTips, TheFooterNamesTheLastKeyAndLinesBeyondTwentyHaveNoKey)
{
    std::vector<std::unique_ptr<CClassCourse>> courses;
    PlacementCandidates candidates;
    for (int i = 0; i < 22; ++i) {
        courses.push_back(std::make_unique<CClassCourse>("课" + std::to_string(i), "甲", 1));
        candidates.push_back({courses.back().get(), 1, PlacementVerdict::Allowed});
    }
    CCellTip tip;
    class_window::FillCandidateTip(tip, candidates, "");
    EXPECT_EQ(tip.lines[20], "p. 课19(剩1节)√");
    EXPECT_EQ(tip.lines[21], "课20(剩1节)√");
    EXPECT_EQ(tip.lines.back(), "◆按 1--p 安排对应课程◆");
    // With no candidates the tip is the header plus an empty line, even though a last subject is
    // passed in.
    class_window::FillCandidateTip(tip, {}, "数学");
    EXPECT_EQ(tip.lines, (Lines{"===未排情况如下:===", ""}));
}

}  // namespace

namespace {

// SetUp places three lessons in class 0 and then clicks mode option 1 on the canvas. After that
// click the window reports Adjusting.
class AdjustingTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        Place(*doc, 0, 0, 1, 0, "数学");
        Place(*doc, 0, 0, 1, 1, "语文");
        Place(*doc, 0, 0, 2, 2, "数学");
        const QPoint option = FindPoint([&](QPoint p) { return window->Canvas().ModeOptionAt(p) == 1; });
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, option);
    }

    template <typename Test>
    QPoint FindPoint(Test test) const
    {
        // Scans every second pixel, 600 wide and the window's height tall. If nothing matches, it
        // records a failure and returns (0, 0) so the caller still gets a point.
        for (int y = 0; y < window->height(); y += 2)
            for (int x = 0; x < 600; x += 2)
                if (test(QPoint(x, y)))
                    return {x, y};
        ADD_FAILURE() << "no such point";
        return {};
    }

    // Walks class 0 of grade 0 row by row and returns the first cell with that mark, or nullptr.
    // Marks in any other class are never seen.
    ClassCell* MarkedCell(const char* mark) const
    {
        CClassTable* table = SchoolOf(*doc).ClassTable(0, 0);
        for (int row = 0; row < table->PeriodCount(); ++row)
            for (int day = 0; day < table->days; ++day)
                if (Mark(table->Cell(row, day)) == mark)
                    return &table->Cell(row, day);
        return nullptr;
    }

    // Press, move and release are all sent, so the window sees a full drag even when from and to
    // are the same cell.
    void Drag(const ClassCell& from, QPoint to) const
    {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CentreOf(from));
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    }
};

TEST_F(AdjustingTest, ChoosingMarksTheTableAndKeysAreIgnored)
{
    EXPECT_EQ(window->Mode(), ClassWindowMode::Adjusting);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    // A press both selects the lesson and starts dragging it, and it marks the lesson ★.
    EXPECT_EQ(view->State().selectedCell, &Cell(0, 1, 0));
    EXPECT_EQ(view->State().draggedCell, &Cell(0, 1, 0));
    EXPECT_EQ(Mark(Cell(0, 1, 0)), "★");
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    EXPECT_EQ(view->State().draggedCell, nullptr);
    EXPECT_EQ(view->State().selectedCell, &Cell(0, 1, 0));  // a drop on itself changes nothing

    Hover(Cell(0, 2, 1));
    // In adjusting mode a hover and a number key place nothing.
    Key(Qt::Key_1);
    EXPECT_TRUE(Cell(0, 2, 1).IsEmpty());
}

// "新建" empties every cell: no lesson of the old timetable stays chosen,
// so the next click chooses afresh.
TEST_F(AdjustingTest, ANewTimetableLeavesNothingChosen)
{
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    ASSERT_EQ(view->State().selectedCell, &Cell(0, 1, 0));
    frame->Action(57600)->trigger();  // 新建
    EXPECT_EQ(view->State().selectedCell, nullptr);
    EXPECT_EQ(view->State().draggedCell, nullptr);
}

TEST_F(AdjustingTest, DroppingOnAGoodCellSwapsTheLessonsWithoutWriting)
{
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    // The first √ cell in row order is the swap target. It may be empty, and then its tip stays
    // empty.
    ClassCell* target = MarkedCell("√");
    ASSERT_NE(target, nullptr);
    Hover(*target);
    if (target->IsEmpty())
        EXPECT_TRUE(window->Tip().IsEmpty());
    else
        EXPECT_EQ(window->Tip().lines, (Lines{"可与★课程进行交换"}));
    const std::string targetLesson = target->Lesson();
    Drag(Cell(0, 1, 0), CentreOf(*target) + QPoint(9, -10));  // inside the 20 x 20 square
    EXPECT_EQ(target->Lesson(), "数学");
    EXPECT_EQ(Cell(0, 1, 0).Lesson(), targetLesson);
    EXPECT_EQ(view->State().selectedCell, nullptr);
    EXPECT_EQ(MarkedCell("√"), nullptr);
    // A swap leaves the change unsaved and does not write the file. The teacher table follows the
    // lesson to its new period and day.
    EXPECT_FALSE(DataFileWritten());
    EXPECT_TRUE(doc->HasUnsavedChanges());
    EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("王芳")->CellText(target->period, target->day), "七年级1数学");
}

TEST_F(AdjustingTest, DroppingOutsideTheCentreSquareChangesNothing)
{
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 0)));
    ClassCell* target = MarkedCell("√");
    ASSERT_NE(target, nullptr);
    // +9 and -10 land inside the square but +10 and -11 miss it, so the accepted offsets run from
    // -10 to +9 on each axis, 20 pixels in all. Each miss keeps the selection and the marks.
    for (const QPoint offset : {QPoint(10, 0), QPoint(0, 10), QPoint(-11, 0), QPoint(0, -11)}) {
        Drag(Cell(0, 1, 0), CentreOf(*target) + offset);
        EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
        EXPECT_EQ(view->State().selectedCell, &Cell(0, 1, 0));
        EXPECT_EQ(Mark(*target), "√");
    }
    EXPECT_EQ(view->State().draggedCell, nullptr);
}

TEST_F(AdjustingTest, LockedCellsAreNeitherChosenNorMarked)
{
    // A locked lesson cannot be pressed into selection or drag, and choosing another lesson gives
    // it no mark.
    PutLock(Cell(0, 1, 1), true);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 1)));
    EXPECT_EQ(view->State().selectedCell, nullptr);
    EXPECT_EQ(view->State().draggedCell, nullptr);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Cell(0, 1, 1)));
    Drag(Cell(0, 1, 0), CentreOf(Cell(0, 1, 0)));
    EXPECT_EQ(Mark(Cell(0, 1, 1)), "");
}

TEST_F(AdjustingTest, ChoosingInAnotherClassClearsTheFirstMarks)
{
    // The lesson is placed in class 1 so the second choice is in another class. MarkedCell then
    // finds no ★ left in class 0.
    Place(*doc, 0, 1, 2, 1, "数学");
    Drag(Cell(0, 1, 0), CentreOf(Cell(0, 1, 0)));
    Drag(Cell(1, 2, 1), CentreOf(Cell(1, 2, 1)));
    EXPECT_EQ(MarkedCell("★"), nullptr);
    EXPECT_EQ(Mark(Cell(1, 2, 1)), "★");
}

}  // namespace
