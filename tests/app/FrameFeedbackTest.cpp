/*
 * These tests check three kinds of feedback from the main window built by GuiFixture. They install
 * Qt's translation and read the standard buttons of the save question and of a plain message box.
 * They watch the title's modified mark across a lock command and a save. They compare the status
 * bar's notice after automatic scheduling with figures counted from the document, then check that
 * the next key, click or command clears it.
 */
#include <QAbstractButton>
#include <QStatusBar>
#include <QTranslator>

#include "GuiFixture.h"
#include "PlacedLessons.h"
#include "ProgressStatusBar.h"
#include "SkedApp.h"

namespace {

// What the main window tells the user beyond the timetables: Qt's own
// buttons in Chinese, the title's mark for unsaved changes, and the status
// bar's word after saving and after automatic scheduling.
using FrameFeedbackTest = GuiFixture;

// Command ids passed to frame->Action; only their names here tell what each triggers.
constexpr int kSave = 57603;
constexpr int kAutoSchedule = 32774;
constexpr int kLockPlaced = 32793;
constexpr int kWholeSchool = 32780;

TEST_F(FrameFeedbackTest, QtsButtonsReadChineseWithTheApplicationsTranslation)
{
    // The test owns the translator, so it is destroyed at the end of the test. A null result stops
    // the test before any button is read.
    const std::unique_ptr<QTranslator> translator(CSkedApp::InstallQtTranslation());
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is missing";
    const std::unique_ptr<QMessageBox> question = frame->MakeSaveQuestion();
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } buttons[] = {{QMessageBox::Save, "保存"}, {QMessageBox::Discard, "丢弃"}, {QMessageBox::Cancel, "取消"}};
    for (const auto& b : buttons)
        EXPECT_EQ(question->button(b.button)->text().toStdString(), b.text);
    // A message box built here, not by the frame, shows that the translation reaches Qt's own
    // buttons too.
    QMessageBox message(QMessageBox::NoIcon, QStringLiteral("sked"), QStringLiteral("年级数不对"), QMessageBox::Ok);
    EXPECT_EQ(message.button(QMessageBox::Ok)->text().toStdString(), "确定");
}

TEST_F(FrameFeedbackTest, TheTitleIsMarkedWhileChangesAreUnsavedAndSavingSaysSo)
{
    // "[*]" is Qt's placeholder, which shows the modified mark only while isWindowModified is
    // true. The name after the dash is the scratch folder's name.
    EXPECT_EQ(frame->windowTitle().toStdString(), "Lumen学校排课系统 2011 - " + folder.path.filename().string() + "[*]");
    EXPECT_FALSE(frame->isWindowModified());
    Place(*doc, 0, 0, 1, 0, "数学");
    frame->Action(kLockPlaced)->trigger();
    EXPECT_TRUE(frame->isWindowModified());

    // Saving clears the mark, writes pkdata.txt into the scratch folder and leaves "已保存" with that
    // path on a visible status bar.
    frame->Action(kSave)->trigger();
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_TRUE(DataFileWritten());
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("已保存 %1").arg(DataFile().c_str()));
    EXPECT_TRUE(frame->statusBar()->isVisible());
}

TEST_F(FrameFeedbackTest, AutomaticSchedulingTellsHowManyLessonsItPlacedUntilTheNextAction)
{
    CProgressStatusBar* bar = frame->ProgressBar();
    // Each call runs automatic scheduling and returns the notice it should leave. The notice is
    // built from grade 0's placed and required counts, and at least one lesson must be placed for
    // the figure to mean anything.
    const auto schedule = [this] {
        frame->Action(kAutoSchedule)->trigger();
        const PlacedLessons placed = CountPlacedLessons(doc->School(), 0);
        EXPECT_GT(placed.placed, 0);
        return QStringLiteral("自动排课完成: 七年级 %1/%2 节").arg(placed.placed).arg(placed.required);
    };
    const struct {
        const char* name;
        std::function<void()> next;
    } actions[] = {
        {"a key", [this] { Key(Qt::Key_A); }},
        {"a click in the view", [this] { QTest::mouseClick(view->ModeWindow(), Qt::LeftButton, {}, {5, 5}); }},
        {"a command", [this] { frame->Action(kWholeSchool)->trigger(); }},
    };
    // Each next action gets a fresh scheduling run first. The notice must show on a visible bar
    // until that action, and afterwards the message is empty and the bar hidden.
    for (const auto& action : actions) {
        const QString figure = schedule();
        EXPECT_EQ(bar->currentMessage(), figure) << action.name;
        EXPECT_TRUE(bar->isVisible()) << action.name;
        action.next();
        EXPECT_TRUE(bar->currentMessage().isEmpty()) << action.name;
        EXPECT_TRUE(bar->isHidden()) << action.name << ": hidden as after every run";
    }
}

}  // namespace
