/*
 * Checks the pkdata.txt timetable file. CDataFile::Format writes a fixed header and then one line
 * for each nonempty cell, in grade, class, row and day order. WriteDataFile turns this into GBK
 * with CRLF through a temporary file that never stays behind. ReadDataFile refuses a header of
 * another shape before setting any cell, skips and reports lesson lines that do not fit, and
 * accepts GBK, UTF-8, BOM and LF files. A working file that did not fit is copied to pkdatabak
 * before its first overwrite, and SaveDataFile also leaves a backup named by the second. The
 * fixture pins TZ to UTC and drives the document clock from a settable field, so those names are
 * known in advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sys/resource.h>

#include "CellWrites.h"
#include "DataFile.h"
#include "FileBytes.h"
#include "GbkCodec.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "SkedDoc.h"
#include "Text.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under /tmp for one test, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the XXXXXX in the buffer itself. If it fails, path stays empty, and
        // SetUp asserts against that.
        std::string pattern = (fs::temp_directory_path() / "sked-datafile-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TempFolder()
    {
        // Uses the error_code overload so the destructor cannot throw.
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] std::string operator/(const std::string& name) const { return (fs::path(path) / name).string(); }

    std::string path;
};

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorting makes the comparison independent of the order the directory is listed in.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Gbk(const std::string& utf8)
{
    // Gives an empty string when the text cannot be converted.
    return sked::Utf8ToGb18030(utf8).value_or("");
}

// Two grades, the default day: 早, 1 … 7, 晚 (P = 9), five days.
SchoolText SmallShape()
{
    SchoolText text;
    text.grades = {{"初一", 2}, {"初二", 1}};
    return text;
}

// Lessons of the small school, with a locked empty cell and lessons outside
// the rows and days in use, none of which belongs in the file.
void FillSmallSchool(CSkedDoc& doc)
{
    // Row 9 and day 5 lie outside the nine rows and five days in use, and (2,2) is locked but
    // empty. None of these three may produce a line.
    CClassTable& first = *SchoolOf(doc).ClassTable(0, 0);
    PutLesson(first.Cell(0, 3), "早读");
    PutLock(first.Cell(0, 3), true);
    PutLesson(first.Cell(1, 0), "语文");
    PutLock(first.Cell(2, 2), true);
    PutLesson(first.Cell(9, 0), "隐藏");
    PutLesson(first.Cell(2, 5), "隐藏");
    PutLesson(SchoolOf(doc).ClassTable(0, 1)->Cell(7, 4), "数学");
    PutLesson(SchoolOf(doc).ClassTable(1, 0)->Cell(8, 0), "晚修");
    PutLock(SchoolOf(doc).ClassTable(1, 0)->Cell(8, 0), true);
}

// The days line and the closing marker each end in a space before CRLF. Format must reproduce this
// text exactly.
const std::string kSmallHeader =
    "----排课表数据----\r\n"
    "年级数=2\r\n"
    "初一年级班数=2\r\n"
    "初二年级班数=1\r\n"
    "上午课数=5 (含早自习课数: 1)\r\n"
    "下午课数=4 (含晚自习课数: 1)\r\n"
    "每星期上课天数=5 \r\n"
    "----以下为 排课情况---- \r\n";

// Row 0 is labelled 早自习 and row 8 晚自习. For example, 初一 1班 星期四 早自习 with lock 1 is cell 0/0/0/3
// locked.
const std::string kSmallText = kSmallHeader +
    "初一 1班 星期四 早自习: 早读 1\r\n"
    "初一 1班 星期一 第1节: 语文 0\r\n"
    "初一 2班 星期五 第7节: 数学 0\r\n"
    "初二 1班 星期一 晚自习: 晚修 1\r\n";

// kSmallText in the GBK code page, byte for byte.
const std::string kSmallBytes(
    "\x2d\x2d\x2d\x2d\xc5\xc5\xbf\xce\xb1\xed\xca\xfd\xbe\xdd\x2d\x2d"
    "\x2d\x2d\x0d\x0a\xc4\xea\xbc\xb6\xca\xfd\x3d\x32\x0d\x0a\xb3\xf5"
    "\xd2\xbb\xc4\xea\xbc\xb6\xb0\xe0\xca\xfd\x3d\x32\x0d\x0a\xb3\xf5"
    "\xb6\xfe\xc4\xea\xbc\xb6\xb0\xe0\xca\xfd\x3d\x31\x0d\x0a\xc9\xcf"
    "\xce\xe7\xbf\xce\xca\xfd\x3d\x35\x20\x28\xba\xac\xd4\xe7\xd7\xd4"
    "\xcf\xb0\xbf\xce\xca\xfd\x3a\x20\x31\x29\x0d\x0a\xcf\xc2\xce\xe7"
    "\xbf\xce\xca\xfd\x3d\x34\x20\x28\xba\xac\xcd\xed\xd7\xd4\xcf\xb0"
    "\xbf\xce\xca\xfd\x3a\x20\x31\x29\x0d\x0a\xc3\xbf\xd0\xc7\xc6\xda"
    "\xc9\xcf\xbf\xce\xcc\xec\xca\xfd\x3d\x35\x20\x0d\x0a\x2d\x2d\x2d"
    "\x2d\xd2\xd4\xcf\xc2\xce\xaa\x20\xc5\xc5\xbf\xce\xc7\xe9\xbf\xf6"
    "\x2d\x2d\x2d\x2d\x20\x0d\x0a\xb3\xf5\xd2\xbb\x20\x31\xb0\xe0\x20"
    "\xd0\xc7\xc6\xda\xcb\xc4\x20\xd4\xe7\xd7\xd4\xcf\xb0\x3a\x20\xd4"
    "\xe7\xb6\xc1\x20\x31\x0d\x0a\xb3\xf5\xd2\xbb\x20\x31\xb0\xe0\x20"
    "\xd0\xc7\xc6\xda\xd2\xbb\x20\xb5\xda\x31\xbd\xda\x3a\x20\xd3\xef"
    "\xce\xc4\x20\x30\x0d\x0a\xb3\xf5\xd2\xbb\x20\x32\xb0\xe0\x20\xd0"
    "\xc7\xc6\xda\xce\xe5\x20\xb5\xda\x37\xbd\xda\x3a\x20\xca\xfd\xd1"
    "\xa7\x20\x30\x0d\x0a\xb3\xf5\xb6\xfe\x20\x31\xb0\xe0\x20\xd0\xc7"
    "\xc6\xda\xd2\xbb\x20\xcd\xed\xd7\xd4\xcf\xb0\x3a\x20\xcd\xed\xd0"
    "\xde\x20\x31\x0d\x0a");

// Every cell in use of the school as "grade/class/row/day=lesson*" (the
// star for a lock), so two timetables compare in one expectation.
std::vector<std::string> Snapshot(const CSchool& school)
{
    // Walks only the rows and days in use, so cells outside the shape never appear.
    std::vector<std::string> cells;
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            for (int row = 0; row < school.PeriodCount(); ++row)
                for (int day = 0; day < school.daysPerWeek; ++day) {
                    const ClassCell& cell = school.ClassTable(g, c)->Cell(row, day);
                    if (!cell.Lesson().empty() || cell.Locked())
                        cells.push_back(std::to_string(g) + "/" + std::to_string(c) + "/" + std::to_string(row) + "/" +
                                        std::to_string(day) + "=" + cell.Lesson() + (cell.Locked() ? "*" : ""));
                }
    return cells;
}

const std::vector<std::string> kSmallSnapshot = {
    "0/0/0/3=早读*", "0/0/1/0=语文", "0/1/7/4=数学", "1/0/8/0=晚修*"};

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.path.empty());
        // Saves the caller's TZ so TearDown can restore it, or unset it if there was none.
        if (const char* tz = std::getenv("TZ"))
            savedTz = tz;
        // Backup names come from local time; fix the zone so they are known.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (savedTz)
            ::setenv("TZ", savedTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    std::unique_ptr<CSkedDoc> Build(const SchoolText& text)
    {
        // Clears the messages so that only what the test itself causes is compared.
        auto doc = BuildSchool(text, &messages);
        doc->SetProgramFolder(folder.path);
        // Reads now at each call, so a test that moves now changes the backup names.
        doc->clock = [this] { return now; };
        messages.texts.clear();
        return doc;
    }

    std::unique_ptr<CSkedDoc> SmallSchool()
    {
        auto doc = Build(SmallShape());
        FillSmallSchool(*doc);
        return doc;
    }

    TempFolder folder;
    RecordingMessages messages;
    std::time_t now = 1700000000;  // 2023-11-14 22:13:20 UTC
    std::optional<std::string> savedTz;
};

// ---- writing ---------------------------------------------------------------

TEST_F(DataFileTest, FormatsHeaderAndLessonLinesInGradeClassRowDayOrder)
{
    const auto doc = SmallSchool();
    EXPECT_EQ(CDataFile::Format(doc->School()), kSmallText);
}

TEST_F(DataFileTest, WritesGbkBytesWithCrLfAndNoLeftovers)
{
    const auto doc = SmallSchool();
    ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
    EXPECT_EQ(ReadBytes(doc->DataFilePath()), kSmallBytes);
    // Only the working file remains.
    EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"pkdata.txt"}) << "no temporary file stays";
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DataFileTest, SchoolWithoutLessonsWritesOnlyTheHeader)
{
    // Schools with no grades, one grade and three grades. The header has six fixed lines plus one
    // class-count line per grade, so three grades give nine.
    const std::vector<std::vector<std::pair<std::string, int>>> schools = {
        {}, {{"初一", 1}}, {{"初一", 2}, {"初二", 1}, {"初三", 3}}};
    for (const auto& grades : schools) {
        SchoolText text;
        text.grades = grades;
        const auto doc = Build(text);
        if (!grades.empty())
            PutLock(SchoolOf(*doc).ClassTable(0, 0)->Cell(1, 1), true);  // locked but empty: no line
        const std::string written = CDataFile::Format(doc->School());
        size_t lineEnds = 0;
        for (size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 2))
            ++lineEnds;
        EXPECT_EQ(lineEnds, 6 + grades.size());
        // Every '\n' must belong to a CRLF pair.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), static_cast<long>(lineEnds));
        EXPECT_TRUE(written.ends_with("----以下为 排课情况---- \r\n"));
    }
}

// ---- round trips -----------------------------------------------------------

struct ShapeCase {
    const char* name;
    int early, morning, afternoon, evening, days;
    std::vector<std::string> labelsWritten;  // period parts the file must show
};

// Makes gtest name the parameter in failure output.
void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DataFileRoundTrip : public DataFileTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(DataFileRoundTrip, RestoresEveryLessonAndLockOfFiftyClasses)
{
    const ShapeCase& shape = GetParam();
    SchoolText text;
    // Fifty classes bring in two-digit class numbers, such as 高一 50班.
    text.grades = {{"高一", 50}, {"高二", 3}};
    text.early = shape.early;
    text.morning = shape.morning;
    text.afternoon = shape.afternoon;
    text.evening = shape.evening;
    text.days = shape.days;
    const auto source = Build(text);
    // Includes a subject with a space inside it and an empty one, which with a lock gives a locked
    // empty cell.
    const std::vector<std::string> subjects = {"语文", "体育 与健康", "数学", "", "英语", "晚修"};
    for (int g = 0; g < 2; ++g)
        for (int c = 0; c < SchoolOf(*source).ClassCount(g); ++c)
            for (int row = 0; row < SchoolOf(*source).PeriodCount(); ++row)
                for (int day = 0; day < shape.days; ++day) {
                    ClassCell& cell = SchoolOf(*source).ClassTable(g, c)->Cell(row, day);
                    // For example, grade 0, class 0, row 0, day 0 gives index 0, so 语文; (0+0+0)%3
                    // is 0, so the cell is locked.
                    PutLesson(cell, subjects[static_cast<size_t>(g * 7 + c * 3 + row * 5 + day) % subjects.size()]);
                    PutLock(cell, (c + row + day) % 3 == 0);
                }
    ASSERT_TRUE(source->WriteDataFile(source->DataFilePath()));
    // Decodes the file so the row and day labels can be searched as text.
    const std::string written = sked::DecodeTextFile(ReadBytes(source->DataFilePath())).value_or("");
    for (const std::string& part : shape.labelsWritten)
        EXPECT_TRUE(sked::Contains(written, part)) << part;

    const auto target = Build(text);
    ASSERT_EQ(target->ReadDataFile(source->DataFilePath()), DataFileStatus::Read);
    // A locked empty cell is not written, so it comes back unlocked.
    std::vector<std::string> expected;
    for (const std::string& cell : Snapshot(source->School()))
        if (!cell.ends_with("=*"))
            expected.push_back(cell);
    EXPECT_EQ(Snapshot(target->School()), expected);
    EXPECT_TRUE(sked::Contains(written, "高一 50班 "));
    EXPECT_TRUE(messages.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DataFileRoundTrip,
    ::testing::Values(
        ShapeCase{"TwoEarlyTwoEvening", 2, 5, 5, 2, 7,
                  {" 第早1节: ", " 第早2节: ", " 第6节: ", " 第晚1节: ", " 第晚2节: ", "星期日"}},
        ShapeCase{"TenNumberedRows", 0, 10, 0, 0, 6, {" 第9节: ", " 第10节: ", "星期六"}},
        ShapeCase{"OneEarlyOneEvening", 1, 5, 4, 1, 5, {" 早自习: ", " 第7节: ", " 晚自习: "}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(DataFileTest, GradeNamesInsideOtherNamesReadIntoTheirOwnGrade)
{
    // 一年级 lies inside 十一年级. Both orders check that a line is read into the grade it names, not
    // into one whose name it merely contains.
    const std::vector<std::vector<std::string>> orders = {
        {"一年级", "二年级", "十一年级", "十二年级"}, {"十一年级", "十二年级", "一年级", "二年级"}};
    for (const auto& order : orders) {
        SchoolText text;
        for (const std::string& name : order)
            text.grades.emplace_back(name, 2);
        const auto source = Build(text);
        for (int g = 0; g < 4; ++g) {
            // Each grade's second class gets a lesson at row g+1, day g, named after the grade;
            // odd grades also get a lock.
            PutLesson(SchoolOf(*source).ClassTable(g, 1)->Cell(g + 1, g), order[static_cast<size_t>(g)] + "课");
            PutLock(SchoolOf(*source).ClassTable(g, 1)->Cell(g + 1, g), g % 2 == 1);
        }
        ASSERT_TRUE(source->WriteDataFile(source->DataFilePath()));
        const auto target = Build(text);
        ASSERT_EQ(target->ReadDataFile(source->DataFilePath()), DataFileStatus::Read);
        EXPECT_EQ(Snapshot(target->School()), Snapshot(source->School())) << order[0];
    }
}

TEST_F(DataFileTest, ClassTwelveFillsClassIndexEleven)
{
    SchoolText text;
    text.grades = {{"初一", 12}};
    const auto doc = Build(text);
    // The file's 12班 fills class index 11. 第3节 is row 3 because row 0 is the early row, and 星期二 is
    // day 1.
    WriteBytes(doc->DataFilePath(), Gbk("----排课表数据----\r\n"
                                        "年级数=1\r\n"
                                        "初一年级班数=12\r\n"
                                        "上午课数=5 (含早自习课数: 1)\r\n"
                                        "下午课数=4 (含晚自习课数: 1)\r\n"
                                        "每星期上课天数=5 \r\n"
                                        "----以下为 排课情况---- \r\n"
                                        "初一 12班 星期二 第3节: 物理 1\r\n"));
    ASSERT_EQ(doc->ReadDataFile(doc->DataFilePath()), DataFileStatus::Read);
    EXPECT_EQ(Snapshot(doc->School()), std::vector<std::string>{"0/11/3/1=物理*"});
}

// ---- the header ------------------------------------------------------------

struct HeaderCase {
    const char* name;
    // One text replacement made in kSmallText.
    std::string from, to;  // one change to the small school's header
    DataFileStatus status;
    std::vector<std::string> messages;
};

void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

class DataFileHeader : public DataFileTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(DataFileHeader, RefusesAnotherShapeBeforeSettingAnyCell)
{
    const HeaderCase& c = GetParam();
    const auto doc = Build(SmallShape());
    // Guards against a case whose replacement would change nothing.
    ASSERT_TRUE(sked::Contains(kSmallText, c.from));
    WriteBytes(doc->DataFilePath(), Gbk(sked::ReplaceAll(kSmallText, c.from, c.to)));
    EXPECT_EQ(doc->ReadDataFile(doc->DataFilePath()), c.status);
    std::vector<std::string> expected = c.messages;
    for (std::string& message : expected)
        message = sked::ReplaceAll(message, "{path}", doc->DataFilePath()) +
                  (c.status == DataFileStatus::Unreadable ? "\n第一次写入前，这个文件会先保留到 pkdatabak 文件夹。" : "");
    EXPECT_EQ(messages.texts, expected);
    // No cell may be set for any refused header.
    EXPECT_TRUE(Snapshot(doc->School()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DataFileHeader,
    ::testing::Values(
        HeaderCase{"GradeCount", "年级数=2", "年级数=3", DataFileStatus::Mismatch, {"年级数不对"}},
        HeaderCase{"FirstClassCount", "初一年级班数=2", "初一年级班数=3", DataFileStatus::Mismatch, {"班级数不对"}},
        HeaderCase{"SecondClassCount", "初二年级班数=1", "初二年级班数=0", DataFileStatus::Mismatch, {"班级数不对"}},
        HeaderCase{"Morning", "上午课数=5", "上午课数=6", DataFileStatus::Mismatch, {"课时数不对"}},
        HeaderCase{"Early", "早自习课数: 1", "早自习课数: 0", DataFileStatus::Mismatch, {"课时数不对"}},
        // Whole numbers: 40 is not 4, 12 is not 1.
        HeaderCase{"AfternoonTwoDigits", "下午课数=4", "下午课数=40", DataFileStatus::Mismatch, {"课时数不对"}},
        HeaderCase{"EveningTwoDigits", "晚自习课数: 1", "晚自习课数: 12", DataFileStatus::Mismatch, {"课时数不对"}},
        HeaderCase{"Days", "每星期上课天数=5", "每星期上课天数=7", DataFileStatus::Mismatch, {"每星期上课天数不对"}},
        // Said, with the line, rather than shown as an empty timetable.
        HeaderCase{"GradeLineWithoutEquals", "初二年级班数=1", "初二年级班数1", DataFileStatus::Unreadable,
                   {"{path} 不是排课数据文件: 第 4 行 “初二年级班数1” 不是“年级名年级班数=班数”的形式"}},
        HeaderCase{"GradeLineStartingWithEquals", "初一年级班数=2", "=2", DataFileStatus::Unreadable,
                   {"{path} 不是排课数据文件: 第 3 行 “=2” 不是“年级名年级班数=班数”的形式"}}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST_F(DataFileTest, TwoDigitCountsOfTheSchoolMatch)
{
    SchoolText text;
    text.grades = {{"初一", 1}};
    text.early = 0;
    text.morning = 10;
    text.afternoon = 0;
    text.evening = 0;
    const auto doc = Build(text);
    // Row 9 exists only because there are ten morning rows. The header must say 10, and reading it
    // must match the school.
    PutLesson(SchoolOf(*doc).ClassTable(0, 0)->Cell(9, 0), "语文");
    ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
    // Clearing first means only the read can bring the lesson back.
    SchoolOf(*doc).ClearAllLessons();
    EXPECT_EQ(doc->ReadDataFile(doc->DataFilePath()), DataFileStatus::Read);
    EXPECT_EQ(Snapshot(doc->School()), std::vector<std::string>{"0/0/9/0=语文"});
}

// ---- lesson lines ----------------------------------------------------------

TEST_F(DataFileTest, LinesThatDoNotFitTheSchoolAreSkippedAndTheOthersLoad)
{
    const auto doc = Build(SmallShape());
    const std::string lines =
        "初三 1班 星期一 第1节: 语文 0\r\n"      // no such grade
        "初一 3班 星期一 第1节: 语文 0\r\n"      // no such class
        "初一 0班 星期一 第1节: 语文 0\r\n"
        "初一 班 星期一 第1节: 语文 0\r\n"       // no class number
        "初一 1 星期一 第1节: 语文 0\r\n"        // no 班
        "初一 2班 星期二 第2节: 数学 1\r\n"      // loads
        "初一 1班 星期六 第1节: 语文 0\r\n"      // beyond the five days
        "初一 1班 周一 第1节: 语文 0\r\n"        // no day name
        "初一 1班 星期一 第8节: 语文 0\r\n"      // no row labelled 8
        "初一 1班 星期一 第早1节: 语文 0\r\n"    // the early row is labelled 早
        "初一 1班 星期一 第节: 语文 0\r\n"
        "初一 1班 星期一 午休: 语文 0\r\n"       // no period part
        "初二 1班 星期五 晚自习: 晚修 0\r\n"     // loads
        "初一 1班 星期一 第1节: 语文\r\n"        // nothing after the lesson
        "\r\n"
        "初一 1班 星期三 早自习: 早读 1\r\n";    // loads
    WriteBytes(doc->DataFilePath(), Gbk(kSmallHeader + lines));
    ASSERT_EQ(doc->ReadDataFile(doc->DataFilePath()), DataFileStatus::Read);
    EXPECT_EQ(Snapshot(doc->School()), (std::vector<std::string>{"0/0/0/2=早读*", "0/1/2/1=数学*", "1/0/8/4=晚修"}));

    // Every line skipped is said with its number and text, but for the day
    // beyond the week (ignored: it has no column) and the empty line. Ten
    // are listed; the eleventh is counted.
    ASSERT_EQ(messages.texts.size(), 1U);
    const std::string& said = messages.texts[0];
    EXPECT_TRUE(sked::Contains(said, doc->DataFilePath() + " 中有 11 行无法读取")) << said;
    // LF endings let Lines split the file, so fileLines[n-1] is file line n.
    const std::vector<std::string> fileLines = Lines(sked::ReplaceAll(kSmallHeader + lines, "\r\n", "\n"));
    for (const int number : {9, 10, 11, 12, 13, 16, 17, 18, 19, 20})
        EXPECT_TRUE(sked::Contains(said, "\n第 " + std::to_string(number) + " 行: “" +
                                             fileLines[static_cast<size_t>(number - 1)] + "”"))
            << number << ": " << said;
    for (const int number : {14, 15, 21, 22, 23, 24})
        EXPECT_FALSE(sked::Contains(said, "第 " + std::to_string(number) + " 行")) << number << ": " << said;
    EXPECT_TRUE(sked::Contains(said, "(另有 1 行)")) << said;
}

TEST_F(DataFileTest, LessonRunsToTheLastSpaceAndALeadingOneLocks)
{
    const auto doc = Build(SmallShape());
    const struct {
        std::string line;
        bool parsed;
        std::string lesson;
        bool locked;
    } cases[] = {
        {"初一 1班 星期二 第2节: 数学 1", true, "数学", true},
        {"初一 1班 星期二 第2节: 数学 0", true, "数学", false},
        {"初一 1班 星期二 第2节: 数学 ", true, "数学", false},  // lock field missing
        {"初一 1班 星期二 第2节: 体育 与健康 1", true, "体育 与健康", true},
        {"初一 1班 星期二 第2节: 数学 10", true, "数学", true},  // the first character decides
        {"初一 1班 星期二 第2节: 数学 x", true, "数学", false},
        {"初一 1班 星期二 第2节: 数学", false, "", false},
        // A day name inside the lesson does not move the lesson to that day.
        {"初一 1班 星期二 第2节: 星期一班会 0", true, "星期一班会", false},
    };
    for (const auto& c : cases) {
        DataFileLesson lesson;
        // 第2节 is row 2 because the early row is row 0, and 星期二 is day 1.
        ASSERT_EQ(CDataFile::ParseLessonLine(c.line, doc->School(), lesson), c.parsed) << c.line;
        if (!c.parsed)
            continue;
        EXPECT_EQ(lesson.grade, 0);
        EXPECT_EQ(lesson.classIndex, 0);
        EXPECT_EQ(lesson.row, 2);
        EXPECT_EQ(lesson.day, 1) << c.line;
        EXPECT_EQ(lesson.lesson, c.lesson) << c.line;
        EXPECT_EQ(lesson.locked, c.locked) << c.line;
    }
}

TEST_F(DataFileTest, MissingLockFieldSetsTheLessonAndClearsTheLock)
{
    const auto doc = Build(SmallShape());
    // The lock set here must be cleared by a line that has no lock field.
    PutLock(SchoolOf(*doc).ClassTable(0, 0)->Cell(2, 1), true);
    WriteBytes(doc->DataFilePath(), Gbk(kSmallHeader + "初一 1班 星期二 第2节: 数学 \r\n"));
    ASSERT_EQ(doc->ReadDataFile(doc->DataFilePath()), DataFileStatus::Read);
    EXPECT_EQ(Snapshot(doc->School()), std::vector<std::string>{"0/0/2/1=数学"});
}

TEST_F(DataFileTest, LineNamingNoGradeAtItsStartFallsBackToAnyGradeNameInIt)
{
    const auto doc = Build(SmallShape());
    DataFileLesson lesson;
    // "初二:" is not followed by a space. Reading falls back to the grade name found anywhere in the
    // line and gives grade 1.
    ASSERT_TRUE(CDataFile::ParseLessonLine("初二: 1班 星期一 第1节: 语文 0", doc->School(), lesson));
    EXPECT_EQ(lesson.grade, 1);
    EXPECT_EQ(lesson.classIndex, 0);
    EXPECT_EQ(lesson.lesson, "语文");
}

// ---- encodings -------------------------------------------------------------

TEST_F(DataFileTest, ReadsGbkUtf8AndLfFiles)
{
    // Each file holds the same small timetable and must give kSmallSnapshot.
    const std::string lf = sked::ReplaceAll(kSmallText, "\r\n", "\n");
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"gbk crlf", kSmallBytes},
        {"gbk lf", Gbk(lf)},
        {"utf-8 lf", lf},
        {"utf-8 with bom, crlf", "\xEF\xBB\xBF" + kSmallText},
        {"no line end at the end", kSmallText.substr(0, kSmallText.size() - 2)},
    };
    for (const auto& file : files) {
        const auto doc = Build(SmallShape());
        WriteBytes(doc->DataFilePath(), file.bytes);
        ASSERT_EQ(doc->ReadDataFile(doc->DataFilePath()), DataFileStatus::Read) << file.what;
        EXPECT_EQ(Snapshot(doc->School()), kSmallSnapshot) << file.what;
    }
    EXPECT_TRUE(messages.texts.empty());
}

// ---- opening a chosen file -------------------------------------------------

TEST_F(DataFileTest, OpenReplacesTheTimetableOnlyWhenTheFileFits)
{
    SchoolText text = SmallShape();
    // Hours and teacher assignments give each class's subjects a teacher, so teacher tables can be
    // checked.
    text.hours =
        "年级|说明|起|止|语文|数学\n"
        "初一| |1|2|5|5\n"
        "初二| |1|1|5|5\n";
    text.assignment =
        "年级|班级|语文|数学\n"
        "初一|1|张伟|王芳\n"
        "初一|2|张伟|王芳\n"
        "初二|1|李强|王芳\n";
    const auto doc = Build(text);
    PutLesson(SchoolOf(*doc).ClassTable(0, 0)->Cell(1, 0), "语文");
    // After this rebuild 张伟 holds the single 语文 cell, which gives the check below its count of
    // one.
    SchoolOf(*doc).RebuildTeacherTables();
    const std::vector<std::string> before = Snapshot(doc->School());

    const std::string other = folder / "other.txt";
    WriteBytes(other, Gbk(sked::ReplaceAll(kSmallHeader, "年级数=2", "年级数=5") + "初一 2班 星期二 第3节: 数学 1\r\n"));
    // A mismatching file changes neither the class tables nor the teacher tables.
    EXPECT_EQ(doc->OpenDataFile(other), DataFileStatus::Mismatch);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"年级数不对"});
    EXPECT_EQ(Snapshot(doc->School()), before);
    ASSERT_EQ(SchoolOf(*doc).FindTeacherTable("张伟")->cells.size(), 1U);

    WriteBytes(other, Gbk(kSmallHeader + "初一 2班 星期二 第3节: 数学 1\r\n"));
    // A fitting file replaces the whole timetable, so the earlier 语文 is gone. The teacher tables
    // are rebuilt: 王芳's single cell is 初一 2班 星期二 第3节.
    EXPECT_EQ(doc->OpenDataFile(other), DataFileStatus::Read);
    EXPECT_EQ(Snapshot(doc->School()), std::vector<std::string>{"0/1/3/1=数学*"});
    EXPECT_TRUE(SchoolOf(*doc).FindTeacherTable("张伟")->cells.empty());
    const CTeacherTable* wang = SchoolOf(*doc).FindTeacherTable("王芳");
    ASSERT_EQ(wang->cells.size(), 1U);
    EXPECT_EQ(wang->cells[0], &SchoolOf(*doc).ClassTable(0, 1)->Cell(3, 1));
}

// ---- failed writes ---------------------------------------------------------

TEST_F(DataFileTest, WriteThatCannotHappenReportsThePathAndChangesNothing)
{
    const auto doc = SmallSchool();
    WriteBytes(folder / "plain", "a file, not a folder");
    fs::create_directory(folder / "adir");
    // One path is a directory, the other lies under a regular file. Both must fail with a message
    // naming the path.
    for (const std::string& path : {folder / "adir", folder / "plain/pkdata.txt"}) {
        messages.texts.clear();
        EXPECT_FALSE(doc->WriteDataFile(path)) << path;
        ASSERT_EQ(messages.texts.size(), 1U) << path;
        EXPECT_TRUE(sked::Contains(messages.texts[0], path)) << messages.texts[0];
    }
    EXPECT_TRUE(fs::is_directory(folder / "adir"));
    EXPECT_TRUE(fs::is_empty(folder / "adir"));
    EXPECT_EQ(ReadBytes(folder / "plain"), "a file, not a folder");
    // The failed writes created nothing in the folder.
    EXPECT_EQ(Entries(folder.path), (std::vector<std::string>{"adir", "plain"}));
}

TEST_F(DataFileTest, WriteCutShortKeepsTheOldFileWhole)
{
    const auto doc = SmallSchool();
    const std::string old = "the previous timetable";
    WriteBytes(doc->DataFilePath(), old);

    // A file-size limit makes the write fail part way, as a full disk would.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // A 64-byte limit cuts the write short. SIGXFSZ is ignored so the write fails with an error
    // instead of ending the process; the limit and the handler are restored right after.
    small.rlim_cur = 64;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = doc->WriteDataFile(doc->DataFilePath());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_TRUE(sked::Contains(messages.texts[0], doc->DataFilePath())) << messages.texts[0];
    EXPECT_EQ(ReadBytes(doc->DataFilePath()), old);
    EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"pkdata.txt"}) << "the temporary file is removed";
}

TEST_F(DataFileTest, NameThatIsNoTextIsReportedAndNothingIsWritten)
{
    const auto doc = SmallSchool();
    WriteBytes(doc->DataFilePath(), "old");
    // A grade name that cannot be converted must stop the write before the old file is touched.
    SchoolOf(*doc).gradeNames[1] = "\xFF";
    EXPECT_FALSE(doc->WriteDataFile(doc->DataFilePath()));
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_TRUE(sked::Contains(messages.texts[0], doc->DataFilePath()));
    EXPECT_EQ(ReadBytes(doc->DataFilePath()), "old");
}

// ---- keeping a working file that did not fit -------------------------------

TEST_F(DataFileTest, WorkingFileThatDidNotFitIsKeptBeforeTheFirstOverwrite)
{
    const struct {
        const char* what;
        std::string old;
        DataFileStatus status;
    } cases[] = {
        {"another shape", Gbk(sked::ReplaceAll(kSmallText, "年级数=2", "年级数=3")), DataFileStatus::Mismatch},
        {"bad bytes", "\xFF\xFF\xFF", DataFileStatus::NotText},
    };
    const std::string backups = folder / "pkdatabak";
    // Named from now, read as UTC.
    const std::string keptName = "pkdata(23年11月14日-22时13分20秒)-旧.txt";
    for (const auto& c : cases) {
        // Each case starts from the same second and with no backup folder.
        now = 1700000000;
        fs::remove_all(backups);
        const auto doc = SmallSchool();
        WriteBytes(doc->DataFilePath(), c.old);
        ASSERT_EQ(doc->ReadDataFile(doc->DataFilePath()), c.status) << c.what;
        // An earlier kept file of the same second is not replaced.
        fs::create_directory(backups);
        WriteBytes(backups + "/" + keptName, "kept earlier");

        ASSERT_TRUE(doc->SaveDataFile()) << c.what;
        EXPECT_EQ(ReadBytes(doc->DataFilePath()), kSmallBytes);
        // Three entries: the earlier kept file; the copy of the old file, given the suffix 2
        // because -旧 was taken; and the save's own backup, without -旧.
        EXPECT_EQ(Entries(backups), (std::vector<std::string>{"pkdata(23年11月14日-22时13分20秒)-旧.txt",
                                                              "pkdata(23年11月14日-22时13分20秒)-旧2.txt",
                                                              "pkdata(23年11月14日-22时13分20秒).txt"}))
            << c.what;
        EXPECT_EQ(ReadBytes(backups + "/" + keptName), "kept earlier");
        EXPECT_EQ(ReadBytes(backups + "/pkdata(23年11月14日-22时13分20秒)-旧2.txt"), c.old);

        // Only the first overwrite keeps a copy.
        ++now;
        // One second later a plain write adds nothing: the keeping copy is made only once, and a
        // plain write leaves no timed backup.
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
        EXPECT_EQ(Entries(backups).size(), 3U) << c.what;
    }
}

TEST_F(DataFileTest, WorkingFileThatCannotBeKeptIsNotOverwritten)
{
    const auto doc = SmallSchool();
    const std::string old = Gbk(sked::ReplaceAll(kSmallText, "年级数=2", "年级数=3"));
    WriteBytes(doc->DataFilePath(), old);
    ASSERT_EQ(doc->ReadDataFile(doc->DataFilePath()), DataFileStatus::Mismatch);
    messages.texts.clear();
    // A regular file where pkdatabak should be makes keeping impossible, so the working file must
    // not be overwritten.
    WriteBytes(folder / "pkdatabak", "a file where the backup folder belongs");

    EXPECT_FALSE(doc->WriteDataFile(doc->DataFilePath()));
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_TRUE(sked::Contains(messages.texts[0], doc->DataFilePath())) << messages.texts[0];
    EXPECT_EQ(ReadBytes(doc->DataFilePath()), old);

    // Once the folder can be made, the next write keeps the copy first.
    fs::remove(folder / "pkdatabak");
    ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
    // now has not moved, so the copy gets the same second's name.
    EXPECT_EQ(ReadBytes(folder / "pkdatabak/pkdata(23年11月14日-22时13分20秒)-旧.txt"), old);
    EXPECT_EQ(ReadBytes(doc->DataFilePath()), kSmallBytes);
}

TEST_F(DataFileTest, FileThatFitsOrOtherPathsKeepNoCopy)
{
    const auto doc = SmallSchool();
    WriteBytes(folder / "other.txt", Gbk(sked::ReplaceAll(kSmallText, "年级数=2", "年级数=3")));
    // A mismatch read from another path does not mark the working file for keeping.
    ASSERT_EQ(doc->ReadDataFile(folder / "other.txt"), DataFileStatus::Mismatch);
    ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
    ASSERT_EQ(doc->ReadDataFile(doc->DataFilePath()), DataFileStatus::Read);
    ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
    EXPECT_FALSE(fs::exists(folder / "pkdatabak"));
}

// ---- saving and backups ----------------------------------------------------

TEST_F(DataFileTest, SavesWithinOneSecondLeaveOneBackupLikeTheLastSave)
{
    const auto doc = SmallSchool();
    ASSERT_TRUE(doc->SaveDataFile());
    PutLesson(SchoolOf(*doc).ClassTable(0, 1)->Cell(3, 3), "英语");
    // Both saves fall in the same second. The one backup name is reused and holds the latest
    // content, equal to the working file.
    ASSERT_TRUE(doc->SaveDataFile());

    const std::string backups = folder / "pkdatabak";
    const std::string name = "pkdata(23年11月14日-22时13分20秒).txt";
    ASSERT_EQ(Entries(backups), std::vector<std::string>{name});
    EXPECT_EQ(ReadBytes(backups + "/" + name), ReadBytes(doc->DataFilePath()));
    EXPECT_TRUE(sked::Contains(sked::DecodeTextFile(ReadBytes(doc->DataFilePath())).value_or(""), "英语"));

    // 61 seconds later the time reads 22:14:21, so a second backup appears.
    now += 61;
    ASSERT_TRUE(doc->SaveDataFile());
    EXPECT_EQ(Entries(backups),
              (std::vector<std::string>{name, "pkdata(23年11月14日-22时14分21秒).txt"}));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DataFileTest, SaveReportsABackupThatCannotBeWritten)
{
    const auto doc = SmallSchool();
    WriteBytes(folder / "pkdatabak", "a file where the backup folder belongs");
    // The backup fails but the working file is still written; the save reports false and names
    // pkdatabak.
    EXPECT_FALSE(doc->SaveDataFile());
    EXPECT_EQ(ReadBytes(doc->DataFilePath()), kSmallBytes) << "the working file is still written";
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_TRUE(sked::Contains(messages.texts[0], "pkdatabak")) << messages.texts[0];
}

}  // namespace
