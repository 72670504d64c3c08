#include "MasterPrint.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "DrawKit.h"
#include "School.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointStep = 0.5;
// The heading is half as large again as the table's texts, at least this.
constexpr double kHeadingPoints = 12.0;

int PixelsOf(double points, int dotsPerInch)
{
    return std::max(static_cast<int>(std::ceil(points * dotsPerInch / kPointsPerInch)), 1);
}

bool Printed(const CSchool& school, int printedGrade, int grade)
{
    return printedGrade >= school.gradeCount || printedGrade == grade;
}

// The texts whose sizes make the table's: every lesson once, the class
// names and the period labels.
struct TableTexts {
    std::set<std::string> lessons;
    std::vector<std::string> names;
    std::vector<std::string> labels;
};

TableTexts CollectTexts(const CSchool& school, int printedGrade)
{
    TableTexts texts;
    const int periods = std::clamp(school.PeriodCount(), 0, CClassTable::kMaxRows);
    const int days = std::clamp(school.daysPerWeek, 0, CClassTable::kMaxDays);
    for (int g = 0; g < std::min(school.gradeCount, CSchool::kMaxGrades); ++g) {
        if (!Printed(school, printedGrade, g))
            continue;
        for (int c = 0; c < std::min(school.ClassCount(g), CSchool::kMaxClasses); ++c) {
            const CClassTable* table = school.ClassTable(g, c);
            if (!table)
                continue;
            texts.names.push_back(table->ClassName());
            for (int p = 0; p < periods; ++p)
                for (int d = 0; d < days; ++d)
                    texts.lessons.insert(table->Cell(p, d).Lesson());
        }
    }
    texts.labels = school.periodLabels;
    return texts;
}

QFont FontOf(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// A lesson wraps as the drawing wraps it (CDrawKit's WordBreak).
QRectF Wrapped(const QFontMetricsF& metrics, double width, const std::string& text)
{
    return metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::AlignHCenter | Qt::TextWordWrap,
                                QString::fromStdString(text));
}

double WidestOf(const QFontMetricsF& metrics, const std::vector<std::string>& texts)
{
    double widest = 0;
    for (const std::string& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
    return widest;
}

// The cells' sizes for texts `pixels` high: a column holds two characters
// or the widest period label or a word that cannot break, a row the
// tallest wrapped lesson; each cell keeps an inset free all round, and the
// widths a little slack for a printer measuring a hair wider.
MasterTableSizes SizesFor(const TableTexts& texts, int pixels)
{
    const QFontMetricsF metrics(FontOf(pixels));
    const int inset = std::max(pixels / 6, 1);
    const double slack = pixels / 10.0;
    double width = std::max(metrics.horizontalAdvance(QStringLiteral("国国")), WidestOf(metrics, texts.labels));
    for (const std::string& lesson : texts.lessons)
        width = std::max(width, Wrapped(metrics, width, lesson).width());
    width += slack;
    double tall = metrics.height();
    for (const std::string& lesson : texts.lessons)
        tall = std::max(tall, Wrapped(metrics, width, lesson).height());
    const int line = static_cast<int>(std::ceil(metrics.height())) + 2 * inset;
    MasterTableSizes sizes;
    sizes.inset = inset;
    sizes.columnWidth = static_cast<int>(std::ceil(width)) + 2 * inset;
    sizes.rowHeight = std::max(static_cast<int>(std::ceil(tall)) + 2 * inset + 1, line);
    // The day names take 3/5 of the header and the period labels the rest.
    sizes.headerHeight = (line * 5 + 1) / 2;
    sizes.nameWidth = static_cast<int>(std::ceil(WidestOf(metrics, texts.names) + slack)) + 2 * inset;
    return sizes;
}

std::vector<int> GradeRows(const CSchool& school, int printedGrade)
{
    std::vector<int> rows;
    for (int g = 0; g < std::min(school.gradeCount, CSchool::kMaxGrades); ++g)
        rows.push_back(Printed(school, printedGrade, g) ? std::min(school.ClassCount(g), CSchool::kMaxClasses) : 0);
    return rows;
}

int LineWidth(int dotsPerInch) { return std::max(dotsPerInch / 200, 1); }

}  // namespace

