// The fixed-lesson dialog "排课设定" on its own: its controls, their first
// values, and what "确定" and "取消" do, pressed as a user presses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "FullPaiKe.h"
#include "SchoolText.h"

namespace {

using Texts = std::vector<std::string>;

// These texts serve both as the dialog's items and as the expected contents of the subject list,
// so the list must show the candidates unchanged and in order.
const Texts kCandidates = {"数学(剩5节)√", "语文(剩3节)×(重课)", "早读(剩3节)×(时间不匹配)"};

// Reads every item in order, editable boxes included, so that whole lists can be compared in one
// assertion.
Texts Items(const QComboBox& list)
{
    Texts items;
    for (int i = 0; i < list.count(); ++i)
        items.push_back(list.itemText(i).toStdString());
    return items;
}

Texts Digits()
{
    Texts digits;
    for (int n = 1; n <= 9; ++n)
        digits.push_back(std::to_string(n));
    return digits;
}

class FullPaiKeTest : public testing::Test {
protected:
    void Open(const Texts& candidates, const std::string& lesson = "")
    {
        // The dialog has no parent. The unique_ptr owns it and destroys it with the fixture, and
        // each Open replaces the previous dialog.
        dialog = std::make_unique<CFullPaiKe>(candidates, lesson, &messages, nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void Click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }

    RecordingMessages messages;
    std::unique_ptr<CFullPaiKe> dialog;
};

// The subject list starts with no current text, the range list starts on 本班 and avoidance starts
// on 0.向下. Only the two class boxes are editable. The first-class box offers 所有班, 1357 and 2468
// before the digits 1 to 9, while the last-class box offers only the digits.
TEST_F(FullPaiKeTest, ShowsEveryControlWithItsItemsAndFirstValue)
{
    Open(kCandidates);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "排课设定");
    Texts labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels.push_back(label->text().toStdString());
    EXPECT_EQ(labels, (Texts{"将该班星期几的第几节课设为：", "1.连续安排节数", "2.范围", "班到",
                             "3.如遇冲突，则如何自动避开"}));
    EXPECT_EQ(dialog->findChildren<QGroupBox*>().size(), 2);

    const Texts digits = Digits();
    Texts firstClasses = {"所有班", "1357", "2468"};
    firstClasses.insert(firstClasses.end(), digits.begin(), digits.end());
    const struct {
        const char* what;
        QComboBox* list;
        Texts items;
        std::string shown;
        bool editable;
    } lists[] = {
        {"subject", dialog->SubjectList(), kCandidates, "", false},
        {"consecutive", dialog->ConsecutiveList(), {"1", "2"}, "1", false},
        {"range", dialog->RangeList(), {"全校", "本年级", "本班"}, "本班", false},
        {"first class", dialog->FirstClassBox(), firstClasses, "", true},
        {"last class", dialog->LastClassBox(), digits, "", true},
        {"avoidance", dialog->AvoidanceList(), {"0.向下", "1.向右", "2.绝对固定", "-1.向上"}, "0.向下", false},
    };
    for (const auto& l : lists) {
        ASSERT_NE(l.list, nullptr) << l.what;
        EXPECT_TRUE(l.list->isVisible()) << l.what;
        EXPECT_EQ(Items(*l.list), l.items) << l.what;
        EXPECT_EQ(l.list->currentText().toStdString(), l.shown) << l.what;
        EXPECT_EQ(l.list->isEditable(), l.editable) << l.what;
    }
    EXPECT_EQ(dialog->OkButton()->text().toStdString(), "确定");
    EXPECT_EQ(dialog->CancelButton()->text().toStdString(), "取消");
}

// InitialSubject searches from index 1 and turns to index 0 only after that. With lesson 数学 and
// items 数学…, 语文…, 数学课… it returns 2, not 0. With only 数学… and 语文… it returns 0. An empty lesson, a
// lesson that matches nothing, and an empty list each give -1.
TEST(FullPaiKeInitialSubject, TheFirstTextBeginningWithTheLessonFromTheSecondItemOn)
{
    const struct {
        const char* what;
        Texts texts;
        std::string lesson;
        int index;
    } cases[] = {
        {"an empty cell", kCandidates, "", -1},
        {"found later", {"数学(剩1节)√", "语文(剩2节)√", "数学课(剩1节)√"}, "数学", 2},
        {"the first item last", {"数学(剩1节)√", "语文(剩2节)√"}, "数学", 0},
        {"not among them", kCandidates, "体育", -1},
        {"no texts", {}, "数学", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFullPaiKe::InitialSubject(c.texts, c.lesson), c.index) << c.what;
}

TEST(FullPaiKeRange, EachRangeTextNamesItsRange)
{
    EXPECT_EQ(CFullPaiKe::RangeOf("全校"), FixedRange::School);
    EXPECT_EQ(CFullPaiKe::RangeOf("本年级"), FixedRange::Grade);
    EXPECT_EQ(CFullPaiKe::RangeOf("本班"), FixedRange::Class);
}

// With no subject chosen, the first click records exactly one message and leaves the dialog open
// and not accepted. After 语文 and 全校 are chosen, the same button accepts and closes. The dialog
// then reports the chosen texts and School, and no second message is added.
TEST_F(FullPaiKeTest, OkWithoutASubjectAsksForOneAndStaysOpen)
{
    Open(kCandidates);
    Click(dialog->OkButton());
    EXPECT_EQ(messages.texts, Texts{"请选择科目"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    dialog->SubjectList()->setCurrentIndex(1);
    dialog->RangeList()->setCurrentIndex(0);
    Click(dialog->OkButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->CandidateText(), "语文(剩3节)×(重课)");
    EXPECT_EQ(dialog->RangeText(), "全校");
    EXPECT_EQ(dialog->Range(), FixedRange::School);
    EXPECT_EQ(messages.texts.size(), 1U);
}

// With no candidates, OK can never succeed. Cancel rejects and leaves CandidateText empty.
TEST_F(FullPaiKeTest, WithNoCandidatesOnlyCancelCloses)
{
    Open({});
    Click(dialog->OkButton());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(messages.texts, Texts{"请选择科目"});
    Click(dialog->CancelButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->CandidateText().empty());
}

// A lesson of 语文 preselects index 1, and Return works as OK. The untouched range keeps its
// default, Class.
TEST_F(FullPaiKeTest, AFilledCellStartsOnItsLessonAndEnterConfirms)
{
    Open(kCandidates, "语文");
    EXPECT_EQ(dialog->SubjectList()->currentIndex(), 1);
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->CandidateText(), "语文(剩3节)×(重课)");
    EXPECT_EQ(dialog->Range(), FixedRange::Class);
}

}  // namespace
