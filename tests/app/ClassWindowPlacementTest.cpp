#include <functional>

#include <QComboBox>
#include <QPainter>
#include <QScrollBar>

#include "GuiFixture.h"
#include "SchoolSetUp.h"

namespace {

// Where the class window's parts sit in a view of the main window's size:
// what scrolling reaches, and where the teacher's mini table goes.
class ClassWindowPlacementTest : public GuiFixture {
protected:
    // A main window of 800 x 420: its view is lower than the small school's
    // tables, tabs and options.
    void MakeShort() const
    {
        frame->resize(800, 420);
        QApplication::processEvents();
    }

    void ScrollToBottom() const
    {
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }

    // A visible point of the window that passes the test.
    [[nodiscard]] std::optional<QPoint> VisiblePoint(const std::function<bool(QPoint)>& test) const
    {
        const QRect visible = view->VisibleArea();
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            for (int x = visible.left(); x <= visible.right(); ++x)
                if (test({x, y}))
                    return QPoint(x, y);
        return std::nullopt;
    }

    // The window's point as the view's viewport shows it.
    [[nodiscard]] QPoint InViewport(const QPoint& point) const { return point - view->VisibleArea().topLeft(); }
};

TEST_F(ClassWindowPlacementTest, ATallViewNeedsNoVerticalScrolling)
{
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(window->height(), view->viewport()->height());
}

TEST_F(ClassWindowPlacementTest, AShortViewScrollsDownToTheLastRowTheTabsAndTheOptions)
{
    MakeShort();
    frame->GradeSelector()->setCurrentIndex(SchoolOf(*doc).gradeCount);  // 全校: the tabs are drawn
    ASSERT_LT(view->viewport()->height(), window->Canvas().MinimumHeight());
    EXPECT_EQ(window->height(), window->Canvas().MinimumHeight());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), window->height() - view->viewport()->height());

    ScrollToBottom();
    EXPECT_EQ(view->VisibleArea().bottom(), window->height() - 1);
    const CClassTable& table = *SchoolOf(*doc).ClassTable(0, 0);
    const ClassCell& last = table.Cell(table.PeriodCount() - 1, table.days - 1);
    const QPoint point = CentreOf(last) + QPoint(0, Box(last).Height() / 2 - 2);  // near its bottom line
    ASSERT_TRUE(view->viewport()->rect().contains(InViewport(point)));
    EXPECT_EQ(view->viewport()->childAt(InViewport(point)), window);
    QTest::mouseMove(window, point);
    EXPECT_EQ(window->HoverCell(), &last);

    const std::optional<QPoint> tab = VisiblePoint([&](QPoint p) { return window->Canvas().GradeTabAt(p) == 1; });
    ASSERT_TRUE(tab);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, *tab);
    EXPECT_EQ(window->CurrentGrade(), 1);
    const std::optional<QPoint> option = VisiblePoint(
        [&](QPoint p) { return window->Canvas().ModeOptionAt(p) == static_cast<int>(ClassWindowMode::Adjusting); });
    ASSERT_TRUE(option);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, *option);
    EXPECT_EQ(window->Mode(), ClassWindowMode::Adjusting);
}

TEST_F(ClassWindowPlacementTest, TheCandidateListOfTheLastCellInSightStaysInSight)
{
    frame->resize(640, 420);  // the second table ends near the view's right edge
    QApplication::processEvents();
    ScrollToBottom();
    const CClassTable& table = *SchoolOf(*doc).ClassTable(0, 1);
    const ClassCell& cell = table.Cell(table.PeriodCount() - 1, table.days - 1);
    ASSERT_TRUE(cell.IsEmpty());
    Hover(cell);
    ASSERT_EQ(window->Tip().lines.front(), "===未排情况如下:===");
    window->repaint();
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    painter.setFont(window->font());
    const QRect box = window->Tip().BoxRect(painter);
    ASSERT_GT(CentreOf(cell).x() + 10 + box.width(), view->VisibleArea().right()) << "no room on the right";
    EXPECT_TRUE(view->VisibleArea().contains(box));
    EXPECT_FALSE(box.contains(CentreOf(cell)));
}

// Every cell of the grade holds a lesson with a teacher, so pointing at any
// of them shows a mini table.
TEST_F(ClassWindowPlacementTest, TheMiniTableNeverCoversThePointedCell)
{
    for (int c = 0; c < SchoolOf(*doc).ClassCount(0); ++c) {
        const CClassTable& table = *SchoolOf(*doc).ClassTable(0, c);
        for (int row = 0; row < table.PeriodCount(); ++row)
            for (int day = 0; day < table.days; ++day)
                Place(*doc, 0, c, row, day, (row + day) % 2 ? "数学" : "语文");
    }
    view->Refresh();
    MakeShort();
    ScrollToBottom();
    const QRect visible = view->VisibleArea();
    const QPoint bottomRight(visible.right() - 10, visible.bottom() - 10);  // where it goes by default

    int moved = 0;
    for (int c = 0; c < SchoolOf(*doc).ClassCount(0); ++c) {
        const CClassTable& table = *SchoolOf(*doc).ClassTable(0, c);
        for (int row = 0; row < table.PeriodCount(); ++row)
            for (int day = 0; day < table.days; ++day) {
                const ClassCell& cell = table.Cell(row, day);
                if (!visible.contains(CentreOf(cell)))
                    continue;
                SCOPED_TRACE(table.title + " row " + std::to_string(row) + " day " + std::to_string(day));
                Hover(cell);
                ASSERT_EQ(window->HoverCell(), &cell);
                const QRect mini = window->MiniTableArea();
                ASSERT_FALSE(mini.isNull());
                const QRect box(QPoint(Box(cell).left, Box(cell).top), QPoint(Box(cell).right, Box(cell).bottom));
                EXPECT_FALSE(mini.intersects(box));
                EXPECT_TRUE(visible.contains(mini));
                moved += mini.bottomRight() == bottomRight ? 0 : 1;
            }
    }
    EXPECT_GT(moved, 0) << "no cell lay under the bottom right corner";

    // The last cell of the rightmost table, the nearest to that corner: the
    // mini table goes to the bottom left corner.
    const CClassTable& rightmost = *SchoolOf(*doc).ClassTable(0, SchoolOf(*doc).ClassCount(0) - 1);
    const ClassCell& corner = rightmost.Cell(rightmost.PeriodCount() - 1, rightmost.days - 1);
    Hover(corner);
    EXPECT_EQ(window->MiniTableArea().bottomLeft(), QPoint(visible.left() + 10, visible.bottom() - 10));
}

}  // namespace
