#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ProgressBar.h"

namespace {

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// However many steps, a bar is drawn only when the whole percentage grows.
TEST(ProgressBar, DrawsAtMostOncePerPercentAndClearsAtZero)
{
    for (int total : {3, 100, 1000}) {
        std::ostringstream out;
        cli::ProgressBar bar(out, "自动排课", total);
        for (int step = 0; step < total; ++step)
            bar.StepProgress();
        const std::string drawn = out.str();
        EXPECT_EQ(Count(drawn, "%"), static_cast<size_t>(std::min(total, 100))) << total;
        EXPECT_TRUE(drawn.ends_with("\r自动排课 [####################] 100%")) << drawn;
        bar.SetProgress(0);
        EXPECT_EQ(out.str(), drawn + "\r\x1b[K");
    }
}

TEST(ProgressBar, FillsTheBarInProportion)
{
    std::ostringstream out;
    cli::ProgressBar bar(out, "自动排课", 20);
    for (int step = 0; step < 9; ++step)
        bar.StepProgress();
    EXPECT_TRUE(out.str().ends_with("\r自动排课 [#########           ] 45%")) << out.str();
}

}  // namespace
