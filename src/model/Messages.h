#pragma once

#include <algorithm>
#include <string>

// The one way the core reports a message-box text to the user. The window
// front end shows it in a message box with one OK button, the command-line
// front end prints it to stderr, tests record it. The core never asks.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

// Steps of a long operation (automatic scheduling, writing a PDF or an
// Excel file) for a progress bar.
class IProgressSink {
public:
    // The position of a finished operation.
    static constexpr int kFullRange = 10000;

    virtual ~IProgressSink() = default;
    virtual void StepProgress() = 0;
    // 0 resets the bar (and hides it).
    virtual void SetProgress(int position) = 0;
    // What a long operation of several stages works on now, e.g. "减少空堂"; shown beside the bar
    // by those that can.
    virtual void ShowStage(const std::string& /*stage*/) {}
    // Sets the position for `done` of `total` steps, at least 1 so that the
    // bar shows.
    void ShowDone(int done, int total)
    {
        if (total > 0)
            SetProgress(std::max(1, static_cast<int>(static_cast<long long>(done) * kFullRange / total)));
    }
};
