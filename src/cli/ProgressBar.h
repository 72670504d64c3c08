#pragma once

#include <iosfwd>
#include <string>

#include "Messages.h"

namespace cli {

// A one-line text progress bar, e.g. "\r自动排课 七年级 [#########           ] 45%",
// for a terminal. It knows how many steps make 100% and redraws only when
// the whole percentage grows, so a long run writes at most 100 bars.
class ProgressBar : public IProgressSink {
public:
    ProgressBar(std::ostream& out, std::string title, int totalSteps);

    void StepProgress() override;
    // 0 starts over and clears the line; any other position is a step count.
    void SetProgress(int position) override;

private:
    void Draw(int percent);

    std::ostream& out;
    std::string title;
    int total;
    int done = 0;
    int drawnPercent = 0;
};

}  // namespace cli
