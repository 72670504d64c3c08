// The window never loses the stored timetable: after "新建" the first key
// press keeps the old "pkdata.txt" in "pkdatabak" before replacing it, and a
// window on a folder another program writes changes no file there.
#include <QTest>

#include "GuiFixture.h"

namespace {

namespace fs = std::filesystem;

using StoredTimetableTest = GuiFixture;

// Returns the bytes of each file in the backup folder whose name holds "-旧". A missing folder
// gives an empty list, so "nothing kept" and "one copy kept" stay distinguishable. The order
// follows directory_iterator, which is unspecified, so callers should compare against at most one
// expected copy.
std::vector<std::string> KeptCopies(const fs::path& backups)
{
    std::vector<std::string> kept;
    if (fs::exists(backups))
        for (const auto& entry : fs::directory_iterator(backups))
            if (entry.path().filename().string().find("-旧") != std::string::npos) {
                std::ifstream in(entry.path(), std::ios::binary);
                kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
    return kept;
}

TEST_F(StoredTimetableTest, NewThenAKeyPressKeepsTheOldTimetableInTheBackupFolder)
{
    Place(*doc, 0, 0, 1, 0, "数学");
    frame->Action(57603)->trigger();  // 保存: the stored timetable
    const std::string stored = DataFileBytes();
    ASSERT_NE(stored.find("\xCA\xFD\xD1\xA7"), std::string::npos) << "数学 in GBK";

    // After 新建 the grid is empty but pkdata.txt still holds the saved bytes; only the next write
    // may replace them.
    frame->Action(57600)->trigger();  // 新建
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    Hover(Cell(0, 2, 1));
    Key(Qt::Key_1);
    ASSERT_FALSE(Cell(0, 2, 1).IsEmpty()) << "the key placed a lesson";
    EXPECT_NE(DataFileBytes(), stored) << "the key press wrote pkdata.txt";
    // Exactly one kept copy, byte for byte the file as it was before the key press.
    EXPECT_EQ(KeptCopies(folder.path / "pkdatabak"), std::vector<std::string>{stored});
    EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);
}

TEST_F(StoredTimetableTest, AWindowOnAFolderAnotherProgramWritesChangesNoFileThere)
{
    // A second document on the same folder stands in for the other program; it takes the folder's
    // lock first.
    CSkedDoc writer;
    writer.SetProgramFolder(folder.path.string());
    std::string problem;
    ASSERT_TRUE(writer.LockSchoolFolder(std::chrono::milliseconds(0), problem)) << problem;
    // With a zero wait the window's own attempt fails at once, which is what makes the title end
    // in "(只读)".
    ASSERT_FALSE(doc->LockSchoolFolder(std::chrono::milliseconds(0), problem));
    frame->ShowSchoolState();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Lumen学校排课系统 2011 - %1 (只读)[*]")
                                        .arg(QString::fromStdString(folder.path.filename().string())));

    // The key press, the disabled 保存 and even a forced trigger must all leave the cell, pkdata.txt
    // and the backup folder untouched.
    Hover(Cell(0, 2, 1));
    Key(Qt::Key_1);
    EXPECT_FALSE(frame->Action(57603)->isEnabled());  // 保存
    frame->Action(57603)->trigger();
    EXPECT_TRUE(Cell(0, 2, 1).IsEmpty());
    EXPECT_FALSE(DataFileWritten());
    EXPECT_FALSE(fs::exists(folder.path / "pkdatabak"));
    // The reason is shown only on the status bar line checked below, not as a message.
    EXPECT_TRUE(messages.texts.empty()) << "the status bar says why, once";
    EXPECT_NE(frame->ReadOnlyLine().indexOf(QString::fromStdString(folder.path.string())), -1);
}

}  // namespace
