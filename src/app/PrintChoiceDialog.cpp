/*
 * Builds the print-scope dialog from the document's school: three radio buttons and an editable
 * list of classes or teachers, filled once when the dialog is made. The view mode decides which
 * list is filled, and Choice reads whichever button is checked back into a PrintChoice, leaving it
 * default-constructed when the whole set is wanted.
 */
#include "PrintChoiceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QSet>
#include <QStringList>
#include <QVBoxLayout>

#include "SkedDoc.h"

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

CPrintChoiceDialog::CPrintChoiceDialog(const CSkedDoc& document, sked::ViewMode mode, int viewGrade, QWidget* parent)
    : QDialog(parent), doc(document), shownGrade(viewGrade), classes(mode == sked::ViewMode::Class)
{
    const CSchool& school = doc.School();
    setWindowTitle(QString::fromUtf8(kTitle));
    // A grade index outside 0 to gradeCount - 1, as when the whole school is shown, disables the
    // grade button and leaves its name blank.
    const bool gradeShown = shownGrade >= 0 && shownGrade < school.gradeCount;
    const QString gradeName = gradeShown ? Text(school.gradeNames[static_cast<size_t>(shownGrade)]) : QString();
    all = new QRadioButton(classes ? QStringLiteral("全部班级") : QStringLiteral("全部教师"), this);
    grade = new QRadioButton((classes ? QStringLiteral("本年级: %1") : QStringLiteral("本年级的教师: %1")).arg(gradeName),
                             this);
    grade->setEnabled(gradeShown);
    one = new QRadioButton(classes ? QStringLiteral("一个班:") : QStringLiteral("一位教师:"), this);
    list = new QComboBox(this);
    list->setEditable(true);  // typing a name finds it in a long list
    list->setInsertPolicy(QComboBox::NoInsert);
    if (classes)
        FillClasses();
    else
        FillTeachers();
    // An empty school leaves the list empty and the one-item button disabled, so the checked all
    // button is the one choice always open.
    one->setEnabled(list->count() > 0);
    all->setChecked(true);
    // Picking from the list means that one.
    connect(list, &QComboBox::activated, one, [this] { one->setChecked(true); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* grid = new QGridLayout;
    grid->addWidget(all, 0, 0, 1, 2);
    grid->addWidget(grade, 1, 0, 1, 2);
    grid->addWidget(one, 2, 0);
    grid->addWidget(list, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

// The classes of the school, those of the grade shown first in sight.
void CPrintChoiceDialog::FillClasses()
{
    const CSchool& school = doc.School();
    // Each item carries its (grade, class) pair as a QPoint, which Choice reads back; a class
    // without a table adds no item.
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                list->addItem(Text(table->ClassName() + "班"), QPoint(g, c));
    // The first class of the shown grade becomes current; with no match, as for the whole school,
    // the list stays on its first item.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toPoint().x() == shownGrade) {
            list->setCurrentIndex(i);
            break;
        }
}

// Each name once (a teacher's tables may repeat it), without a search of the
// list per teacher: the largest school has thousands.
void CPrintChoiceDialog::FillTeachers()
{
    QStringList names;
    QSet<QString> listed;
    for (const auto& teacher : doc.School().teacherTables) {
        const QString name = Text(teacher->name);
        if (!listed.contains(name)) {
            listed.insert(name);
            names.append(name);
        }
    }
    list->addItems(names);
}

PrintChoice CPrintChoiceDialog::Choice() const
{
    PrintChoice choice;
    // The grade button takes the shown grade alone; the one button needs a current item, otherwise
    // the choice stays as for all.
    if (grade->isChecked()) {
        choice.grade = shownGrade;
    } else if (one->isChecked() && list->currentIndex() >= 0) {
        if (classes) {
            const QPoint at = list->currentData().toPoint();
            choice.grade = at.x();
            choice.classIndex = at.y();
        } else {
            // Teachers are chosen by name, the list's text, since each name appears in the list
            // once.
            choice.teacher = list->currentText().toStdString();
        }
    }
    return choice;
}
