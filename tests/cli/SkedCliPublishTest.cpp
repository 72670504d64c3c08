// sked-cli publish: the web site of the sample school, what it says when
// the school gives no term dates, and its refusal of a folder of other files.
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

TEST(SkedCliPublish, WritesTheSiteAndSaysWhyCalendarsAreMissing)
{
    const SampleSchoolFolder sample("sked-cli-publish");
    const fs::path site = sample.folder / "网页";
    const CliResult result = sample.Run("publish '" + site.string() + "'");
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_TRUE(Has(result.out, "published: " + site.string() + " (")) << result.out;
    EXPECT_TRUE(fs::exists(site / "index.html"));
    EXPECT_TRUE(fs::exists(site / "c3-6.html"));  // 九年级(6)班, the last class
    // The sample school gives no term dates: the calendars are left out, and why is said.
    if (!fs::exists(site / "c1-1.ics"))
        EXPECT_TRUE(Has(result.out, "注意: 没有写日历文件 (.ics): 学校信息中没有")) << result.out;

    const fs::path others = sample.folder / "others";
    fs::create_directories(others);
    std::ofstream(others / "a.txt") << "mine";
    const CliResult refused = sample.Run("publish '" + others.string() + "'");
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(Has(refused.out, "无法发布到 " + others.string() + ": 文件夹里已有别的文件")) << refused.out;
    EXPECT_FALSE(fs::exists(others / "index.html"));
}

}  // namespace
