#pragma once

#include <iosfwd>
#include <string>

#include "Messages.h"

namespace cli {

// What a long operation does, for a log rather than a terminal: each stage once, on a line
// of its own ("完成排课 全校: 减少空堂"), and no bar.
class StageLog : public IProgressSink {
public:
    StageLog(std::ostream& out, std::string title);

    void StepProgress() override {}
    void SetProgress(int /*position*/) override {}
    void ShowStage(const std::string& stage) override;

private:
    std::ostream& out;
    std::string title;
    std::string last;
};

}  // namespace cli
