/*
 * Runs one parameterised test over a list of changes that alter what the class window shows while
 * the pointer stays still, each followed by a check of the hover tip. Each ChangeCase makes its
 * change through the fixture's helpers, which use keys, frame commands, a scripted menu choice, a
 * drag or scrolling, and returns the point where the pointer now rests. The test then checks the
 * tip's first line, its position and the hovered cell. It also moves the pointer away and back and
 * expects the same tip and mini-table name, so a change must leave the window exactly as a fresh
 * hover would. SetUp places the two lessons that every case relies on before any change runs.
 */
#include <functional>

#include <QComboBox>
#include <QScrollBar>

#include "GuiFixture.h"
#include "SchoolSetUp.h"

namespace {

using Lines = std::vector<std::string>;

class HoverAfterChangeTest;

// A change of what the class window shows, made while the pointer rests on
// it, and the tip that must follow.
struct ChangeCase {
    const char* name;
    // Makes the change and returns where the pointer is afterwards.
    std::function<QPoint(HoverAfterChangeTest&)> change;
    // The first line of the tip afterwards; nullptr: no tip at all.
    const char* firstLine;
};

// 王芳 has 数学 in 七年级(1) on Monday's second row; 八年级(1) has 语文 on
// Tuesday's first.
class HoverAfterChangeTest : public GuiFixture, public testing::WithParamInterface<ChangeCase> {
public:
    using GuiFixture::Box;
    using GuiFixture::Cell;
    using GuiFixture::CentreOf;
    using GuiFixture::frame;
    using GuiFixture::Hover;
    using GuiFixture::view;
    using GuiFixture::window;

    void SetUp() override
    {
        // The base SetUp must run first because it creates the document and the windows that Place
        // and the helpers use.
        GuiFixture::SetUp();
        Place(*doc, 0, 0, 2, 0, "数学");
        Place(*doc, 1, 0, 1, 1, "语文");
    }

    // Empty is the row above Filled in the same class and day, and SetUp leaves it empty; Filled
    // is the cell where SetUp placed 数学.
    [[nodiscard]] ClassCell& Empty() const { return Cell(0, 1, 0); }
    [[nodiscard]] ClassCell& Filled() const { return Cell(0, 2, 0); }

    // The pointer never leaves the cell, so the centre returned here is where the tip must be
    // after the key.
    QPoint HoverThenKey(const ClassCell& cell, Qt::Key key) const
    {
        Hover(cell);
        Key(key);
        return CentreOf(cell);
    }
    QPoint HoverThenCommand(const ClassCell& cell, int command) const
    {
        Hover(cell);
        frame->Action(command)->trigger();
        return CentreOf(cell);
    }
    QPoint ChooseInMenu(const ClassCell& cell, const char* item, Qt::MouseButton button)
    {
        // The pick and the runner must be set before the click, so the menu that the click opens
        // chooses this item rather than waiting for the user.
        menu.pick = item;
        window->SetMenuRunner(menu.Runner());
        Hover(cell);
        QTest::mouseClick(window, button, Qt::NoModifier, CentreOf(cell));
        return CentreOf(cell);
    }
    [[nodiscard]] QPoint AdjustingOption() const
    {
        // The scan moves in steps of 2 pixels over the window's height and the first 600 pixels of
        // width, and returns the first point where ModeOptionAt reports the adjusting mode. If
        // nothing is found it records a failure and returns (0,0).
        for (int y = 0; y < window->height(); y += 2)
            for (int x = 0; x < 600; x += 2)
                if (window->Canvas().ModeOptionAt({x, y}) == static_cast<int>(ClassWindowMode::Adjusting))
                    return {x, y};
        ADD_FAILURE() << "no adjusting option";
        return {};
    }
    // Chooses the filled cell in the adjusting operation and drags its
    // lesson onto the first cell marked "√".
    QPoint SwapFilledCell() const
    {
        // The adjusting mode is entered first, so the click on the filled cell chooses it and
        // marks its partners, which FirstMarked then finds.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, AdjustingOption());
        Hover(Filled());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Filled()));
        const ClassCell* target = FirstMarked("√");
        if (!target) {
            ADD_FAILURE() << "no partner marked";
            return {};
        }
        const QPoint drop = CentreOf(*target);
        // Press, move and release make up the drag from the chosen cell to the partner, and the
        // pointer ends on the drop point.
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CentreOf(Filled()));
        QTest::mouseMove(window, drop);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, drop);
        // The partner now holding 数学 shows that the swap took place before the tip is checked.
        EXPECT_EQ(target->Lesson(), "数学");
        return drop;
    }
    [[nodiscard]] const ClassCell* FirstMarked(const char* mark) const
    {
        // The scan goes row by row and then day by day in the first class of grade 0, so the
        // earliest marked row wins; it returns nullptr when no cell has the mark.
        const CClassTable* table = SchoolOf(*doc).ClassTable(0, 0);
        for (int row = 0; row < table->PeriodCount(); ++row)
            for (int day = 0; day < table->days; ++day)
                if (Mark(table->Cell(row, day)) == mark)
                    return &table->Cell(row, day);
        return nullptr;
    }

    // Shared by ChooseInMenu: it holds the item to pick and supplies the runner that the window
    // calls instead of showing a real menu.
    MenuChoice menu;
};

