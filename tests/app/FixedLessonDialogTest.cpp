// "排课" in the class window's right-click menu on an empty cell: the
// fixed-lesson dialog offers the cell's candidates and places the one
// chosen, whatever its verdict, in the class, the grade or the school.
#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "CellWrites.h"
#include "FullPaiKe.h"
#include "GuiFixture.h"
#include "PlacementCheck.h"
#include "ProgressStatusBar.h"

namespace {

using Lines = std::vector<std::string>;

class FixedLessonDialogTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Monday: 数学 at period 2 of 七年级(1), so 数学 at period 1 is refused
        // there; 语文 at period 1 of 七年级(2) and a locked 语文 in 八年级(1).
        Place(*doc, 0, 0, 2, 0, "数学");
        Place(*doc, 0, 1, 1, 0, "语文");
        Place(*doc, 1, 0, 1, 0, "语文");
        PutLock(Cell(0, 1, 0, 1), true);
        window->RefreshBackground();
        menu.pick = "排课";
        window->SetMenuRunner(menu.Runner());
    }

    // Right-clicks the empty cell, chooses "排课", lets `fill` set the dialog
    // up and presses "确定" (and "取消" when it stayed open).
    bool Fix(const ClassCell& cell, const std::function<void(CFullPaiKe&)>& fill)
    {
        bool confirmed = false;
        window->SetDialogRunner([&](CFullPaiKe& dialog) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            offered.clear();
            for (int i = 0; i < dialog.SubjectList()->count(); ++i)
                offered.push_back(dialog.SubjectList()->itemText(i).toStdString());
            fill(dialog);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            confirmed = dialog.result() == QDialog::Accepted;
            return confirmed;
        });
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, CentreOf(cell));
        return confirmed;
    }

    // Monday period 1 of 七年级(1), 七年级(2), 八年级(1) as "lesson:teacher", "*" when locked.
    [[nodiscard]] Lines MondayFirst() const
    {
        Lines cells;
        for (const auto& [grade, classIndex] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
            const ClassCell& cell = Cell(classIndex, 1, 0, grade);
            cells.push_back(cell.Lesson() + ":" + cell.Teacher() + (cell.Locked() ? "*" : ""));
        }
        return cells;
    }

    static void Choose(QComboBox* list, const std::string& text)
    {
        list->setCurrentIndex(list->findText(QString::fromStdString(text)));
    }
    // Chooses the candidate of 数学, refused in 七年级(1) at Monday period 1.
    static void ChooseMath(CFullPaiKe& dialog, const std::string& range)
    {
        Choose(dialog.SubjectList(), "数学(剩4节)×(该科目该班该天己排课)");
        Choose(dialog.RangeList(), range);
    }

    MenuChoice menu;
    Lines offered;
    bool stayedOpen = false;
};

TEST_F(FixedLessonDialogTest, TheChosenSubjectGoesIntoEveryClassOfTheRangeWhateverItsVerdict)
{
    const struct {
        const char* range;
        Lines cells;  // 七年级(1), 七年级(2), 八年级(1)
    } cases[] = {
        {"本班", {"数学:王芳", "语文:张伟", "语文:陈静*"}},
        {"本年级", {"数学:王芳", "数学:李强", "语文:陈静*"}},
        {"全校", {"数学:王芳", "数学:李强", "数学:王芳*"}},
    };
    // Each case ends undone, where the next begins.
    for (const auto& c : cases) {
        const Lines before = MondayFirst();
        ClassCell& origin = Cell(0, 1, 0);
        const Lines candidates = CandidateTexts(ListCandidates(origin));

        ASSERT_TRUE(Fix(origin, [&](CFullPaiKe& dialog) { ChooseMath(dialog, c.range); })) << c.range;
        EXPECT_EQ(menu.seen, Lines{"排课"});
        EXPECT_EQ(offered, candidates) << c.range << ": the cell's candidates, refused ones included";
        EXPECT_EQ(MondayFirst(), c.cells) << c.range;
        EXPECT_EQ(window->Tip().lines, Lines{"七年级(1)班 数学 王芳"}) << c.range << ": the window shows the lesson";
        EXPECT_FALSE(DataFileWritten()) << c.range << ": saved by the next write";
        EXPECT_TRUE(doc->HasUnsavedChanges()) << c.range;
        EXPECT_TRUE(messages.texts.empty()) << c.range;

        ASSERT_TRUE(doc->Undo()) << c.range;
        EXPECT_EQ(MondayFirst(), before) << c.range;
        EXPECT_FALSE(doc->CanUndo()) << c.range << ": one step";
    }
}

