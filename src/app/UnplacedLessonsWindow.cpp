#include "UnplacedLessonsWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "GradeLabel.h"
#include "SkedDoc.h"
#include "UnplacedLessons.h"

CUnplacedLessonsWindow::CUnplacedLessonsWindow(CSkedDoc& document, QWidget* parent) : QDialog(parent), doc(document)
{
    setWindowTitle(QStringLiteral("未排课程"));
    setModal(false);
    resize(760, 420);
    summary = new QLabel(this);
    summary->setWordWrap(true);
    list = new QListWidget(this);
    list->setWordWrap(true);
    auto* explanation = new QLabel(
        QStringLiteral("每门课程: 本班每个空课时里排课检查给它的第一个原因, 合计; \"重课\" 后是该教师那时在哪个班。"),
        this);
    explanation->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(list, 1);
    layout->addWidget(explanation);
    layout->addWidget(close, 0, Qt::AlignRight);
    doc.AddObserver(this);
}

CUnplacedLessonsWindow::~CUnplacedLessonsWindow()
{
    doc.RemoveObserver(this);
}

void CUnplacedLessonsWindow::ShowScope(int grade)
{
    scope = grade >= 0 && grade < doc.School().gradeCount ? grade : -1;
    Refresh();
    show();
    raise();
}

void CUnplacedLessonsWindow::TimetableChanged(const TimetableChange& /*change*/)
{
    if (isVisible())
        Refresh();
}

void CUnplacedLessonsWindow::Refresh()
{
    list->clear();
    int left = 0;
    for (const UnplacedCourse& course : FindUnplacedLessons(doc.School(), scope)) {
        list->addItem(QString::fromStdString(DescribeUnplaced(course)));
        left += course.left;
    }
    const QString where =
        scope < 0 ? QStringLiteral("全校")
                  : QString::fromStdString(SelectorGradeLabel(doc.School().gradeNames[static_cast<size_t>(scope)]));
    summary->setText(left == 0 ? QStringLiteral("%1: 所有课程都已排完").arg(where)
                               : QStringLiteral("%1: 还有 %2 节课未排").arg(where).arg(left));
}

QStringList CUnplacedLessonsWindow::Lines() const
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QString CUnplacedLessonsWindow::Summary() const
{
    return summary->text();
}