CMasterPrint::CMasterPrint(const CSchool& school, int grade, QSize content, int dotsPerInch)
    : school(school), dotsPerInch(std::max(dotsPerInch, 1)), pages(content, {}, 0, {})
{
    const TableTexts texts = CollectTexts(school, grade);
    const int days = std::clamp(school.daysPerWeek, 0, CClassTable::kMaxDays);
    const int periods = std::clamp(school.PeriodCount(), 0, CClassTable::kMaxRows);
    std::vector<MasterTableSizes> candidates;
    for (double points = kLargestPoints; points >= kFloorPoints; points -= kPointStep)
        candidates.push_back(SizesFor(texts, PixelsOf(points, this->dotsPerInch)));
    // The fewest pages across first, then the largest text.
    size_t chosen = candidates.size() - 1;
    bool found = false;
    for (int across = 1; across <= std::max(days, 1) && !found; ++across)
        for (size_t i = 0; i < candidates.size() && !found; ++i) {
            const CMasterPageLayout::Sizes cell{candidates[i].nameWidth, candidates[i].columnWidth * periods, 0, 0, 1,
                                                LineWidth(this->dotsPerInch)};
            const int fitting = CMasterPageLayout::DaysThatFit(content.width(), cell, days);
            found = (std::max(days, 1) + fitting - 1) / fitting <= across;
            chosen = found ? i : chosen;
        }
    sizes = candidates[chosen];
    fontPixels = PixelsOf(kLargestPoints - kPointStep * static_cast<double>(chosen), this->dotsPerInch);
    headingPixels = std::max(fontPixels * 3 / 2, PixelsOf(kHeadingPoints, this->dotsPerInch));
    headingHeight = static_cast<int>(std::ceil(QFontMetricsF(FontOf(headingPixels)).height())) + fontPixels;
    const CMasterPageLayout::Sizes page{sizes.nameWidth,   sizes.columnWidth * periods, headingHeight,
                                        sizes.headerHeight, sizes.rowHeight,             LineWidth(this->dotsPerInch)};
    pages = CMasterPageLayout(content, page, days, GradeRows(school, grade));
}

void CMasterPrint::DrawPage(QPainter& painter, int number, const QRect& content, bool preview) const
{
    const MasterPage page = pages.Page(number);
    const MasterTableLayout table = LayOutMasterTable(school, page.grade, sizes, page.firstDay, page.dayCount);
    if (page.rowCount == 0 || page.firstRow + page.rowCount > static_cast<int>(table.rows.size()))
        return;
    painter.save();
    painter.translate(content.topLeft());
    CDrawKit kit(&painter);
    kit.SetLineWidth(preview ? 1 : LineWidth(dotsPerInch));
    const std::string heading =
        page.grade < static_cast<int>(school.gradeNames.size()) ? school.gradeNames[static_cast<size_t>(page.grade)]
                                                                 : std::string();
    kit.Text({0, 0, content.width(), headingHeight - fontPixels}, heading, Qt::black,
             CDrawKit::AlignLeft | CDrawKit::AlignVCenter | CDrawKit::SingleLine, headingPixels);
    painter.translate(0, headingHeight);
    painter.setFont(FontOf(fontPixels));
    const int width = table.Right() + 2;  // the last day line is 2 wide
    DrawMasterTable(kit, school, table, QRect(0, 0, width, table.headerHeight));
    // The rows alone, moved up under the header: the next page's first row
    // stays off this page and only its top line closes this page.
    const int top = table.rows[static_cast<size_t>(page.firstRow)].top;
    const int bottom = top + page.rowCount * table.rowHeight;
    painter.translate(0, table.headerHeight - top);
    DrawMasterTable(kit, school, table, QRect(0, top, width, bottom - top));
    DrawMasterRowLine(kit, table, bottom);
    painter.restore();
}