TEST_F(FixedLessonDialogTest, TheSettingsWithoutEffectChangeNothing)
{
    const struct {
        const char* what;
        std::function<void(CFullPaiKe&)> set;
    } settings[] = {
        {"two consecutive periods", [](CFullPaiKe& d) { Choose(d.ConsecutiveList(), "2"); }},
        {"classes 1357", [](CFullPaiKe& d) { QTest::keyClicks(d.FirstClassBox()->lineEdit(), "1357"); }},
        {"from class 2 to 1", [](CFullPaiKe& d) {
             Choose(d.FirstClassBox(), "2");
             QTest::keyClicks(d.LastClassBox()->lineEdit(), "1");
         }},
        {"fixed absolutely", [](CFullPaiKe& d) { Choose(d.AvoidanceList(), "2.绝对固定"); }},
        {"upwards", [](CFullPaiKe& d) { Choose(d.AvoidanceList(), "-1.向上"); }},
    };
    const ClassCell& origin = Cell(0, 1, 0);
    ASSERT_TRUE(Fix(origin, [](CFullPaiKe& d) { ChooseMath(d, "本年级"); }));
    const Lines plain = MondayFirst();
    const std::string description = doc->UndoDescription();
    ASSERT_TRUE(doc->Undo());
    for (const auto& s : settings) {
        ASSERT_TRUE(Fix(origin, [&](CFullPaiKe& d) {
            ChooseMath(d, "本年级");
            s.set(d);
        })) << s.what;
        EXPECT_EQ(MondayFirst(), plain) << s.what;
        EXPECT_EQ(doc->UndoDescription(), description) << s.what;
        ASSERT_TRUE(doc->Undo()) << s.what;
    }
    EXPECT_EQ(description, "排课 七年级 星期一 第1节 数学");
}

TEST_F(FixedLessonDialogTest, OkWithoutASubjectAsksForOneAndCancelChangesNothing)
{
    const Lines before = MondayFirst();
    EXPECT_FALSE(Fix(Cell(0, 1, 0), [](CFullPaiKe& d) { Choose(d.RangeList(), "全校"); }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.texts, Lines{"请选择科目"});
    EXPECT_EQ(MondayFirst(), before);
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->HasUnsavedChanges());
}

// Over a grade or the school the user sees few of the cells changed: the
// status bar says how many classes changed and how many teachers now
// clash (张伟 teaches 语文 in both 七年级 classes, 王芳 数学 in 七年级(1)
// and 八年级(1)). The class alone gets no such word.
TEST_F(FixedLessonDialogTest, AFixOverAGradeOrTheSchoolSaysWhatItChangedOnTheStatusBar)
{
    const struct {
        const char* subject;
        const char* range;
        const char* notice;
    } cases[] = {
        {"数学", "本年级", "排课 七年级 星期一 第1节 数学: 改变 2 个班, 造成教师重课 0 处"},
        {"数学", "全校", "排课 全校 星期一 第1节 数学: 改变 3 个班, 造成教师重课 1 处"},
        {"语文", "本年级", "排课 七年级 星期一 第1节 语文: 改变 1 个班, 造成教师重课 1 处"},
        {"语文", "全校", "排课 全校 星期一 第1节 语文: 改变 1 个班, 造成教师重课 1 处"},
        {"数学", "本班", ""},
    };
    CProgressStatusBar* bar = frame->ProgressBar();
    for (const auto& c : cases) {
        ClassCell& origin = Cell(0, 1, 0);
        ASSERT_TRUE(Fix(origin, [&](CFullPaiKe& dialog) {
            const QString subject = QString::fromUtf8(c.subject);
            for (int i = 0; i < dialog.SubjectList()->count(); ++i)
                if (dialog.SubjectList()->itemText(i).startsWith(subject + "("))
                    dialog.SubjectList()->setCurrentIndex(i);
            Choose(dialog.RangeList(), c.range);
        })) << c.range;
        EXPECT_EQ(origin.Lesson(), c.subject) << c.range;
        EXPECT_EQ(bar->currentMessage().toStdString(), c.notice) << c.subject << " " << c.range;
        if (*c.notice != '\0') {
            EXPECT_TRUE(bar->isVisible()) << c.subject << " " << c.range;
        }
        ASSERT_TRUE(doc->Undo()) << c.range;
    }
}

TEST_F(FixedLessonDialogTest, AFilledCellOffersTheLockAndNoDialog)
{
    bool opened = false;
    window->SetDialogRunner([&](CFullPaiKe&) { return opened = true; });
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, CentreOf(Cell(1, 1, 0)));
    EXPECT_EQ(menu.seen, Lines{"锁定/解锁"});
    EXPECT_FALSE(opened);
}

}  // namespace
