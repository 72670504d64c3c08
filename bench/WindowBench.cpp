// The windows on the largest school (12 grades x 50 classes, 10 x 7): one
// repaint of the class window, a hover over a free cell (the placement
// check included), and the process's peak memory after every grade and the
// whole-school table have been shown. Runs on the off-screen platform.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>

#include "ClassTableTiaoKe.h"
#include "MainFrame.h"
#include "OneAllTable.h"
#include "SkedView.h"
#include "SyntheticSchool.h"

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

Program& TheProgram()
{
    static Program program;
    return program;
}

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void SendMove(QWidget& window, const QPoint& point)
{
    QMouseEvent move(QEvent::MouseMove, point, window.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

// Free cells of the first class: the hover alternates between two of them,
// so every move lands on a different cell and runs the placement check.
std::pair<QPoint, QPoint> TwoFreeCells(const CSkedDoc& doc)
{
    std::vector<QPoint> free;
    const CClassTable* table = doc.ClassTable(0, 0);
    for (int row = 1; row < table->PeriodCount() - 1 && free.size() < 2; ++row)
        for (int day = 0; day < table->days && free.size() < 2; ++day)
            if (table->Cell(row, day).IsEmpty()) {
                const CellRect& r = table->Cell(row, day).rect;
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
    const auto [first, second] = TwoFreeCells(*program.doc);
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
    state.counters["peak_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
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
    return 0;
}
