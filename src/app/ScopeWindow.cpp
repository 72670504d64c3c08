/*
 * A non-modal dialog base that shows one scope, a single grade or the whole school, and keeps its
 * texts current. It registers with the document as an observer while it exists, and subclasses
 * fill their lists in Refresh. ShowScope fixes the scope and refreshes before showing; edits
 * refresh it only while it is visible.
 */
#include "ScopeWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "GradeLabel.h"
#include "SkedDoc.h"

CScopeWindow::CScopeWindow(CSkedDoc& document, QWidget* parent, const QString& title, QSize size)
    : QDialog(parent), doc(document)
{
    setWindowTitle(title);
    setModal(false);
    resize(size);
    summary = new QLabel(this);
    summary->setWordWrap(true);
    doc.AddObserver(this);
}

CScopeWindow::~CScopeWindow()
{
    doc.RemoveObserver(this);
}

void CScopeWindow::Arrange(QLayout* body, const QString& explanation)
{
    auto* meaning = new QLabel(explanation, this);
    meaning->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addLayout(body, 1);
    layout->addWidget(meaning);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void CScopeWindow::ShowScope(int grade)
{
    // Any grade outside 0..gradeCount-1 falls back to the whole school. With three grades, 2 stays
    // 2 while 3 or -5 becomes -1.
    scope = grade >= 0 && grade < doc.School().gradeCount ? grade : -1;
    Refresh();
    show();
    raise();
}

void CScopeWindow::TimetableChanged(const TimetableChange& /*change*/)
{
    if (isVisible())
        Refresh();
}

QString CScopeWindow::Summary() const
{
    return summary->text();
}

QString CScopeWindow::ScopeName() const
{
    return scope < 0 ? QStringLiteral("全校")
                     : QString::fromStdString(SelectorGradeLabel(doc.School().gradeNames[static_cast<size_t>(scope)]));
}

QStringList CScopeWindow::Texts(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}
