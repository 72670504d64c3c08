/*
 * The help dialog COptionHelp is tested in two ways. Through the main window, SetHelpRunner
 * replaces running the dialog with a recorder of its mode, caption, page title, text and modality.
 * Built directly, the dialog gets a mode, and the QTextDocument its CHtmlCtrl shows is read.
 * Paragraphs flattens that document into text, quote depth and heading flag, so a whole page
 * compares as one vector. HelpLinkTest swaps in a page holding one link and clicks inside it to
 * see how "app:" links and web links are handled.
 */
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QToolBar>

#include "GuiFixture.h"
#include "HtmlCtrl.h"
#include "OptionHelp.h"

namespace {

// What the help dialog showed when a command opened it.
struct Shown {
    // How many times the runner ran during the test; each command that opens help adds one.
    int count = 0;
    std::string mode;
    std::string caption;
    std::string title;  // the page's document title
    std::string text;
    bool modal = false;
    // A QPointer becomes null when the dialog is destroyed, which lets a test check that the
    // dialog does not outlive the command.
    QPointer<COptionHelp> dialog;
};

class HelpDialogTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // The runner returns 0 instead of executing the dialog, so nothing blocks. Everything is
        // read while the dialog still exists.
        view->SetHelpRunner([this](COptionHelp& dialog) {
            ++shown.count;
            shown.mode = dialog.Mode();
            shown.caption = dialog.windowTitle().toStdString();
            shown.title = dialog.PageControl()->documentTitle().toStdString();
            shown.text = dialog.PageControl()->toPlainText().simplified().toStdString();
            shown.modal = dialog.isModal();
            shown.dialog = &dialog;
            return 0;
        });
    }

    Shown shown;
};

// The modes in the order the tests visit them, with the tool-bar button
// that enters each.
const struct {
    // Command id passed to frame->Action to enter the mode.
    int command;
    const char* mode;
    const char* tipsTitle;  // the page "操作提示" shows in that mode
} kModes[] = {
    {32782, "TEACHERPERSONAL", "教师调动课表"},
    {32780, "ALLONETABLE", "无标题文档"},
    {32778, "TIAOKE", "教师调动课表"},
};

TEST_F(HelpDialogTest, OperationTipsShowTheCurrentModesPage)
{
    // Each mode is entered through its command, then 32787, whose tool-bar button a later test
    // clicks, opens the tips. The recorded mode must be the one just entered.
    for (const auto& mode : kModes) {
        frame->Action(mode.command)->trigger();
        ASSERT_TRUE(frame->Action(32787)->isEnabled()) << mode.mode;
        frame->Action(32787)->trigger();
        EXPECT_EQ(shown.mode, mode.mode);
        EXPECT_EQ(shown.title, mode.tipsTitle) << mode.mode;
        EXPECT_EQ(shown.caption, "操作帮助");
        EXPECT_TRUE(shown.modal);
    }
    EXPECT_EQ(shown.count, 3);
    // One call per entry of kModes. Once the last command returns, the dialog has been destroyed,
    // so the QPointer reads null.
    EXPECT_EQ(shown.dialog, nullptr);  // gone once the command is over
}

TEST_F(HelpDialogTest, TheWholeSchoolModeShowsOnlyTheLoadingPage)
{
    frame->Action(32780)->trigger();
    frame->Action(32787)->trigger();
    // The runner simplifies the page text, so the loading page's white space collapses into this
    // one string.
    EXPECT_EQ(shown.text, "Loding.....");
}

TEST_F(HelpDialogTest, UsageHelpShowsTheUsagePageInEveryMode)
{
    for (const auto& mode : kModes) {
        frame->Action(mode.command)->trigger();
        // 57670 opens the usage page, and the recorded mode is "HELP" whichever mode was entered.
        ASSERT_TRUE(frame->Action(57670)->isEnabled()) << mode.mode;
        frame->Action(57670)->trigger();
        EXPECT_EQ(shown.mode, "HELP");
        EXPECT_EQ(shown.title, "Lumen排课系统使用方法") << mode.mode;
    }
    EXPECT_EQ(shown.count, 3);
}

