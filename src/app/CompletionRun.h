#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <QObject>

#include "CompletionSearch.h"

// One "完成排课" search on a thread of its own, over the problem the document prepared: a
// copy of the school the search reads alone, so the window keeps handling its events. The
// search's progress and its end come back as signals on the thread that made the run;
// Cancel stops the search with the best timetable found. Destroying the run cancels it and
// waits for its thread, so no search outlives its window.
class CCompletionRun : public QObject {
    Q_OBJECT
public:
    // Runs on the search's thread just before the search, told whether the run was cancelled;
    // tests hold the search there.
    using Gate = std::function<void(const std::function<bool()>& cancelled)>;

    CCompletionRun(std::unique_ptr<CCompletionProblem> problem, const CompletionOptions& options, Gate gate = {});
    ~CCompletionRun() override;
    CCompletionRun(const CCompletionRun&) = delete;
    CCompletionRun& operator=(const CCompletionRun&) = delete;

    void Start();
    // May be called from any thread; the search stops at its next look.
    void Cancel() { cancelled = true; }
    // Returns once the search's thread has ended (soon after Cancel).
    void Wait();

    [[nodiscard]] const CCompletionProblem& Problem() const { return *problem; }
    // What the search found; read it after Finished or Wait.
    [[nodiscard]] const CompletionOutcome& Outcome() const { return outcome; }

signals:
    void Progress(int position);
    // What the search works on now, e.g. "减少空堂".
    void Stage(const QString& stage);
    void Finished();

private:
    // The search's progress and stages, passed to the run's thread as queued calls, in order.
    class ProgressRelay : public IProgressSink {
    public:
        explicit ProgressRelay(CCompletionRun& run) : run(run) {}
        void StepProgress() override {}  // the search only ever sets positions
        void SetProgress(int position) override;
        void ShowStage(const std::string& stage) override;

    private:
        CCompletionRun& run;
    };

    void Search();

    std::unique_ptr<CCompletionProblem> problem;
    CompletionOptions options;
    Gate gate;
    CompletionOutcome outcome;
    ProgressRelay relay{*this};
    std::atomic<bool> cancelled{false};
    std::thread thread;
};
