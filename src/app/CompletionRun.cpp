#include "CompletionRun.h"

CCompletionRun::CCompletionRun(std::unique_ptr<CCompletionProblem> searched, const CompletionOptions& chosen, Gate held)
    : problem(std::move(searched)), options(chosen), gate(std::move(held))
{}

CCompletionRun::~CCompletionRun()
{
    Cancel();
    Wait();
}

void CCompletionRun::Start()
{
    if (!thread.joinable())
        thread = std::thread([this] { Search(); });
}

void CCompletionRun::Wait()
{
    if (thread.joinable())
        thread.join();
}

// On the search's thread: only the problem, the outcome and the atomic flag are touched here;
// the end is announced as a queued call, which is dropped if the run is gone by then.
void CCompletionRun::Search()
{
    const std::function<bool()> wasCancelled = [this] { return cancelled.load(std::memory_order_relaxed); };
    if (gate)
        gate(wasCancelled);
    CCompletionSearch search(*problem, options);
    search.progress = &relay;
    search.cancelled = wasCancelled;
    outcome = search.Run();
    QMetaObject::invokeMethod(
        this,
        [this] {
            Wait();
            emit Finished();
        },
        Qt::QueuedConnection);
}

void CCompletionRun::ProgressRelay::ShowStage(const std::string& stage)
{
    QMetaObject::invokeMethod(
        &run, [run = &run, text = QString::fromStdString(stage)] { emit run->Stage(text); }, Qt::QueuedConnection);
}

void CCompletionRun::ProgressRelay::SetProgress(int position)
{
    QMetaObject::invokeMethod(
        &run, [run = &run, position] { emit run->Progress(position); }, Qt::QueuedConnection);
}
