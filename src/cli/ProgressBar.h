#pragma once

#include <iosfwd>
#include <string>

#include "Messages.h"

namespace cli {

// A one-line text progress bar, e.g. "\r自动排课 七年级 [#########           ] 45%",
// for a terminal. It knows how many steps make 100% and redraws only when
// the whole percentage grows or the stage changes, so a long run writes at
// most 100 bars and one for each stage. The stage shows beside the title:
// "完成排课 全校 · 减少空堂 [############        ] 60%".
class ProgressBar : public IProgressSink {
public:
    ProgressBar(std::ostream& out, std::string title, int totalSteps);

    void StepProgress() override;
    // 0 starts over and clears the line; any other position is a step count.
    void SetProgress(int position) override;
    void ShowStage(const std::string& stage) override;

private:
    void Draw(int percent);

    std::ostream& out;
    std::string title;
    std::string stage;
    int total;
    int done = 0;
    int drawnPercent = 0;
};

}  // namespace cli
