// sked-cli publish: the web site and calendars of the sample school, what it
// says when a school gives no term dates, and its refusal of a folder of
// other files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SampleSchoolFolder.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// 21 classes and 71 teachers, each a page and a calendar, and index.html.
TEST(SkedCliPublish, WritesThePagesAndCalendarsOfTheSampleSchool)
{
    const SampleSchoolFolder sample("sked-cli-publish");
    const fs::path site = sample.folder / "网页";
    const CliResult result = sample.Run("publish '" + site.string() + "'");
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_EQ(result.out, "published: " + site.string() + " (93 pages, 92 calendars)\n");
    EXPECT_TRUE(fs::exists(site / "index.html"));
    EXPECT_TRUE(fs::exists(site / "c3-6.html"));  // 九年级(6)班, the last class
    EXPECT_TRUE(fs::exists(site / "t71.ics"));

    const fs::path others = sample.folder / "others";
    fs::create_directories(others);
    std::ofstream(others / "a.txt") << "mine";
    const CliResult refused = sample.Run("publish '" + others.string() + "'");
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(Has(refused.out, "无法发布到 " + others.string() + ": 文件夹里已有别的文件")) << refused.out;
    EXPECT_FALSE(fs::exists(others / "index.html"));
}

TEST(SkedCliPublish, SaysWhyNoCalendarIsWritten)
{
    const ScratchFolder school("sked-cli-publish-tiny");
    fs::copy_file(fs::path(SKED_FIXTURES_DIR) / "workbooks" / "tiny.xls", school.path / "排课工作簿.xls");
    const fs::path site = school.path / "site";
    const CliResult result = RunCliAs("", "--folder '" + school.path.string() + "' publish '" + site.string() + "'");
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_TRUE(Has(result.out, "注意: 没有写日历文件 (.ics): 学校信息中没有“执行日期”和“作息”")) << result.out;
    EXPECT_TRUE(Has(result.out, " calendars)")) << result.out;
    EXPECT_TRUE(fs::exists(site / "index.html"));
}

}  // namespace
