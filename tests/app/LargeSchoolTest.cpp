#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "ClassTableLayout.h"
#include "ClassTableTiaoKe.h"
#include "MainFrame.h"
#include "SchoolSetUp.h"
#include "SkedView.h"
#include "SyntheticSchool.h"

namespace {

// The largest school: 12 grades of 50 classes, 10 rows on 7 days. Its class
// canvas is some 29000 x 42000 pixels, so the window must draw it in pieces.
TEST(LargeSchool, TheClassWindowDrawsOnlyTheTablesItShows)
{
    auto doc = BuildSyntheticSchool(0.8, 3);
    doc->SetProgramFolder(testing::TempDir());
    CMainFrame frame(*doc, nullptr);
    frame.resize(1400, 900);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.InitialUpdate();
    CClassTableTiaoKe& window = *frame.View()->ClassWindow();
    ASSERT_GT(class_window_layout::WidestGradeRow(doc->School()), 25000);

    // The last class is hit before anything was painted there.
    CClassTable& last = *SchoolOf(*doc).ClassTable(0, 49);
    const CellRect cell = window.CellBox(last.Cell(3, 6));
    EXPECT_EQ(window.CellAt({cell.left + 5, cell.top + 5}), &last.Cell(3, 6));

    window.repaint();
    const QRect table = window.Canvas().TableArea(last);
    const size_t oneTable = static_cast<size_t>(table.width()) * static_cast<size_t>(table.height()) * 4;
    const size_t shown = window.Canvas().CachedImageBytes();
    EXPECT_GT(shown, 0U);
    EXPECT_LE(shown, 4 * oneTable);  // about three tables fit in 1400 pixels

    // Scrolled to the end, the last table is drawn; the memory stays far
    // below one image of the whole canvas (about 5 GB).
    frame.View()->horizontalScrollBar()->setValue(frame.View()->horizontalScrollBar()->maximum());
    window.repaint();
    EXPECT_LE(window.Canvas().CachedImageBytes(), 8 * oneTable);
    QTest::mouseMove(&window, {cell.left + 5, cell.top + 5});
    EXPECT_EQ(window.HoverCell(), &last.Cell(3, 6));
}

}  // namespace
