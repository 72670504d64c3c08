// Commands that replace the timetable shown ask first, as closing does,
// while it has changes "pkdata.txt" lacks: 取消 keeps them, 丢弃 lets the
// command go on, 保存 writes them first.
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "CellWrites.h"
#include "CommandId.h"
#include "GuiFixture.h"
#include "SchoolSetUp.h"

namespace {

namespace fs = std::filesystem;

// The main window again, with a settings store whose recent-file list
// holds an empty timetable of the school.
class SaveQuestionTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(doc->WriteDataFile(EmptyFile().string()));
        settings.setValue(QStringLiteral("Recent File List/File1"), QString::fromStdString(EmptyFile().string()));
        frame.reset();
        frame = std::make_unique<CMainFrame>(*doc, &settings);
        frame->resize(1400, 800);
        frame->show();
        frame->InitialUpdate();
        view = frame->View();
        view->SetFileChooser([this](QWidget*) { return QString::fromStdString(EmptyFile().string()); });

        // 数学 stored in "pkdata.txt", then locked: a change the file lacks.
        Place(*doc, 0, 0, 1, 0, "数学");
        frame->Action(CommandId::FileSave)->trigger();
        stored = DataFileBytes();
        frame->Action(CommandId::LockPlacedLessons)->trigger();
        ASSERT_TRUE(doc->HasUnsavedChanges());
        ASSERT_TRUE(Cell(0, 1, 0).Locked());
    }

    void TearDown() override { frame.reset(); }  // before the settings it uses

    [[nodiscard]] fs::path EmptyFile() const { return folder.path / "empty.txt"; }

    // The first entry under the recent-file list's place in 文件.
    [[nodiscard]] QAction* RecentEntry() const
    {
        for (QAction* action : frame->menuBar()->actions().first()->menu()->actions())
            if (action->text().startsWith(QStringLiteral("&1 ")))
                return action;
        return nullptr;
    }

    // Runs the command with the question answered so; the number of times it was asked.
    int Run(const std::string& command, QMessageBox::StandardButton answer)
    {
        int asked = 0;
        frame->SetSaveQuestion([&](QWidget*) {
            ++asked;
            return answer;
        });
        if (command == "新建")
            frame->Action(CommandId::FileNew)->trigger();
        else if (command == "打开")
            frame->Action(CommandId::FileOpen)->trigger();
        else if (QAction* recent = RecentEntry())
            recent->trigger();
        else
            ADD_FAILURE() << "no recent file in the menu";
        return asked;
    }

    QTemporaryDir store;
    QSettings settings{store.filePath(QStringLiteral("sked.ini")), QSettings::IniFormat};
    std::string stored;
};

// Whether the locked 数学 is in "pkdata.txt" as read back by a fresh document.
bool StoredLocked(const fs::path& dataFile)
{
    RecordingMessages quiet;
    const auto reader = BuildSchool(SmallSchool(), &quiet);
    (void)reader->ReadDataFile(dataFile.string());
    const ClassCell& cell = SchoolOf(*reader).ClassTable(0, 0)->Cell(1, 0);
    return cell.Lesson() == "数学" && cell.Locked();
}

struct Case {
    const char* command;
    QMessageBox::StandardButton answer;
};

// The case as test names and ctest show it.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.command << " " << (c.answer == QMessageBox::Save ? "保存" : c.answer == QMessageBox::Discard ? "丢弃" : "取消");
}

class SaveQuestionCase : public SaveQuestionTest, public testing::WithParamInterface<Case> {};

TEST_P(SaveQuestionCase, TheAnswerDecides)
{
    const Case& c = GetParam();
    ASSERT_EQ(Run(c.command, c.answer), 1);
    if (c.answer == QMessageBox::Cancel) {
        EXPECT_EQ(Cell(0, 1, 0).Lesson(), "数学");
        EXPECT_TRUE(Cell(0, 1, 0).Locked());
        EXPECT_TRUE(doc->HasUnsavedChanges());
    } else {
        EXPECT_TRUE(Cell(0, 1, 0).IsEmpty()) << "the empty timetable replaced it";
    }
    // Only 保存 writes the lock into "pkdata.txt".
    EXPECT_EQ(StoredLocked(DataFile()), c.answer == QMessageBox::Save);
    if (c.answer != QMessageBox::Save)
        EXPECT_EQ(DataFileBytes(), stored);
    EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);
}

const Case kCases[] = {
    {"新建", QMessageBox::Cancel},     {"新建", QMessageBox::Discard},     {"新建", QMessageBox::Save},
    {"打开", QMessageBox::Cancel},     {"打开", QMessageBox::Discard},     {"打开", QMessageBox::Save},
    {"最近文件", QMessageBox::Cancel}, {"最近文件", QMessageBox::Discard}, {"最近文件", QMessageBox::Save},
};

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    static const char* const commands[] = {"New", "Open", "RecentFile"};
    static const char* const answers[] = {"Cancel", "Discard", "Save"};
    return std::string(commands[info.index / 3]) + answers[info.index % 3];
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveQuestionCase, testing::ValuesIn(kCases), CaseName);

TEST_F(SaveQuestionTest, NothingUnsavedAsksNothing)
{
    for (const char* command : {"新建", "打开", "最近文件"}) {
        frame->Action(CommandId::FileSave)->trigger();
        Place(*doc, 0, 0, 1, 0, "数学");  // placed by hand: written at once, nothing unsaved
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
        ASSERT_FALSE(doc->HasUnsavedChanges());
        EXPECT_EQ(Run(command, QMessageBox::Cancel), 0) << command;
        EXPECT_TRUE(Cell(0, 1, 0).IsEmpty()) << command << " went on";
    }
}

}  // namespace
