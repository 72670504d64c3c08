#pragma once

#include <QElapsedTimer>

#include "Messages.h"

// The main window's progress bar while a PDF or an Excel file is written.
// The export runs inside its command, so no event loop paints the bar:
// every step is passed on, and a few times a second the window handles
// its paint events (user input waits) so that the bar is seen moving.
class CExportProgress : public IProgressSink {
public:
    explicit CExportProgress(IProgressSink& bar) : bar(bar) {}

    void StepProgress() override;
    void SetProgress(int position) override;

private:
    void Paint(int position);

    IProgressSink& bar;
    QElapsedTimer sincePaint;
    int painted = 0;  // the position last painted
};
