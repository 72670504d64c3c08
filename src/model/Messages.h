#pragma once

#include <string>

// The one way the core reports a message-box text to the user. The window
// front end shows it in a message box with one OK button, the command-line
// front end prints it to stderr, tests record it. The core never asks.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

// Steps of a long operation (automatic scheduling) for a progress bar.
class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    virtual void StepProgress() = 0;
    // 0 resets the bar (and hides it).
    virtual void SetProgress(int position) = 0;
};
