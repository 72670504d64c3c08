/*
 * Fills the quality window from a fresh quality report of the document's school within the
 * window's scope: a summary of the whole and its rules on top, then the classes and teachers in
 * two side-by-side lists. Refresh rebuilds the summary and both lists each time it runs; the line
 * getters read back the lists' texts.
 */
#include "QualityWindow.h"

#include <limits>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "SkedDoc.h"
#include "TimetableQualityText.h"

namespace {

// Each list sits in its own titled box, added with stretch 1 so the two boxes share the row
// equally.
QListWidget* AddList(const QString& title, QHBoxLayout* lists, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* list = new QListWidget(box);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list);
    lists->addWidget(box, 1);
    return list;
}

void Fill(QListWidget* list, const std::vector<QualityReport::Entry>& entries, QualityOf of)
{
    // Cleared first, since Refresh runs again after each edit and would otherwise pile new lines
    // under the old ones.
    list->clear();
    // Every one with a fault: the list scrolls, however large the school.
    for (const std::string& line : DescribeQualityList(entries, of, std::numeric_limits<size_t>::max()))
        list->addItem(QString::fromStdString(line));
}

}  // namespace

CQualityWindow::CQualityWindow(CSkedDoc& document, QWidget* parent)
    : CScopeWindow(document, parent, QStringLiteral("排课质量"), QSize(900, 520))
{
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* lists = new QHBoxLayout();
    classes = AddList(QStringLiteral("班级 (最差的在前)"), lists, this);
    teachers = AddList(QStringLiteral("教师 (最差的在前)"), lists, this);
    Arrange(lists,
            QStringLiteral(
                "剩余: 还没排的课; 不相邻重复: 一天里同一科目不是相邻的两节; 同一天重复: 同一科目一天多于一节, "
                "\"至少\" 是周课时多于天数时免不了的; 午间连堂: 教师午休前后都有课; 教学进度: 先于同一教师的平行班上; "
                "空堂: 教师一天第一节课和最后一节课之间的空课时; 上课天数: 教师有课的天数。"));
}

void CQualityWindow::Refresh()
{
    const QualityReport report = ReportQuality(doc.School(), scope);
    // The summary starts with the scope's name and the whole's figures, with one line for each
    // school rule after it.
    QString text =
        ScopeName() + QStringLiteral(": ") + QString::fromStdString(DescribeQuality(report.total, QualityOf::Whole));
    // A school's own rules, each with how far the timetable keeps it.
    for (const std::string& line : DescribeRuleCounts(report.rules))
        text += QStringLiteral("\n排课规则") + QString::fromStdString(line);
    summary->setText(text);
    Fill(classes, report.classes, QualityOf::Class);
    Fill(teachers, report.teachers, QualityOf::Teacher);
}

QStringList CQualityWindow::ClassLines() const
{
    return Texts(classes);
}

QStringList CQualityWindow::TeacherLines() const
{
    return Texts(teachers);
}
