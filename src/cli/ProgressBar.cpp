#include "ProgressBar.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace cli {
namespace {

constexpr int kBarWidth = 20;
// Back to the line start and erase to its end.
constexpr const char* kClearLine = "\r\x1b[K";

}  // namespace

ProgressBar::ProgressBar(std::ostream& stream, std::string barTitle, int totalSteps)
    : out(stream), title(std::move(barTitle)), total(totalSteps)
{
}

void ProgressBar::StepProgress()
{
    SetProgress(done + 1);
}

void ProgressBar::SetProgress(int position)
{
    done = position;
    if (position <= 0) {
        done = 0;
        drawnPercent = 0;
        out << kClearLine << std::flush;
        return;
    }
    const int percent = total > 0 ? static_cast<int>(std::min<long long>(100, 100LL * done / total)) : 100;
    if (percent > drawnPercent)
        Draw(percent);
}

// A new stage is drawn at once, over the line of the last one.
void ProgressBar::ShowStage(const std::string& now)
{
    if (now == stage)
        return;
    stage = now;
    out << kClearLine;
    Draw(drawnPercent);
}

void ProgressBar::Draw(int percent)
{
    drawnPercent = percent;
    const int filled = percent * kBarWidth / 100;
    out << '\r' << title << (stage.empty() ? "" : " · " + stage) << " ["
        << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(kBarWidth - filled), ' ')
        << "] " << percent << '%' << std::flush;
}

}  // namespace cli