TEST_F(HelpDialogTest, TheMenuItemAndTheQuestionMarkButtonOpenIt)
{
    const QList<QAction*> menus = frame->menuBar()->actions();
    // The help menu is taken as the menu bar's last menu and its first entry as "使用帮助"; the
    // assertion catches a reordering.
    QAction* helpItem = menus.last()->menu()->actions().first();
    ASSERT_EQ(helpItem->text(), "使用帮助");
    helpItem->trigger();
    EXPECT_EQ(shown.mode, "HELP");
    QWidget* button = frame->ToolBar()->widgetForAction(frame->Action(32787));
    ASSERT_NE(button, nullptr);
    // No mode was entered before, so clicking the button records the view's starting mode,
    // "TIAOKE".
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown.mode, "TIAOKE");
    EXPECT_EQ(shown.count, 2);
}

// ---- the dialog itself ----

// One paragraph as the reader sees it: its text with white space collapsed
// (as a browser shows it), how deep it is quoted, and whether it is a red
// heading.
struct Paragraph {
    std::string text;
    // Left margin divided by 40 pixels per level, truncated: a margin of 80 gives 2 and a margin
    // of 60 gives 1.
    int quoteDepth = 0;
    bool heading = false;
    bool operator==(const Paragraph&) const = default;
};

// Lets gtest print a mismatched Paragraph as {"text", depth[, heading]} instead of raw bytes.
void PrintTo(const Paragraph& p, std::ostream* out)
{
    *out << "{\"" << p.text << "\", " << p.quoteDepth << (p.heading ? ", heading}" : "}");
}

// Walks every block of the page. A block counts as a heading only if its first fragment is red and
// also has a positive font size adjustment, so red text at normal size is not a heading.
std::vector<Paragraph> Paragraphs(const QTextDocument& page)
{
    std::vector<Paragraph> paragraphs;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        const QTextCharFormat look = block.begin().fragment().charFormat();
        const bool heading =
            look.foreground().color() == QColor(Qt::red) && look.intProperty(QTextFormat::FontSizeAdjustment) > 0;
        paragraphs.push_back({block.text().simplified().toStdString(),
                              static_cast<int>(block.blockFormat().leftMargin()) / 40, heading});
    }
    return paragraphs;
}

// The root frame's background as an uppercase "#RRGGBB" name, e.g. "#33CCFF", matching how the
// expected strings are written.
std::string Background(const QTextDocument& page)
{
    return page.rootFrame()->frameFormat().background().color().name().toUpper().toStdString();
}

TEST(OptionHelp, TheTipsPageHoldsItsTextsInOrder)
{
    COptionHelp dialog;
    dialog.SetMode("TIAOKE");
    const QTextDocument& page = *dialog.PageControl()->document();
    EXPECT_EQ(dialog.PageControl()->documentTitle(), "教师调动课表");
    EXPECT_EQ(Background(page), "#33CCFF");
    // The final {""} is the trailing empty block the page ends with.
    const std::vector<Paragraph> expected = {
        {"手工排课方法", 0, true},
        {"方法一: 把鼠标移动到要排课的单元格,会列出各备选课程,按(1--9)相应数字进行排课,数字越小,优先级越高,按空格键,"
         "会排数字为1的课程"},
        {"方法二:点击相应课表单元格,会显示选择列表框,从中选择要的课程."},
        {"手工调课方法", 0, true},
        {"1.点击需要调动的课程,显示可以调动到的位置."},
        {"★:代表要调走的课程", 1},
        {"√:代表调动到该位置比较理想", 1},
        {"≈:代表可以调动到该位置,但调动后不理想", 1},
        {"2. 把光标移动到 √或 ≈ 处,会显示该位置,位课教师信息,"},
        {"分析课程调动后,两教师任课的变化情况,看是否合理.", 1},
        {"3. 调课方法:"},
        {"① 方法一: 用鼠标拖动要调动的课程到目标位置", 1},
        {"② 方法二: 把鼠标放到要调到的目标位置,按空格键 使 ★ 位置的课程和 鼠标所在的课程互换", 1},
        {""},
    };
    EXPECT_EQ(Paragraphs(page), expected);
}

