#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code;
    std::string out;
};

// Runs sked-cli with the arguments (already shell-quoted); stderr joins stdout.
Result RunCli(const std::string& arguments)
{
    const std::string command = std::string("'") + SKED_CLI_PATH + "' " + arguments + " 2>&1";
    Result result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class SkedCli : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("sked-cli-test-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Folder() const { return "--folder '" + folder.string() + "'"; }
    void CopyWorkbook(const fs::path& from) const { fs::copy_file(from, folder / "排课工作簿.xls"); }

    fs::path folder;
};

TEST_F(SkedCli, SampleSchoolInfoAndShow)
{
    CopyWorkbook(fs::path(SKED_EXAMPLES_DIR) / "排课工作簿.xls");
    const Result info = RunCli(Folder() + " info");
    EXPECT_EQ(info.code, 0) << info.out;
    EXPECT_NE(info.out.find("grades: 3\n"), std::string::npos) << info.out;
    const Result show = RunCli(Folder() + " show '七年级(1)'");
    EXPECT_EQ(show.code, 0) << show.out;
    EXPECT_EQ(show.out.rfind("七年级(1)班课程表\n", 0), 0U) << show.out;
}

TEST_F(SkedCli, SaveWritesTheDataFileAndOneEqualBackup)
{
    CopyWorkbook(fs::path(SKED_EXAMPLES_DIR) / "排课工作簿.xls");
    const Result save = RunCli(Folder() + " save");
    ASSERT_EQ(save.code, 0) << save.out;
    ASSERT_TRUE(fs::exists(folder / "pkdata.txt"));
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(folder / "pkdatabak"))
        backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1U);
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(backups[0]), bytes(folder / "pkdata.txt"));
    EXPECT_EQ(bytes(folder / "pkdata.txt").rfind("----\xC5\xC5\xBF\xCE\xB1\xED\xCA\xFD\xBE\xDD----\r\n", 0), 0U)
        << "GBK header line with CRLF";
}

struct BadWorkbook {
    const char* name;
    const char* fixture;  // nullptr: no workbook at all
};

class SkedCliBadWorkbook : public SkedCli, public testing::WithParamInterface<BadWorkbook> {};

TEST_P(SkedCliBadWorkbook, ExitsWithOneAndSaysWhy)
{
    if (GetParam().fixture)
        CopyWorkbook(fs::path(SKED_FIXTURES_DIR) / "workbooks" / GetParam().fixture);
    const Result info = RunCli(Folder() + " info");
    EXPECT_EQ(info.code, 1) << info.out;
    EXPECT_NE(info.out.find("排课工作簿.xls"), std::string::npos) << info.out;
}

INSTANTIATE_TEST_SUITE_P(Workbooks, SkedCliBadWorkbook,
                         testing::Values(BadWorkbook{"Missing", nullptr}, BadWorkbook{"Corrupt", "corrupt.xls"},
                                         BadWorkbook{"TooFewSheets", "too-few-sheets.xls"},
                                         BadWorkbook{"TooManyGrades", "too-many-grades.xls"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkedCli, BadUsageExitsWithTwo)
{
    EXPECT_EQ(RunCli("").code, 2);
    EXPECT_EQ(RunCli("frobnicate").code, 2);
    EXPECT_EQ(RunCli("show").code, 2);
    EXPECT_EQ(RunCli("--folder").code, 2);
}

}  // namespace
