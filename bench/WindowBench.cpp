// The windows on the largest school (12 grades x 50 classes, 10 x 7): one
// repaint of the class window, a hover over a free cell (the placement
// check included), the teacher window's repaint after a lesson is chosen,
// its hover over a period marked for a swap (the other teacher looked up and
// drawn small) and its tree of the whole school, and the process's peak
// memory after every grade and the whole-school table have been shown. Runs
// on the off-screen platform.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>

#include "ClassTableTiaoKe.h"
#include "MainFrame.h"
#include "OneAllTable.h"
#include "PeakMemory.h"
#include "SchoolSetUp.h"
#include "SkedView.h"
#include "SyntheticSchool.h"
#include "TeacherClassTable.h"

namespace {

// A 1920 x 1080 screen less the 30 pixels the frame leaves free.
constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1050;

struct Program {
    std::unique_ptr<CSkedDoc> doc = BuildSyntheticSchool(0.8, 1);
    std::unique_ptr<CMainFrame> frame;

    Program()
    {
        doc->SetProgramFolder("/tmp");
        frame = std::make_unique<CMainFrame>(*doc, nullptr);
        frame->resize(kFrameWidth, kFrameHeight);
        frame->show();
        frame->InitialUpdate();
        QApplication::processEvents();
    }
    CClassTableTiaoKe& ClassWindow() const { return *frame->View()->ClassWindow(); }
};

// Made by the first benchmark and ended by main while the application
// still runs: a frame that outlived the QApplication would crash at exit.
std::unique_ptr<Program> theProgram;

Program& TheProgram()
{
    if (!theProgram)
        theProgram = std::make_unique<Program>();
    return *theProgram;
}

void SendMove(QWidget& window, const QPoint& point)
{
    QMouseEvent move(QEvent::MouseMove, point, window.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

// Free cells of the first class: the hover alternates between two of them,
// so every move lands on a different cell and runs the placement check.
std::pair<QPoint, QPoint> TwoFreeCells(const CSkedDoc& doc, const CClassTableTiaoKe& window)
{
    std::vector<QPoint> free;
    const CClassTable* table = SchoolOf(doc).ClassTable(0, 0);
    for (int row = 1; row < table->PeriodCount() - 1 && free.size() < 2; ++row)
        for (int day = 0; day < table->days && free.size() < 2; ++day)
            if (table->Cell(row, day).IsEmpty()) {
                const CellRect r = window.CellBox(table->Cell(row, day));
                free.emplace_back((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            }
    return {free.at(0), free.at(1)};
}

void BM_ClassWindowRepaint(benchmark::State& state)
{
    Program& program = TheProgram();
    CClassTableTiaoKe& window = program.ClassWindow();
    window.repaint();  // the tables' images are drawn once, then kept
    for (auto _ : state)
        window.repaint();
}
BENCHMARK(BM_ClassWindowRepaint)->Unit(benchmark::kMillisecond);

void BM_ClassWindowRepaintAfterGradeChange(benchmark::State& state)
{
    Program& program = TheProgram();
    CClassTableTiaoKe& window = program.ClassWindow();
    int grade = 0;
    for (auto _ : state) {
        window.SelectGrade(grade);
        window.repaint();
        grade = (grade + 1) % 12;
    }
    window.SelectGrade(0);
}
BENCHMARK(BM_ClassWindowRepaintAfterGradeChange)->Unit(benchmark::kMillisecond);

void BM_HoverFreeCell(benchmark::State& state)
{
    Program& program = TheProgram();
    CClassTableTiaoKe& window = program.ClassWindow();
    const auto [first, second] = TwoFreeCells(*program.doc, window);
    bool atFirst = false;
    for (auto _ : state) {
        SendMove(window, atFirst ? second : first);
        window.repaint();
        atFirst = !atFirst;
    }
    if (window.Tip().lines.size() < 3)
        state.SkipWithError("the hover showed no candidate list");
}
BENCHMARK(BM_HoverFreeCell)->Unit(benchmark::kMillisecond);

void BM_WholeSchoolRepaint(benchmark::State& state)
{
    Program& program = TheProgram();
    CSkedView& view = *program.frame->View();
    view.EnterMode(sked::ViewMode::WholeSchool);
    program.frame->GradeSelector()->setCurrentIndex(12);  // 全校
    QApplication::processEvents();
    for (auto _ : state)
        view.WholeSchoolWindow()->repaint();
    view.EnterMode(sked::ViewMode::Class);
    program.frame->GradeSelector()->setCurrentIndex(0);
}
BENCHMARK(BM_WholeSchoolRepaint)->Unit(benchmark::kMillisecond);

// ---- the teacher window ----

void SendButton(QWidget& window, QEvent::Type type, const QPoint& point)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, point, window.mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// The centre of the period (row, day) in the window's drawn teacher table.
QPoint PeriodCentre(const CTeacherClassTable& window, int row, int day)
{
    const CTeacherTableLayout& table = window.Layout().table;
    const int cw = table.columnWidth;
    const int rh = table.rowHeight;
    return {table.originX + cw * 3 / 5 + cw * day + cw / 2, table.originY + (row + 2) * rh + rh / 2};
}

// The lessons the teacher can choose (one class at that time, unlocked).
std::vector<QPoint> ChoosableLessons(const CTeacherClassTable& window, const CTeacherTable& teacher)
{
    std::vector<QPoint> lessons;
    for (const ClassCell* cell : teacher.cells) {
        const QPoint centre = PeriodCentre(window, cell->period, cell->day);
        if (!cell->Locked() && window.Layout().table.ClassCellAt(teacher, centre.x(), centre.y()) == cell)
            lessons.push_back(centre);
    }
    return lessons;
}

// The teacher window in sight, showing the first teacher of the tree with
// two lessons to choose.
CTeacherClassTable& ShownTeacherWindow(Program& program)
{
    CSkedView& view = *program.frame->View();
    view.EnterMode(sked::ViewMode::TeacherPersonal);
    CTeacherClassTable& window = *view.TeacherWindow();
    for (const auto& teacher : SchoolOf(*program.doc).teacherTables)
        if (window.SelectTeacher(teacher->name) && ChoosableLessons(window, *teacher).size() >= 2)
            break;
    QApplication::processEvents();
    return window;
}

void BM_TeacherWindowRepaintAfterChoosing(benchmark::State& state)
{
    Program& program = TheProgram();
    CTeacherClassTable& window = ShownTeacherWindow(program);
    const std::vector<QPoint> lessons = ChoosableLessons(window, *window.CurrentTeacher());
    if (lessons.size() < 2) {
        state.SkipWithError("the teacher has no two lessons to choose");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        const QPoint at = lessons[next];
        SendButton(window, QEvent::MouseButtonPress, at);
        SendButton(window, QEvent::MouseButtonRelease, at);
        window.repaint();
        next = (next + 1) % 2;
    }
    if (!window.ChosenClass())
        state.SkipWithError("no lesson was chosen");
    program.frame->View()->EnterMode(sked::ViewMode::Class);
}
BENCHMARK(BM_TeacherWindowRepaintAfterChoosing)->Unit(benchmark::kMillisecond);

// With a lesson chosen, the pointer goes back and forth between two
// periods marked for a swap: each move looks the other teacher up and
// shows their mini table.
void BM_TeacherWindowHoverMarkedPeriod(benchmark::State& state)
{
    Program& program = TheProgram();
    CSkedDoc& doc = *program.doc;
    CTeacherClassTable& window = ShownTeacherWindow(program);
    const CTeacherTable& teacher = *window.CurrentTeacher();
    const std::vector<QPoint> lessons = ChoosableLessons(window, teacher);
    if (lessons.empty()) {
        state.SkipWithError("the teacher has no lesson to choose");
        return;
    }
    SendButton(window, QEvent::MouseButtonPress, lessons.front());
    SendButton(window, QEvent::MouseButtonRelease, lessons.front());
    const sked::SwapMarks& marks = program.frame->View()->State().swapMarks;
    std::vector<QPoint> marked;
    for (int row = 0; row < SchoolOf(doc).PeriodCount(); ++row)
        for (int day = 0; day < SchoolOf(doc).daysPerWeek; ++day) {
            const ClassCell& cell = window.ChosenClass()->Cell(row, day);
            if (sked::IsPartner(marks.At(cell)) && !cell.Teacher().empty())
                marked.push_back(PeriodCentre(window, row, day));
        }
    if (marked.size() < 2) {
        state.SkipWithError("fewer than two marked periods with a teacher");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        SendMove(window, marked[next]);
        window.repaint();
        next = (next + 1) % 2;
    }
    if (!window.OtherTeacher())
        state.SkipWithError("no other teacher shown");
    program.frame->View()->EnterMode(sked::ViewMode::Class);
}
BENCHMARK(BM_TeacherWindowHoverMarkedPeriod)->Unit(benchmark::kMillisecond);

void BM_TeacherTreeWholeSchool(benchmark::State& state)
{
    Program& program = TheProgram();
    CTeacherClassTable& window = ShownTeacherWindow(program);
    for (auto _ : state) {
        window.SetGrade(12);  // 全校
        QApplication::processEvents();
    }
    window.SetGrade(0);
    program.frame->View()->EnterMode(sked::ViewMode::Class);
}
BENCHMARK(BM_TeacherTreeWholeSchool)->Unit(benchmark::kMillisecond);

// Shows every grade in the class window and the whole-school table (all
// grades, scrolled from top to bottom), then reports the peak memory.
void BM_PeakMemoryAfterVisitingEverything(benchmark::State& state)
{
    Program& program = TheProgram();
    CSkedView& view = *program.frame->View();
    QComboBox& selector = *program.frame->GradeSelector();
    for (auto _ : state) {
        for (int grade = 0; grade < 12; ++grade) {
            selector.setCurrentIndex(grade);
            program.ClassWindow().repaint();
        }
        view.EnterMode(sked::ViewMode::WholeSchool);
        selector.setCurrentIndex(12);
        QScrollBar& scroll = *view.verticalScrollBar();
        for (int y = 0; y <= scroll.maximum(); y += scroll.pageStep()) {
            scroll.setValue(y);
            view.WholeSchoolWindow()->repaint();
        }
        scroll.setValue(0);
        view.EnterMode(sked::ViewMode::Class);
    }
    state.counters["peak_MiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_PeakMemoryAfterVisitingEverything)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theProgram.reset();
    return 0;
}
