/*
 * Builds the placement dialog as a subject row, a grid of settings and an OK/Cancel row, then
 * sizes it from dialog units. The subject list holds the candidate texts and starts on
 * InitialSubject's pick. accept copies the chosen text, its index and the range text into fields
 * the caller reads once the dialog closes. The other settings are built and shown, but accept
 * reads only the subject and range lists.
 */
#include "FullPaiKe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Messages.h"

namespace {

// The dialog's size in dialog units, as its template gives it.
constexpr int kWidthUnits = 228;
constexpr int kHeightUnits = 152;

// Tooltip for the controls accept never reads.
const char* const kNoEffect = "此项设置不影响排课";

QComboBox* MakeList(const QStringList& items, bool editable, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    // Only the class boxes are editable, so a class number missing from their lists can be typed.
    list->setEditable(editable);
    list->addItems(items);
    return list;
}

QStringList Digits()
{
    QStringList digits;
    for (int n = 1; n <= 9; ++n)
        digits << QString::number(n);
    return digits;
}

}  // namespace

CFullPaiKe::CFullPaiKe(const std::vector<std::string>& candidateTexts, const std::string& cellLesson,
                       IMessageSink* messageSink, QWidget* parent)
    : QDialog(parent), messages(messageSink)
{
    setWindowTitle(QStringLiteral("排课设定"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeSubjectGroup(candidateTexts, cellLesson));
    layout->addWidget(MakeSettingsGroup());
    layout->addStretch();
    layout->addWidget(MakeButtons());
    // Sized last, because sizeHint only reflects the layout once every group is in it.
    SizeInDialogUnits(kWidthUnits, kHeightUnits);
}

int CFullPaiKe::InitialSubject(const std::vector<std::string>& texts, const std::string& lesson)
{
    // -1 leaves the list with nothing selected, so the user must pick.
    if (lesson.empty() || texts.empty())
        return -1;
    const size_t n = texts.size();
    for (size_t k = 1; k <= n; ++k) {
        // For 3 items k = 1, 2, 3 visits 1, 2, 0; for 1 item k = 1 visits 0, so a single item is
        // still tried.
        const size_t i = k % n;  // the second item first, the first one last
        if (texts[i].starts_with(lesson))
            return static_cast<int>(i);
    }
    return -1;
}

FixedRange CFullPaiKe::RangeOf(const std::string& rangeText)
{
    // Any other text, empty included, falls through to Class.
    if (rangeText == "全校")
        return FixedRange::School;
    if (rangeText == "本年级")
        return FixedRange::Grade;
    return FixedRange::Class;
}

void CFullPaiKe::accept()
{
    const std::string subject = subjectList->currentText().toStdString();
    // The list is not editable, so its text is empty exactly while no item is selected (index -1).
    if (subject.empty()) {
        if (messages)
            messages->ShowMessage("请选择科目");
        else
            QMessageBox::information(this, QStringLiteral("sked"), QStringLiteral("请选择科目"), QMessageBox::Ok);
        return;
    }
    // The results are set only here, so after Cancel they keep an empty text, -1 and an empty
    // range.
    chosenCandidate = subject;
    chosenIndex = subjectList->currentIndex();
    chosenRange = rangeList->currentText().toStdString();
    QDialog::accept();
}

// The first line: which subject the cell is to hold.
QWidget* CFullPaiKe::MakeSubjectGroup(const std::vector<std::string>& candidateTexts, const std::string& cellLesson)
{
    auto* group = new QGroupBox(this);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("将该班星期几的第几节课设为："), group));
    subjectList = new QComboBox(group);
    for (const std::string& text : candidateTexts)
        subjectList->addItem(QString::fromStdString(text));
    // InitialSubject may give -1, which shows a blank list.
    subjectList->setCurrentIndex(InitialSubject(candidateTexts, cellLesson));
    subjectList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(subjectList, 1);
    return group;
}

// The three numbered settings; only the range is used.
QWidget* CFullPaiKe::MakeSettingsGroup()
{
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    consecutiveList = MakeList({"1", "2"}, false, group);
    rangeList = MakeList({"全校", "本年级", "本班"}, false, group);
    // Index 2 is the third item, so Range gives Class unless the user changes it.
    rangeList->setCurrentIndex(2);
    firstClassBox = MakeList(QStringList{"所有班", "1357", "2468"} + Digits(), true, group);
    lastClassBox = MakeList(Digits(), true, group);
    for (QComboBox* box : {firstClassBox, lastClassBox}) {
        // An index of -1 plus empty edit text shows these editable boxes blank instead of on their
        // first item.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    avoidanceList = MakeList({"0.向下", "1.向右", "2.绝对固定", "-1.向上"}, false, group);
    for (QComboBox* unused : {consecutiveList, firstClassBox, lastClassBox, avoidanceList})
        unused->setToolTip(QString::fromUtf8(kNoEffect));

    grid->addWidget(new QLabel(QStringLiteral("1.连续安排节数"), group), 0, 0);
    grid->addWidget(consecutiveList, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("2.范围"), group), 1, 0);
    grid->addWidget(rangeList, 1, 1);
    auto* classes = new QHBoxLayout;
    classes->addWidget(firstClassBox, 1);
    classes->addWidget(new QLabel(QStringLiteral("班到"), group));
    classes->addWidget(lastClassBox, 1);
    grid->addLayout(classes, 1, 2);
    // The long label spans both of the first two columns; column 2 then takes the spare width.
    grid->addWidget(new QLabel(QStringLiteral("3.如遇冲突，则如何自动避开"), group), 2, 0, 1, 2);
    grid->addWidget(avoidanceList, 2, 2);
    grid->setColumnStretch(2, 1);
    return group;
}

QWidget* CFullPaiKe::MakeButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    okButton = new QPushButton(QStringLiteral("确定"), buttons);
    cancelButton = new QPushButton(QStringLiteral("取消"), buttons);
    // Being the default button, OK also answers Enter, which goes through the same accept check.
    okButton->setDefault(true);
    layout->addStretch();
    layout->addWidget(okButton);
    layout->addWidget(cancelButton);
    connect(okButton, &QPushButton::clicked, this, &CFullPaiKe::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CFullPaiKe::reject);
    return buttons;
}

// A dialog unit is a quarter of the font's average character width across
// and an eighth of its height down; the layout may need more.
void CFullPaiKe::SizeInDialogUnits(int width, int height)
{
    const QFontMetrics metrics(font());
    // E.g. an average width of 7 and a height of 16 give 228·7/4 = 399 by 152·16/8 = 304;
    // expandedTo keeps the layout's hint where it is larger.
    const QSize units(width * metrics.averageCharWidth() / 4, height * metrics.height() / 8);
    resize(units.expandedTo(sizeHint()));
}
