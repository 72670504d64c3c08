/*
 * Drives the main window over a large generated school in whole-school mode, checking the scroll
 * range, the frozen header and name panes, hit testing, tips and the size of the cached image.
 * SetUp builds the document, shows the frame and waits for it to be exposed, runs InitialUpdate,
 * and then triggers the whole-school command. Each test first picks a grade through the grade
 * selector, whose last entry stands for every grade. OnScreen grabs the viewport's real pixels
 * after scrolling. TableDrawing redraws the same area through DrawMasterTable with the window's
 * font and layout, so the two images can be compared pixel for pixel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "CellWrites.h"
#include "DrawKit.h"
#include "MainFrame.h"
#include "OneAllTable.h"
#include "SchoolSetUp.h"
#include "SkedView.h"
#include "SyntheticSchool.h"

namespace {

// Id of the action that puts the view into whole-school mode; SetUp triggers it once after
// InitialUpdate.
constexpr int kWholeSchoolCommand = 32780;

// The main window over the largest school (12 grades of 50 classes, 10
// periods on 7 days), in the whole-school mode.
class WholeSchoolViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSyntheticSchool(0.8, 5);
        // The program folder is where the document writes its data file, so it points at the
        // test's temporary directory.
        doc->SetProgramFolder(testing::TempDir());
        frame = std::make_unique<CMainFrame>(*doc, nullptr);
        frame->resize(1400, 900);
        frame->show();
        // Waiting for exposure lets later screen grabs return painted pixels; the ASSERT ends
        // SetUp if the window never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->InitialUpdate();
        view = frame->View();
        window = view->WholeSchoolWindow();
        // processEvents lets the mode switch and its new layout settle before any test reads
        // scroll bars or sizes.
        frame->Action(kWholeSchoolCommand)->trigger();
        QApplication::processEvents();
    }

    void ChooseGrade(int index) const { frame->GradeSelector()->setCurrentIndex(index); }
    // The selector lists one entry per grade followed by one for the whole school, so the last
    // index chooses every grade.
    [[nodiscard]] int EveryGrade() const { return frame->GradeSelector()->count() - 1; }
    [[nodiscard]] QSize Viewport() const { return view->viewport()->size(); }

    // What the screen shows in the viewport: the painted pixels as they
    // are after scrolling moved them, not a fresh drawing.
    [[nodiscard]] QImage OnScreen() const
    {
        QApplication::processEvents();
        // grabWindow takes coordinates relative to the frame's window, so the viewport's top-left
        // is mapped into frame coordinates first.
        const QPoint origin = view->viewport()->mapTo(frame.get(), QPoint(0, 0));
        const QPixmap shot = frame->screen()->grabWindow(frame->winId(), origin.x(), origin.y(),
                                                         Viewport().width(), Viewport().height());
        // Converted to RGB32 so it has the same format as TableDrawing's images, which QImage
        // comparison needs for equality.
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The whole table's drawing of `area`, as an image of that size.
    [[nodiscard]] QImage TableDrawing(const QRect& area) const
    {
        QImage image(area.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setFont(window->font());
        // Shifting by the area's top-left puts that table point at pixel (0, 0); for example, an
        // area at (300, 10000) draws table point (300, 10000) into the image's corner.
        painter.translate(-area.topLeft());
        DrawMasterTable(CDrawKit(&painter), doc->School(), window->Layout(), area);
        return image;
    }

    std::unique_ptr<CSkedDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    // view and window point into widgets owned by frame and are valid only while frame lives.
    CSkedView* view = nullptr;
    COneAllTable* window = nullptr;
};

TEST_F(WholeSchoolViewTest, TheScrollRangeFitsTheChosenGrade)
{
    // Each table row is 70 pixels high, and the header takes one row more than the classes.
    const int rows = 70;
    const struct {
        const char* name;
        int index;
        int classes;
    } cases[] = {{"one grade", 3, 50}, {"全校", -1, 12 * 50}, {"back to one grade", 0, 50}};
    for (const auto& c : cases) {
        ChooseGrade(c.index < 0 ? EveryGrade() : c.index);
        const int tableHeight = (c.classes + 1) * rows;
        // For one grade the table is (50 + 1) * 70 = 3570 pixels high, so the scroll maximum is
        // 3570 + 120 minus the viewport height; the third case checks that the range shrinks again
        // after the whole school.
        EXPECT_EQ(view->verticalScrollBar()->maximum(), tableHeight + 120 - Viewport().height()) << c.name;
        EXPECT_EQ(window->height(), tableHeight + 200) << c.name;
        EXPECT_EQ(window->Layout().rows.size(), static_cast<size_t>(c.classes)) << c.name;
    }
}

TEST_F(WholeSchoolViewTest, HeaderAndClassNamesStayInSightWhileScrolling)
{
    ChooseGrade(EveryGrade());
    QScrollBar* down = view->verticalScrollBar();
    QScrollBar* across = view->horizontalScrollBar();
    // Small steps, as a wheel or the arrows give: each moves painted pixels.
    const auto step = [](QScrollBar* bar, QAbstractSlider::SliderAction action) {
        bar->triggerAction(action);
        QApplication::processEvents();
    };
    for (int i = 0; i < 3; ++i) {
        step(down, QAbstractSlider::SliderSingleStepAdd);
        step(across, QAbstractSlider::SliderSingleStepAdd);
    }
    // A jump to the middle, followed by steps back up, mixes both kinds of scrolling before the
    // comparison.
    down->setValue(down->maximum() / 2);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i)
        step(down, QAbstractSlider::SliderSingleStepSub);
    step(across, QAbstractSlider::SliderSingleStepSub);
    const QPoint scrolled(across->value(), down->value());
    ASSERT_GT(scrolled.x(), 0);
    // Being well away from the origin means any pane that scrolled when it should have stayed
    // frozen would show different pixels.
    ASSERT_GT(scrolled.y(), 20000);

    const QImage shown = OnScreen(); shown.save("/tmp/shown.png");
    const int left = MasterTableLayout::FrozenLeft();
    const int top = window->Layout().FrozenTop();
    const int w = Viewport().width();
    const int h = Viewport().height();
    // The viewport is split at the frozen width and height: the corner never moves, the header
    // follows only the horizontal value, the names follow only the vertical value, and the lessons
    // follow both.
    EXPECT_EQ(shown.copy(0, 0, left, top), TableDrawing({0, 0, left, top})) << "corner";
    EXPECT_EQ(shown.copy(left, 0, w - left, top), TableDrawing({scrolled.x() + left, 0, w - left, top}))
        << "the weekdays and periods";
    EXPECT_EQ(shown.copy(0, top, left, h - top), TableDrawing({0, scrolled.y() + top, left, h - top}))
        << "the class names";
    EXPECT_EQ(shown.copy(left, top, w - left, h - top),
              TableDrawing(QRect(scrolled + QPoint(left, top), QSize(w - left, h - top))))
        << "the lessons";
}

TEST_F(WholeSchoolViewTest, APointOverTheFrozenPanesIsNoLessonAndClearsTheTip)
{
    ChooseGrade(EveryGrade());
    view->verticalScrollBar()->setValue(10000);
    view->horizontalScrollBar()->setValue(300);
    QApplication::processEvents();
    // HitTest and mouse events use window coordinates, while the points below are chosen in the
    // viewport.
    const auto inWindow = [this](QPoint inViewport) { return window->mapFrom(view->viewport(), inViewport); };
    // A lesson in sight below the header, then the same column over it.
    QPoint lesson;
    // Scans row y = 300 in 7-pixel steps for a non-empty cell; lesson stays null if none is found,
    // since every x tried is at least 300.
    for (int x = 300; x < 700 && lesson.isNull(); x += 7)
        if (const ClassCell* cell = window->HitTest(inWindow({x, 300})); cell && !cell->IsEmpty())
            lesson = {x, 300};
    ASSERT_FALSE(lesson.isNull());
    QTest::mouseMove(window, inWindow(lesson));
    EXPECT_FALSE(window->Tip().IsEmpty());

    const QPoint overHeader(lesson.x(), 30);
    const QPoint overNames(60, 300);
    // Beneath the header lies a lesson too, which the pointer must not find.
    const QPoint beneath = inWindow(overHeader);
    // The layout gives the cell that the table would draw beneath the header point at this scroll
    // position. Putting a lesson there means that a hit test that ignored the frozen header would
    // find a non-empty cell.
    const std::optional<MasterCellRef> hidden = window->Layout().CellAt(beneath.x(), beneath.y());
    ASSERT_TRUE(hidden);
    PutLesson(SchoolOf(*doc).ClassTable(hidden->grade, hidden->classIndex)->Cell(hidden->period, hidden->day), "语文");
    for (const QPoint point : {overHeader, overNames})
        EXPECT_EQ(window->HitTest(inWindow(point)), nullptr) << point.x() << ", " << point.y();
    QTest::mouseMove(window, inWindow(overHeader));
    EXPECT_TRUE(window->Tip().IsEmpty());
}

// A tip describes the row under a pointer that has not moved: scrolling
// brings another row there, and leaving the table leaves nothing to describe.
TEST_F(WholeSchoolViewTest, ScrollingOrLeavingTheTableTakesTheTipAway)
{
    ChooseGrade(EveryGrade());
    // Returns whether a tip appeared over the first lesson found on row y = 300.
    const auto pointAtALesson = [this] {
        for (int x = 300; x < 900; x += 7) {
            const QPoint point = window->mapFrom(view->viewport(), QPoint(x, 300));
            if (const ClassCell* cell = window->HitTest(point); cell && !cell->IsEmpty()) {
                // A move to where the pointer already is sends no event.
                QTest::mouseMove(window, point + QPoint(3, 3));
                QTest::mouseMove(window, point);
                return !window->Tip().IsEmpty();
            }
        }
        return false;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"scrolled down", [this] { view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 140); }},
        {"scrolled right", [this] { view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 90); }},
        {"left", [this] {
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(window, &leave);
         }},
    };
    for (const auto& c : cases) {
        // Each case points at a lesson again first, so the previous case's change does not carry
        // over.
        ASSERT_TRUE(pointAtALesson()) << c.what;
        c.change();
        QApplication::processEvents();
        EXPECT_TRUE(window->Tip().IsEmpty()) << c.what;
    }
}

TEST_F(WholeSchoolViewTest, KeepsNoMoreThanAnImageOfTheVisibleArea)
{
    ChooseGrade(EveryGrade());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    (void)OnScreen();
    const QSize visible = Viewport();
    EXPECT_GT(window->CachedImageBytes(), 0);
    // Four bytes per pixel for one viewport-sized image; for a 1000 by 700 viewport, the limit is
    // 2,800,000 bytes.
    EXPECT_LE(window->CachedImageBytes(), qsizetype{visible.width()} * visible.height() * 4);
}

}  // namespace
