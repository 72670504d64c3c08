// "发布网页..." in the 文件 menu, answered in its real folder dialog: the
// site written into a new folder with a line in the status bar, and what
// the calendars lack said in a message.
#include "GuiFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include "CommandId.h"
#include "ProgressStatusBar.h"
#include "SchoolFolderDialog.h"
#include "SchoolSetUp.h"

namespace {

namespace fs = std::filesystem;

class PublishCommandTest : public GuiFixture {
protected:
    // Triggers the command and types `folder` into the dialog it opens.
    void PublishThroughTheDialog(const fs::path& where)
    {
        bool answered = false;
        QTimer::singleShot(0, frame.get(), [&] {
            auto* dialog = qobject_cast<CSchoolFolderDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->windowTitle().startsWith(QStringLiteral("发布网页")));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(where.string()));
            QTest::keyClick(name, Qt::Key_Return);
            answered = true;
        });
        frame->Action(CommandId::PublishSite)->trigger();
        EXPECT_TRUE(answered);
    }

    [[nodiscard]] QString Notice() const { return frame->ProgressBar()->currentMessage(); }
};

TEST_F(PublishCommandTest, WritesTheSiteIntoANewFolderAndSaysSo)
{
    Place(*doc, 0, 0, 1, 0, "语文");
    SchoolOf(*doc).schoolInfo.firstDay = CivilDate{2026, 9, 1};
    for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
        SchoolOf(*doc).schoolInfo.periodTimes[row] = {8 * 60 + row * 50, 8 * 60 + row * 50 + 40};
    const fs::path site = folder.path / "课表网页";
    PublishThroughTheDialog(site);
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    EXPECT_TRUE(fs::exists(site / "index.html"));
    EXPECT_TRUE(fs::exists(site / "c1-1.ics"));
    // Three classes and four teachers, each a page and a calendar, and the index.
    EXPECT_TRUE(Notice().startsWith(QStringLiteral("已发布 8 个网页和 7 个日历文件到 ") +
                                    QString::fromStdString(site.string())))
        << Notice().toStdString();
}

TEST_F(PublishCommandTest, SaysWhyThereAreNoCalendarsAndRefusesAFolderOfOtherFiles)
{
    const fs::path site = folder.path / "网页";
    frame->SetPublishChooser([&](QWidget*) { return QString::fromStdString(site.string()); });
    frame->Action(CommandId::PublishSite)->trigger();
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_NE(messages.texts[0].find("没有写日历文件 (.ics): 学校信息中没有“执行日期”和“作息”"), std::string::npos)
        << messages.texts[0];
    EXPECT_TRUE(fs::exists(site / "index.html"));

    const fs::path others = folder.path / "别的";
    fs::create_directories(others);
    std::ofstream(others / "a.txt") << "mine";
    frame->SetPublishChooser([&](QWidget*) { return QString::fromStdString(others.string()); });
    frame->Action(CommandId::PublishSite)->trigger();
    ASSERT_EQ(messages.texts.size(), 2U);
    EXPECT_EQ(messages.texts[1].find("无法发布到 " + others.string() + ": 文件夹里已有别的文件"), 0U)
        << messages.texts[1];
    EXPECT_FALSE(fs::exists(others / "index.html"));
}

}  // namespace