TEST(OptionHelp, TheUsagePageHoldsItsTextsInOrder)
{
    COptionHelp dialog;
    dialog.SetMode("HELP");
    const QTextDocument& page = *dialog.PageControl()->document();
    EXPECT_EQ(dialog.PageControl()->documentTitle(), "Lumen排课系统使用方法");
    EXPECT_EQ(Background(page), "#00CCFF");
    const QTextBlock first = page.begin();
    // The first block must be a level 1 heading centred across the page. The mask drops vertical
    // alignment flags before comparing.
    EXPECT_EQ(first.blockFormat().headingLevel(), 1);
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const std::vector<Paragraph> expected = {
        {"Lumen排课系统使用方法"},
        {"★ 轻忪五步操作,快乐完成排课"},
        {"步骤一:填写EXCEL任课信息表"},
        {"下载解压后,文件夹内,会有一个\"排课工作簿.XLS\"文件,填写文件中的信息,\"课时表\"和\"课务分工\"为必填.", 1},
        {"步骤二:点击工具栏中的\"班\"按纽,进行手工排课(对有特殊安排的课程请先手工初排)"},
        {"方法一: 把鼠标移动到要排课的单元格,会列出各备选课程,按(1--9)相应数字进行排课,数字越小,优先级越高,按空格键,"
         "会排数字为1的课程",
         1},
        {"方法二:点击相应课表单元格,会显示选择列表框,从中选择要的课程.", 1},
        {"步骤三:点击工具栏中的\"▲\"按纽,进行自动排课"},
        {"步骤四:点击工具栏中的\"班\"或\"个\"按纽,显示个人课表或班级课表,进行手工调整"},
        {"1.点击需要调动的课程,显示可以调动到的位置.", 1},
        {"★:代表要调走的课程", 2},
        {"√:代表,调要该位置比较理想", 2},
        {"≈:代表,可以调到该位置,但的调后不理想", 2},
        {"2. 把光标移动到 √或 ≈ 处,会显示该位置,位课教师信息,", 1},
        {"3. 分析课程调动后,两教师任课的变化情况,看是否合理.", 1},
        {"4. 用鼠标拖动要调动的课到目标位置 或 把鼠标放到要调到的目标位置,按空格键 使 ★ 位置的课程和 "
         "鼠标所在的课程互换",
         1},
        {"步骤五:排课完成后,使用打印功能或导出EXCEL功能,将课表进行打印及导出"},
    };
    EXPECT_EQ(Paragraphs(page), expected);
}

TEST(OptionHelp, AnyOtherModeKeepsTheLoadingPage)
{
    // The lowercase "help" also keeps the loading page, so the mode is not matched case-blind.
    for (const char* mode : {"ALLONETABLE", "", "help"}) {
        COptionHelp dialog;
        dialog.SetMode(mode);
        EXPECT_EQ(dialog.PageControl()->documentTitle(), "无标题文档") << mode;
        EXPECT_EQ(Background(*dialog.PageControl()->document()), "#CCCCCC") << mode;
        EXPECT_EQ(dialog.PageControl()->toPlainText().simplified(), "Loding.....") << mode;
        EXPECT_EQ(dialog.PageControl()->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter);
    }
}

TEST(OptionHelp, ThePageFillsThePlaceholdersArea)
{
    COptionHelp dialog;
    // The page is inset 14 pixels on each side: 898 - 2 * 14 = 870 and 480 - 2 * 14 = 452.
    EXPECT_EQ(dialog.size(), QSize(898, 480));
    EXPECT_EQ(dialog.PageControl()->geometry(), QRect(14, 14, 870, 452));
}

TEST(HtmlCtrl, AMissingPageIsRefusedAndTheShownPageStays)
{
    COptionHelp dialog;
    dialog.SetMode("HELP");
    // LoadPage returns false for a resource that does not exist, and the usage page's title stays.
    EXPECT_FALSE(dialog.PageControl()->LoadPage(":/help/none.html"));
    EXPECT_EQ(dialog.PageControl()->documentTitle(), "Lumen排课系统使用方法");
}