// The expected first lines: the header is the first line of the tip over an empty cell, and the
// class lines are the first line over a filled cell.
const char* const kCandidateHeader = "===未排情况如下:===";
const char* const kMathLine = "七年级(1)班 数学 王芳";
const char* const kChineseLine = "七年级(1)班 语文 张伟";  // the first candidate of the empty cell

// Every case must leave the pointer over something the test can check; the last two expect no tip
// at all because the pointer ends on a mode option or the window was hidden and shown again.
const ChangeCase kChanges[] = {
    {"GradeChosenInTheSelector",
     [](HoverAfterChangeTest& t) {
         // Hovering comes before the grade switch, so the cell under the resting pointer starts
         // showing 八年级's lesson without the pointer moving.
         t.Hover(t.Cell(0, 1, 1));
         t.frame->GradeSelector()->setCurrentIndex(1);
         return t.CentreOf(t.Cell(0, 1, 1));
     },
     "八年级(1)班 语文 陈静"},
    {"LessonPlacedByKey", [](HoverAfterChangeTest& t) { return t.HoverThenKey(t.Empty(), Qt::Key_1); },
     kChineseLine},
    {"LessonDeletedByKey", [](HoverAfterChangeTest& t) { return t.HoverThenKey(t.Filled(), Qt::Key_Delete); },
     kCandidateHeader},
    {"LessonPlacedFromTheMenu",
     [](HoverAfterChangeTest& t) { return t.ChooseInMenu(t.Empty(), "语文(剩5节)√", Qt::LeftButton); },
     kChineseLine},
    {"BlankChosenFromTheMenu",
     [](HoverAfterChangeTest& t) { return t.ChooseInMenu(t.Filled(), "[空白]", Qt::LeftButton); }, kCandidateHeader},
    {"LockToggledFromTheMenu",
     [](HoverAfterChangeTest& t) { return t.ChooseInMenu(t.Filled(), "锁定/解锁", Qt::RightButton); }, kMathLine},
    {"NewTimetable", [](HoverAfterChangeTest& t) { return t.HoverThenCommand(t.Filled(), 57600); }, kCandidateHeader},
    {"AllLessonsLocked", [](HoverAfterChangeTest& t) { return t.HoverThenCommand(t.Filled(), 32793); }, kMathLine},
    {"SwapDropped", [](HoverAfterChangeTest& t) { return t.SwapFilledCell(); }, kMathLine},
    {"ViewScrolledUnderTheStillPointer",
     [](HoverAfterChangeTest& t) {
         // Events are processed so the new size is laid out and the scroll bar has a range before
         // it is set.
         t.frame->resize(800, 420);  // lower than the tables
         QApplication::processEvents();
         t.Hover(t.Filled());
         const int row = t.Box(t.Filled()).Height();
         // Scrolling by one cell height slides the window up under the still pointer. In window
         // coordinates the pointer now rests one row lower, which is why the case adds row to the
         // centre.
         t.view->verticalScrollBar()->setValue(row);
         return t.CentreOf(t.Filled()) + QPoint(0, row);  // the cell under it, empty
     },
     kCandidateHeader},
    {"ModeOptionClicked",
     [](HoverAfterChangeTest& t) {
         t.Hover(t.Filled());
         // The pointer ends on the option and not on a cell, so this case expects no tip, no hover
         // cell and no mini table.
         const QPoint option = t.AdjustingOption();
         QTest::mouseClick(t.window, Qt::LeftButton, Qt::NoModifier, option);
         return option;
     },
     nullptr},
    {"ClassModeLeftAndEnteredAgain",
     [](HoverAfterChangeTest& t) {
         t.Hover(t.Filled());
         t.frame->Action(32782)->trigger();
         // Checked midway because the tip must already be cleared while the class window is away,
         // not only after it returns.
         EXPECT_TRUE(t.window->Tip().IsEmpty()) << "while hidden";
         t.frame->Action(32778)->trigger();
         return t.CentreOf(t.Filled());
     },
     nullptr},
};

// Lets googletest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

TEST_P(HoverAfterChangeTest, TheTipDescribesWhatIsNowUnderThePointer)
{
    const ChangeCase& c = GetParam();
    const QPoint at = c.change(*this);
    // A reference to the window's live tip, so later reads see any update caused by the mouse
    // moves below.
    const CCellTip& tip = window->Tip();
    // A nullptr first line means nothing may remain from the hover before the change.
    if (!c.firstLine) {
        EXPECT_TRUE(tip.IsEmpty());
        EXPECT_EQ(window->HoverCell(), nullptr);
        EXPECT_TRUE(window->MiniTable().name.empty());
        return;
    }
    ASSERT_FALSE(tip.IsEmpty());
    EXPECT_EQ(tip.lines.front(), c.firstLine);
    EXPECT_EQ(tip.position, at);
    EXPECT_EQ(window->HoverCell(), window->CellAt(at));
    // Exactly what the pointer finds when it arrives there afresh.
    const Lines after = tip.lines;
    const std::string teacher = window->MiniTable().name;
    // (1,1) lies over no cell, so coming back to at is a fresh arrival whose tip must equal the
    // one the change produced.
    QTest::mouseMove(window, QPoint(1, 1));
    QTest::mouseMove(window, at);
    EXPECT_EQ(tip.lines, after);
    EXPECT_EQ(window->MiniTable().name, teacher);
}

// The name generator turns each case's name into the instance name that googletest shows.
INSTANTIATE_TEST_SUITE_P(Changes, HoverAfterChangeTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
