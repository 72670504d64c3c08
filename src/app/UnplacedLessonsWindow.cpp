/*
 * The "未排课程" window lists, for the scope shown, each course that still has lessons to place. Each
 * course gets one line of text from DescribeUnplaced, and the window sums the courses' left counts
 * for the summary line. The doc, the scope, the summary label and the Arrange layout come from
 * CScopeWindow.
 */
#include "UnplacedLessonsWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "SkedDoc.h"
#include "UnplacedLessons.h"

CUnplacedLessonsWindow::CUnplacedLessonsWindow(CSkedDoc& document, QWidget* parent)
    : CScopeWindow(document, parent, QStringLiteral("未排课程"), QSize(760, 420))
{
    list = new QListWidget(this);
    list->setWordWrap(true);
    auto* body = new QVBoxLayout();
    body->addWidget(list);
    Arrange(body, QStringLiteral(
                      "每门课程: 本班每个空课时里排课检查给它的第一个原因, 合计; \"重课\" 后是该教师那时在哪个班。"));
}

void CUnplacedLessonsWindow::Refresh()
{
    // The list is cleared first, so each refresh rebuilds it instead of appending duplicates.
    list->clear();
    int left = 0;
    for (const UnplacedCourse& course : FindUnplacedLessons(doc.School(), scope)) {
        list->addItem(QString::fromStdString(DescribeUnplaced(course)));
        left += course.left;
    }
    const QString where = ScopeName();
    // A total of zero over all courses selects the "all placed" text; any other total is shown as
    // the count still left.
    summary->setText(left == 0 ? QStringLiteral("%1: 所有课程都已排完").arg(where)
                               : QStringLiteral("%1: 还有 %2 节课未排").arg(where).arg(left));
}

QStringList CUnplacedLessonsWindow::Lines() const
{
    return Texts(list);
}