// The dialog shown with a page of one link, whose opener records what it
// was given instead of starting a browser.
class HelpLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        dialog.SetMode("HELP");
        // The opener records each link instead of handing it to a browser, so a web link leaves a
        // trace the test can read.
        dialog.PageControl()->SetLinkOpener(
            [this](const QUrl& link) { opened.push_back(link.toString().toStdString()); });
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Puts a page with a single link to that address and clicks it.
    void ClickLink(const QString& address)
    {
        CHtmlCtrl& page = *dialog.PageControl();
        // Text before and after the link means the click point must land inside the anchor to hit
        // it.
        page.setHtml(QStringLiteral("<p>前 <a href=\"%1\">链接文字</a> 后</p>").arg(address));
        QTextCursor inLink = page.document()->find(QStringLiteral("链接文字"));
        ASSERT_FALSE(inLink.isNull());
        // The cursor moves two characters into "链接文字" so its rectangle lies inside the anchor.
        // anchorAt confirms the point hits the link before the viewport is clicked.
        inLink.setPosition(inLink.selectionStart() + 2);
        const QPoint at = page.cursorRect(inLink).center();
        ASSERT_EQ(page.anchorAt(at), address);
        QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    COptionHelp dialog;
    std::vector<std::string> opened;
};

TEST_F(HelpLinkTest, AppOkInAnyLetterCaseClosesTheDialog)
{
    for (const char* address : {"app:ok", "app:OK", "App:ok", "APP:Ok"}) {
        // The result is reset to Rejected and the dialog shown again each round, since the
        // previous address closed it with Accepted.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        ClickLink(QString::fromUtf8(address));
        EXPECT_FALSE(dialog.isVisible()) << address;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << address;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpLinkTest, OtherAppCommandsDoNothing)
{
    // "app:okay" and "app:" show the command must be exactly ok, not merely start with it. The
    // unchanged page text shows the click did not navigate.
    for (const char* address : {"app:other", "app:", "app:okay", "App:cancel"}) {
        ClickLink(QString::fromUtf8(address));
        EXPECT_TRUE(dialog.isVisible()) << address;
        EXPECT_EQ(dialog.PageControl()->toPlainText(), "前 链接文字 后") << address;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpLinkTest, AWebLinkGoesToTheOpenerAndThePageStays)
{
    ClickLink(QStringLiteral("https://example.org/排课"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/排课"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.PageControl()->toPlainText(), "前 链接文字 后");
    // The source is still the usage page's resource, so the web link changed nothing inside the
    // control.
    EXPECT_EQ(dialog.PageControl()->source().toString(), "qrc:/help/usage.html");
}

}  // namespace

namespace {

// On a screen of 800 x 600 the dialog, its frame included, fits, and the
// usage page scrolls inside it; a larger screen keeps the dialog's size.
TEST(OptionHelp, TheDialogFitsASmallScreenAndItsPageScrolls)
{
    COptionHelp dialog;
    dialog.SetMode("HELP");
    dialog.FitInto(QSize(800, 600));
    // 16 and 48 leave room for the window frame's width and height; FitInto has to shrink the
    // dialog so both fit within 800 x 600.
    EXPECT_LE(dialog.width() + 16, 800);
    EXPECT_LE(dialog.height() + 48, 600);
    // After shrinking, the page keeps its 14-pixel inset on every side.
    EXPECT_EQ(dialog.PageControl()->geometry(), dialog.rect().adjusted(14, 14, -14, -14));

    dialog.show();  // the offscreen screen is 800 x 600
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QSize screen = dialog.screen()->availableGeometry().size();
    EXPECT_LE(dialog.frameGeometry().width(), screen.width());
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    // A maximum above 0 shows that the page is longer than the shrunk control.
    EXPECT_GT(dialog.PageControl()->verticalScrollBar()->maximum(), 0) << "the rest of the page is a scroll away";

    // Fitting into a large screen restores the default 898 x 480, not the shrunk size.
    dialog.FitInto(QSize(1920, 1080));
    EXPECT_EQ(dialog.size(), QSize(898, 480));
}

}  // namespace
