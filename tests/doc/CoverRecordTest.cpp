/*
 * Checks the cover record of absences and cover changes in two ways: through its text form, and
 * through the document that keeps it in a file. coverfile::Format and Parse must round-trip every
 * kind of entry, both with term dates and without them. Parse must report each bad line with its
 * number and still read the rest. The document writes the file on every edit and undoes or redoes
 * it without touching the timetable file. The fixture builds the small school in a scratch folder
 * with a fixed clock, so any backup names it produces do not change from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CoverFile.h"
#include "FileBytes.h"
#include "ScratchFolder.h"
#include "SmallSchool.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace {

// Sets only firstDay. A calendar made from this prints real dates, while one made from
// SchoolInfo{} prints week-and-day labels such as 第1周星期二.
SchoolInfo TermFrom(CivilDate first)
{
    SchoolInfo info;
    info.firstDay = first;
    return info;
}

// One of each entry: an absence of some rows with a note holding a tab, a
// substitution, an exchange, self-study without a supervisor.
CCoverRecord EveryKind()
{
    CCoverRecord record;
    // The times are {week, day} pairs: this absence runs from week 1 day 0 to week 1 day 2, for
    // rows 0 and 2. The dated format writes that as 2026-08-31 to 2026-09-02 and the rows as
    // "早,2".
    record.AddAbsence({"张伟", {1, 0}, {1, 2}, {0, 2}, "病假\t三天"});
    record.AddAbsence({"王芳", {2, 1}, {2, 1}, {}, ""});
    CoverChange substitute{{{{1, 0}, 2}, 0, 0}, "语文", "张伟", CoverKind::Substitute, "李强", {}, "", "备课组安排"};
    // The slot is {{week, day}, row} followed by grade and class, so this is 第1周星期二, row 2,
    // 七年级(2). The swapped lesson is at 第1周星期三, row 1, as the undated line checked below shows.
    CoverChange exchange{{{{1, 1}, 2}, 0, 1}, "语文", "张伟", CoverKind::Exchange, "李强", {{1, 2}, 1}, "数学", ""};
    CoverChange selfStudy{{{{2, 1}, 3}, 1, 0}, "数学", "王芳", CoverKind::SelfStudy, "", {}, "", ""};
    // The three changes sit in different slots, so none of them replaces another.
    record.SetChange(substitute);
    record.SetChange(exchange);
    record.SetChange(selfStudy);
    return record;
}

class CoverRecordTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(SmallSchool(), &messages);
        doc->SetProgramFolder(folder.string() + "/");
        // A fixed clock keeps the time-stamped names in pkdatabak the same on every run.
        doc->clock = [] { return std::time_t{1700000000}; };
    }
    [[nodiscard]] const CSchool& School() const { return doc->School(); }
    [[nodiscard]] fs::path RecordFile() const { return folder / "调代课.txt"; }
    [[nodiscard]] std::vector<std::string> Kept() const
    {
        std::vector<std::string> names;
        // Returns no names until the first write has created the backup folder.
        if (fs::exists(folder / "pkdatabak"))
            for (const auto& entry : fs::directory_iterator(folder / "pkdatabak"))
                names.push_back(entry.path().filename().string());
        return names;
    }

    ScratchFolder scratch{"sked-cover-record"};
    // Refers into scratch, so scratch must stay declared before this member: members are
    // initialised in declaration order.
    const fs::path& folder = scratch.path;
    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> doc;
};

TEST_F(CoverRecordTest, EveryKindOfEntryReadsBackAsWrittenWithOrWithoutDates)
{
    const CCoverRecord record = EveryKind();
    // The second argument gives a three-day week. Each loop pass checks one form: without dates
    // the first, from 2026-08-31 the second.
    for (const CTermCalendar& calendar : {CTermCalendar(SchoolInfo{}, 3), CTermCalendar(TermFrom({2026, 8, 31}), 3)}) {
        const std::string text = coverfile::Format(record, School(), calendar);
        const coverfile::ReadResult read = coverfile::Parse(text, School(), calendar);
        // gtest evaluates the streamed message only when the expectation fails, so front() is
        // called only when problems is not empty.
        EXPECT_TRUE(read.problems.empty()) << coverfile::ProblemText(read.problems.front());
        ASSERT_EQ(read.record.Absences().size(), 2u);
        EXPECT_EQ(read.record.Absences()[0].note, "病假 三天");  // the tab would split the line
        // The second absence has no rows and no note, so it must come back equal field for field.
        EXPECT_EQ(read.record.Absences()[1], record.Absences()[1]);
        EXPECT_EQ(read.record.Changes(), record.Changes()) << text;
    }
    const std::string dated = coverfile::Format(record, School(), CTermCalendar(TermFrom({2026, 8, 31}), 3));
    // The substitution at week 1 day 0 becomes 2026-08-31. Its four exchange fields stay empty,
    // and the note is the last field.
    EXPECT_TRUE(sked::Contains(dated, "代课\t2026-08-31\t2\t七年级(1)\t语文\t张伟\t李强\t\t\t\t备课组安排\n")) << dated;
    EXPECT_TRUE(sked::Contains(dated, "请假\t2026-08-31\t2026-09-02\t张伟\t早,2\t")) << dated;
    const std::string undated = coverfile::Format(record, School(), CTermCalendar(SchoolInfo{}, 3));
    EXPECT_TRUE(sked::Contains(undated, "调课\t第1周星期二\t2\t七年级(2)\t语文\t张伟\t李强\t第1周星期三\t1\t数学\t\n"))
        << undated;
}

TEST_F(CoverRecordTest, LinesThatCannotBeReadAreSaidAndTheRestIsRead)
{
    // The second argument gives a three-day week.
    const CTermCalendar calendar(TermFrom({2026, 9, 1}), 3);  // a Tuesday: week 1's Monday is out of term
    struct Case {
        const char* line;
        const char* why;
    };
    // The order matters: problem i must come from case i.
    const Case cases[] = {
        {"病假\t2026-09-01", "开头应是"},
        {"代课\t2026-09-01\t2\t七年级(9)\t语文\t张伟\t李强", "班级 \"七年级(9)\" 不存在"},
        {"代课\t2026-09-01\t9\t七年级(1)\t语文\t张伟\t李强", "节次 \"9\" 不存在"},
        {"代课\t2026-13-01\t2\t七年级(1)\t语文\t张伟\t李强", "无法识别"},
        {"代课\t2026-08-31\t2\t七年级(1)\t语文\t张伟\t李强", "不是本学期的上课日"},
        {"代课\t2026-09-04\t2\t七年级(1)\t语文\t张伟\t李强", "不是本学期的上课日"},  // a Friday of a three-day week
        {"代课\t2026-09-01\t2\t七年级(1)\t语文\t张伟\t", "没有写由谁代课"},
        {"代课\t2026-09-01\t2\t七年级(1)", "应有"},
        {"调课\t2026-09-01\t2\t七年级(1)\t语文\t张伟\t李强\t\t\t", "无法识别"},
        {"请假\t2026-09-01\t2026-09-02\t张伟\t5", "节次 \"5\" 不存在"},
        {"请假\t2026-09-01", "请假一行应有"},
    };
    std::string text = "# 注释\n\n代课\t2026-09-01\t2\t七年级(1)\t语文\t张伟\t李强\t\t\t\t\n";
    for (const Case& c : cases)
        text += std::string(c.line) + "\r\n";
    // A valid line after all the bad ones shows that reading goes on past problems; with the first
    // line it makes two changes.
    text += "自习\t2026-09-02\t早\t八年级(1)\t早读\t陈静\t\t\t\t\t\n";
    const coverfile::ReadResult read = coverfile::Parse(text, School(), calendar);
    EXPECT_EQ(read.record.Changes().size(), 2u);
    ASSERT_EQ(read.problems.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(read.problems[i].line, static_cast<int>(i) + 4);
        EXPECT_EQ(read.problems[i].text, cases[i].line);
        EXPECT_TRUE(sked::Contains(read.problems[i].why, cases[i].why))
            << cases[i].line << ": " << read.problems[i].why;
    }
    // A date is no week without 执行日期.
    const coverfile::ReadResult undated = coverfile::Parse(text, School(), CTermCalendar(SchoolInfo{}, 3));
    EXPECT_TRUE(sked::Contains(undated.problems.front().why, "没有执行日期")) << undated.problems.front().why;
}

TEST_F(CoverRecordTest, EditsAreWrittenAtOnceAndUndoneWithoutTouchingTheTimetable)
{
    // With no record file, reading creates none.
    doc->ReadCoverRecord();
    EXPECT_FALSE(fs::exists(RecordFile()));
    const Absence absence{"张伟", {1, 0}, {1, 0}, {}, ""};
    ASSERT_EQ(doc->AddAbsence(absence), EditResult::Done);
    const CoverChange change{{{{1, 0}, 2}, 0, 0}, "语文", "张伟", CoverKind::Substitute, "李强", {}, "", ""};
    ASSERT_EQ(doc->SetCoverChange(change), EditResult::Done);
    EXPECT_EQ(doc->UndoDescription(), "代课 第1周 星期一 第2节 七年级(1) 语文");
    // Cover edits go to the record file straight away and never mark the timetable unsaved.
    EXPECT_FALSE(doc->HasUnsavedChanges());
    // Parses the file as it is on disk, so each check sees what was written rather than what is in
    // memory.
    const auto fileRecord = [&] { return coverfile::Parse(ReadBytes(RecordFile()), School(), doc->Calendar()).record; };
    EXPECT_EQ(fileRecord().Changes(), std::vector<CoverChange>{change});

    // Self-study in its place replaces it; undo brings the substitution back, in the file too.
    CoverChange selfStudy = change;
    selfStudy.kind = CoverKind::SelfStudy;
    selfStudy.by.clear();
    // The self-study has the same slot, so it takes the substitution's place instead of adding a
    // second change.
    ASSERT_EQ(doc->SetCoverChange(selfStudy), EditResult::Done);
    EXPECT_EQ(fileRecord().Changes(), std::vector<CoverChange>{selfStudy});
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->Covers().Changes(), std::vector<CoverChange>{change});
    EXPECT_EQ(fileRecord().Changes(), std::vector<CoverChange>{change});
    // The undo stack holds the absence, the substitution and the self-study; these two undos
    // remove the last two entries it holds.
    ASSERT_TRUE(doc->Undo());
    ASSERT_TRUE(doc->Undo());
    EXPECT_TRUE(doc->Covers().Empty());
    EXPECT_TRUE(fileRecord().Empty());
    // Redo brings back only the first edit, the absence.
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(fileRecord().Absences(), std::vector<Absence>{absence});
    EXPECT_FALSE(doc->HasUnsavedChanges());
    EXPECT_FALSE(fs::exists(folder / "pkdata.txt"));

    // A document opened again reads what was written.
    auto again = BuildSchool(SmallSchool(), &messages);
    again->SetProgramFolder(folder.string() + "/");
    again->ReadCoverRecord();
    EXPECT_EQ(again->Covers().Absences(), std::vector<Absence>{absence});
}

TEST_F(CoverRecordTest, ADamagedFileIsKeptBeforeTheFirstWriteAndAnUnreadableOneNeverWritten)
{
    const std::string damaged = "代课\t第1周星期一\t2\t七年级(1)\t语文\t张伟\t李强\t\t\t\t\n坏的一行\n";
    WriteBytes(RecordFile(), damaged);
    doc->ReadCoverRecord();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(sked::Contains(messages.texts[0], "第2行 \"坏的一行\"")) << messages.texts[0];
    EXPECT_EQ(doc->Covers().Changes().size(), 1u);
    EXPECT_EQ(ReadBytes(RecordFile()), damaged);  // reading writes nothing

    // The first write keeps the damaged file in pkdatabak before replacing it, under a name
    // starting 调代课( and containing -旧.
    ASSERT_EQ(doc->AddAbsence({"王芳", {1, 1}, {1, 1}, {}, ""}), EditResult::Done);
    const std::vector<std::string> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].starts_with("调代课(") && sked::Contains(kept[0], "-旧")) << kept[0];
    EXPECT_EQ(ReadBytes(folder / "pkdatabak" / kept[0]), damaged);
    ASSERT_EQ(doc->AddAbsence({"王芳", {1, 2}, {1, 2}, {}, ""}), EditResult::Done);
    EXPECT_EQ(Kept().size(), 1u) << "one copy, before the first write only";

    // A folder where the file should be: said, and never written over.
    fs::remove(RecordFile());
    // A directory at the record's path makes both reading and writing impossible.
    fs::create_directory(RecordFile());
    messages.texts.clear();
    doc->ReadCoverRecord();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(sked::Contains(messages.texts[0], "无法读取调代课记录")) << messages.texts[0];
    messages.texts.clear();
    // The edit is refused as NotWritten, and the directory is left as it is.
    EXPECT_EQ(doc->AddAbsence({"王芳", {1, 1}, {1, 1}, {}, ""}), EditResult::NotWritten);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(sked::Contains(messages.texts[0], "不写入调代课记录")) << messages.texts[0];
    EXPECT_TRUE(fs::is_directory(RecordFile()));
}

}  // namespace
