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

// The texts whose sizes make the table's: every lesson of each period once,
// the class names and the period labels.
struct TableTexts {
    std::vector<std::set<std::string>> lessons;  // [period]
    std::vector<std::string> names;
    std::vector<std::string> labels;
};

TableTexts CollectTexts(const CSchool& school, int printedGrade)
{
    TableTexts texts;
    const int periods = std::clamp(school.PeriodCount(), 0, CClassTable::kMaxRows);
    texts.lessons.resize(static_cast<size_t>(periods));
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
                    texts.lessons[static_cast<size_t>(p)].insert(table->Cell(p, d).Lesson());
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

// A period's column holds two characters or its label, and when `widen`
// says so a lesson of up to three characters on one line (a period of
// "晚自习" then takes a line less in every row); a longer lesson wraps, and
// a word that cannot break widens the column to itself.
double PeriodWidth(const QFontMetricsF& metrics, const std::set<std::string>& lessons, const std::string& label,
                   bool widen)
{
    double width = std::max(metrics.horizontalAdvance(QStringLiteral("国国")),
                            metrics.horizontalAdvance(QString::fromStdString(label)));
    const double threeCharacters = metrics.horizontalAdvance(QStringLiteral("国国国"));
    for (const std::string& lesson : lessons) {
        const double oneLine = metrics.horizontalAdvance(QString::fromStdString(lesson));
        if (widen && oneLine <= threeCharacters)
            width = std::max(width, oneLine);
    }
    for (const std::string& lesson : lessons)
        width = std::max(width, Wrapped(metrics, width, lesson).width());
    return width;
}

// The cells' sizes for texts `pixels` high: each period's column as wide as
// PeriodWidth, a row as tall as the tallest lesson wrapped in its column;
// each cell keeps an inset free all round, and the widths a little slack
// for a printer measuring a hair wider than the screen's fonts.
MasterTableSizes SizesFor(const TableTexts& texts, int pixels, bool widen)
{
    const QFontMetricsF metrics(FontOf(pixels));
    const int inset = std::max(pixels / 6, 1);
    const double slack = pixels / 25.0;
    MasterTableSizes sizes;
    sizes.inset = inset;
    double tall = metrics.height();
    for (size_t p = 0; p < texts.lessons.size(); ++p) {
        const std::string label = p < texts.labels.size() ? texts.labels[p] : std::string();
        const double width = PeriodWidth(metrics, texts.lessons[p], label, widen) + slack;
        for (const std::string& lesson : texts.lessons[p])
            tall = std::max(tall, Wrapped(metrics, width, lesson).height());
        sizes.periodWidths.push_back(static_cast<int>(std::ceil(width)) + 2 * inset);
    }
    const int line = static_cast<int>(std::ceil(metrics.height())) + 2 * inset;
    sizes.columnWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("国国")) + slack)) + 2 * inset;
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
    const std::vector<int> gradeRows = GradeRows(school, grade);
    // The fewest pages, then the largest text, then the wider columns.
    bool first = true;
    for (double points = kLargestPoints; points >= kFloorPoints - 1e-9; points -= kPointStep)
        for (const bool widen : {true, false}) {
            const int pixels = PixelsOf(points, this->dotsPerInch);
            const MasterTableSizes candidate = SizesFor(texts, pixels, widen);
            const int heading = std::max(pixels * 3 / 2, PixelsOf(kHeadingPoints, this->dotsPerInch));
            const int headingTall = static_cast<int>(std::ceil(QFontMetricsF(FontOf(heading)).height())) + pixels;
            const CMasterPageLayout laid = PagesFor(content, candidate, headingTall, gradeRows);
            if (!first && laid.PageCount() >= pages.PageCount())
                continue;
            first = false;
            sizes = candidate;
            fontPixels = pixels;
            headingPixels = heading;
            headingHeight = headingTall;
            pages = laid;
        }
}

CMasterPageLayout CMasterPrint::PagesFor(QSize content, const MasterTableSizes& cells, int headingTall,
                                         const std::vector<int>& gradeRows) const
{
    const int days = std::clamp(school.daysPerWeek, 0, CClassTable::kMaxDays);
    int daySpan = 0;
    for (const int width : cells.periodWidths)
        daySpan += width;
    const CMasterPageLayout::Sizes page{cells.nameWidth,   daySpan,         headingTall,
                                        cells.headerHeight, cells.rowHeight, LineWidth(dotsPerInch)};
    return {content, page, days, gradeRows};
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
