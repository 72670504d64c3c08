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

// The stage stands beside the title; a new one is drawn at once over the old line, at the
// percentage reached, and the same one again draws nothing.
TEST(ProgressBar, ShowsTheStageBesideTheTitle)
{
    std::ostringstream out;
    cli::ProgressBar bar(out, "完成排课 全校", 10);
    bar.ShowStage("安排课程");
    EXPECT_EQ(out.str(), "\r\x1b[K\r完成排课 全校 · 安排课程 [                    ] 0%");
    bar.SetProgress(6);
    bar.ShowStage("减少空堂");
    const std::string drawn = out.str();
    EXPECT_TRUE(
        drawn.ends_with("\r完成排课 全校 · 安排课程 [############        ] 60%"
                        "\r\x1b[K\r完成排课 全校 · 减少空堂 [############        ] 60%"))
        << drawn;
    bar.ShowStage("减少空堂");
    EXPECT_EQ(out.str(), drawn);
    bar.SetProgress(7);
    EXPECT_TRUE(out.str().ends_with("\r完成排课 全校 · 减少空堂 [##############      ] 70%")) << out.str();
}

}  // namespace
