#include "ExportProgress.h"

#include <cstdlib>

#include <QApplication>

namespace {
constexpr int kPaintInterval = 100;                             // milliseconds
constexpr int kPaintStep = IProgressSink::kFullRange / 20;      // a step this long is shown at once
}  // namespace

void CExportProgress::StepProgress()
{
    bar.StepProgress();
    Paint(painted + 1);
}

void CExportProgress::SetProgress(int position)
{
    bar.SetProgress(position);
    if (position > 0) {
        Paint(position);
    } else {
        sincePaint.invalidate();
        painted = 0;
    }
}

// The bar may just have been shown: the first time its window is laid out
// and then painted, two turns of the event loop.
void CExportProgress::Paint(int position)
{
    const bool first = !sincePaint.isValid();
    if (!first && sincePaint.elapsed() < kPaintInterval && std::abs(position - painted) < kPaintStep)
        return;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (first)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePaint.restart();
    painted = position;
}
