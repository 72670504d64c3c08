// "打印范围": printing, previewing or writing a PDF of class or teacher
// timetables asks what to cover (all, the grade shown, one class, one
// teacher), and the file holds just that, with its bookmarks.
#include <QComboBox>
#include <QRadioButton>

#include "CommandId.h"
#include "GuiFixture.h"
#include "PdfFile.h"
#include "PdfOutlineReader.h"
#include "PrintChoiceDialog.h"

namespace {

namespace fs = std::filesystem;

// Mode commands: 32778 shows the class window, 32782 the teacher timetables and 32780 the
// whole-school table.
constexpr int kClassMode = 32778;
constexpr int kTeacherMode = 32782;
constexpr int kWholeSchoolMode = 32780;

class PrintChoiceTest : public GuiFixture {};

TEST_F(PrintChoiceTest, TheDialogOffersAllTheGradeShownOrOne)
{
    // The class dialog opens with grade 1 shown and everything chosen. Its list holds all three
    // classes of the school, starting on the first class of grade 1. The grade button picks grade
    // 1 alone (classIndex -1); list row 1 with the one button gives grade 0, class index 1.
    CPrintChoiceDialog classes(*doc, sked::ViewMode::Class, 1);
    EXPECT_TRUE(classes.Choice().Everything()) << "all, unless another is chosen";
    EXPECT_EQ(classes.GradeButton()->text().toStdString(), "本年级: 八年级");
    ASSERT_EQ(classes.OneList()->count(), 3);
    EXPECT_EQ(classes.OneList()->currentText().toStdString(), "八年级(1)班") << "the grade shown first in sight";
    QTest::mouseClick(classes.GradeButton(), Qt::LeftButton);
    EXPECT_EQ(classes.Choice().grade, 1);
    EXPECT_EQ(classes.Choice().classIndex, -1);
    classes.OneList()->setCurrentIndex(1);
    QTest::mouseClick(classes.OneButton(), Qt::LeftButton);
    EXPECT_EQ(classes.Choice().grade, 0);
    EXPECT_EQ(classes.Choice().classIndex, 1);

    // For teachers the list holds names; choosing one sets teacher and leaves grade at -1.
    CPrintChoiceDialog teachers(*doc, sked::ViewMode::TeacherPersonal, 1);
    EXPECT_EQ(teachers.AllButton()->text().toStdString(), "全部教师");
    const int chen = teachers.OneList()->findText(QStringLiteral("陈静"));
    ASSERT_GE(chen, 0);
    teachers.OneList()->setCurrentIndex(chen);
    QTest::mouseClick(teachers.OneButton(), Qt::LeftButton);
    EXPECT_EQ(teachers.Choice().teacher, "陈静");
    EXPECT_EQ(teachers.Choice().grade, -1);
}

TEST_F(PrintChoiceTest, APdfOfOneClassOrOneTeacherHoldsJustItWithBookmarks)
{
    const fs::path file = folder.path / "chosen.pdf";
    frame->Printing().SetPdfChooser([&](QWidget*) { return QString::fromStdString(file.string()); });
    // PrintChoice{0, 1, ""} is grade 0, class index 1, so the one-page PDF must name 七年级(2)班 and
    // not (1)班. The teacher case names only 陈静. The outline must equal PdfOutlineOf's strings
    // entry by entry, with child entries indented two spaces.
    const struct {
        int mode;
        PrintChoice choice;
        std::string shown, left;
        std::vector<std::string> outline;
    } cases[] = {
        {kClassMode, PrintChoice{0, 1, ""}, "七年级(2)班课程表", "七年级(1)班课程表", {"七年级@1", "  七年级(2)班@1"}},
        {kTeacherMode, PrintChoice{-1, -1, "陈静"}, "陈静 教师任课情况表", "张伟 教师任课情况表",
         {"语文@1", "  陈静@1", "早读@1", "  陈静@1"}},
    };
    for (const auto& c : cases) {
        frame->Action(c.mode)->trigger();
        frame->Printing().SetChoiceRunner([&](sked::ViewMode, QWidget*) { return std::optional(c.choice); });
        // The file is removed first so that the exists check shows this export wrote it.
        fs::remove(file);
        frame->Action(static_cast<int>(CommandId::ExportPdf))->trigger();
        ASSERT_TRUE(fs::exists(file)) << c.shown;
        EXPECT_EQ(PdfPageCount(file), 1);
        const std::string text = PdfText(file);
        EXPECT_NE(text.find(c.shown), std::string::npos);
        EXPECT_EQ(text.find(c.left), std::string::npos);
        EXPECT_EQ(PdfOutlineOf(file), c.outline);
    }
}

// A runner that returns an empty optional acts as a cancel: the class-mode export asks once and
// writes nothing. In whole-school mode the export runs without calling the runner, so the count
// stays at 1 and the file appears.
TEST_F(PrintChoiceTest, CancellingTheChoiceWritesNothingAndTheWholeSchoolTableAsksNothing)
{
    const fs::path file = folder.path / "cancelled.pdf";
    frame->Printing().SetPdfChooser([&](QWidget*) { return QString::fromStdString(file.string()); });
    int asked = 0;
    frame->Printing().SetChoiceRunner([&](sked::ViewMode, QWidget*) {
        ++asked;
        return std::optional<PrintChoice>();
    });
    frame->Action(kClassMode)->trigger();
    frame->Action(static_cast<int>(CommandId::ExportPdf))->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(fs::exists(file));
    frame->Action(kWholeSchoolMode)->trigger();
    frame->Action(static_cast<int>(CommandId::ExportPdf))->trigger();
    EXPECT_EQ(asked, 1) << "the grade selector already chose";
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
