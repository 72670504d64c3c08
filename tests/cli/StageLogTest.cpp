#include <gtest/gtest.h>

#include <sstream>

#include "StageLog.h"

namespace {

// A stage is a line when it begins; its progress and a stage said again write nothing.
TEST(StageLog, WritesEachNewStageOnceOnALineOfItsOwn)
{
    std::ostringstream out;
    cli::StageLog log(out, "完成排课 全校");
    log.ShowStage("安排课程");
    log.SetProgress(4000);
    log.StepProgress();
    log.ShowStage("安排课程");
    log.ShowStage("减少空堂");
    log.SetProgress(0);
    EXPECT_EQ(out.str(), "完成排课 全校: 安排课程\n完成排课 全校: 减少空堂\n");
}

}  // namespace
