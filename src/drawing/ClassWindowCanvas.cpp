/*
 * Keeps an image and a layout per table of the shown grade and paints the class window from them.
 * ShowGrade sizes both vectors and lays out the tables and controls, RedrawTable drops one image,
 * and PaintTables makes a dropped image again only when a paint touches its bounds. The tab and
 * option rows are placed from the window's bottom, the first table's height and the font, so
 * SetWindowBottom, SetFont and ShowGrade each call LayoutControls again. Until ShowGrade runs,
 * grade is -1 and the vectors are empty, so no table is painted or hit.
 */
#include "ClassWindowCanvas.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "DrawKit.h"
#include "GradeLabel.h"
#include "Pictures.h"
#include "School.h"
#include "ViewState.h"

namespace {

constexpr int kDefaultTableHeight = 325;  // a school without grades
// A window too low for the rows' places relative to its bottom gets the tabs
// this far under the tables' shadows, and keeps this much under the options.
constexpr int kGapUnderTables = 20;
constexpr int kMarginUnderOptions = 10;
constexpr int kOptionHalfHeight = 14;
constexpr int kOptionsUnderTabs = 70;
const QColor kTabEdge(180, 180, 180);
const QColor kTabShadow(150, 150, 150);
const QColor kOptionFill(220, 220, 220);
const char* const kModeOptions[2] = {"排课操作", "调课操作"};

// A raised or sunken frame: top and left edges in one colour, bottom and
// right edges in the other.
void Draw3dFrame(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // The top edge stops one short of the right and the left edge one short of the bottom, so the
    // top-right and bottom-left corner pixels take the bottom-right colour.
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
}

QRect FromEdges(int left, int top, int right, int bottom)
{
    // The right and bottom edges are exclusive: the rect spans left..right - 1 and top..bottom -
    // 1.
    return {left, top, right - left, bottom - top};
}

QString TabLabel(const CSchool& school, int grade)
{
    return QString::fromStdString(TabGradeLabel(school.gradeNames[static_cast<size_t>(grade)]));
}

}  // namespace

CClassWindowCanvas::CClassWindowCanvas(const CSchool& schoolRef, const ViewState& viewState)
    : school(schoolRef), view(viewState)
{
}

void CClassWindowCanvas::ShowGrade(int shownGrade)
{
    grade = shownGrade;
    // One default entry per class, so each table is drawn in the normal style at its first paint;
    // a negative class count gives no entries.
    tableImages.assign(static_cast<size_t>(std::max(0, school.ClassCount(grade))), TableImage{});
    tableLayouts.assign(tableImages.size(), CClassTableLayout{});
    for (int c = 0; c < school.ClassCount(grade); ++c)
        if (const CClassTable* table = school.ClassTable(grade, c))
            tableLayouts[static_cast<size_t>(c)] = LayoutOf(*table);
    LayoutControls();
}

const CClassTableLayout* CClassWindowCanvas::TableLayout(int classIndex) const
{
    // Also checks that the table exists, so an empty class slot yields nullptr.
    if (classIndex < 0 || classIndex >= static_cast<int>(tableLayouts.size()) || !school.ClassTable(grade, classIndex))
        return nullptr;
    return &tableLayouts[static_cast<size_t>(classIndex)];
}

CClassTableLayout CClassWindowCanvas::LayoutOf(const CClassTable& table) const
{
    return class_window_layout::Placed(school, table);
}

CellRect CClassWindowCanvas::CellBox(const ClassCell& cell) const
{
    if (!cell.table)
        return {};
    // The shown grade's tables use their stored layout; any other table is placed by the same
    // Placed call that LayoutOf makes.
    const CClassTableLayout* shown = cell.table->gradeIndex == grade ? TableLayout(cell.table->classIndex) : nullptr;
    return (shown ? *shown : LayoutOf(*cell.table)).CellBox(cell.period, cell.day);
}

void CClassWindowCanvas::Release()
{
    // Resets each style to normal as well as dropping the image.
    for (TableImage& entry : tableImages)
        entry = TableImage{};
}

void CClassWindowCanvas::RedrawTable(const CClassTable& table, ClassTableStyle style)
{
    // Tables of other grades have no entry here, so the call ignores them.
    if (table.gradeIndex != grade || table.classIndex < 0 ||
        table.classIndex >= static_cast<int>(tableImages.size()))
        return;
    TableImage& entry = tableImages[static_cast<size_t>(table.classIndex)];
    // Only the image is dropped; the stored layout is not worked out again.
    entry.image = QImage();
    entry.style = style;
}

void CClassWindowCanvas::SetWindowBottom(int bottom)
{
    windowBottom = bottom;
    LayoutControls();
}

void CClassWindowCanvas::SetFont(const QFont& textFont)
{
    font = textFont;
    LayoutControls();
}

bool CClassWindowCanvas::TabsShown() const
{
    // True while the view's current grade is at or past gradeCount.
    return view.currentGrade >= school.gradeCount;
}

void CClassWindowCanvas::Paint(QPainter& painter, const QRect& area)
{
    // The texture goes first, so the tables and controls cover it.
    PaintTexture(painter, area);
    PaintTables(painter, area);
    if (TabsShown())
        PaintGradeTabs(painter);
    PaintModeOptions(painter);
}

void CClassWindowCanvas::PaintTexture(QPainter& painter, const QRect& area) const
{
    // Offsetting the tiles by the area's top-left gives them canvas coordinates, so they line up
    // with the tiling inside DrawTableImage.
    painter.drawTiledPixmap(area, pictures::MarbleTexture(), area.topLeft());
}

void CClassWindowCanvas::PaintTables(QPainter& painter, const QRect& area)
{
    for (int c = 0; c < static_cast<int>(tableImages.size()); ++c) {
        const CClassTable* table = school.ClassTable(grade, c);
        if (!table)
            continue;
        const CClassTableLayout& layout = tableLayouts[static_cast<size_t>(c)];
        const QRect bounds = layout.Bounds();
        // Tables outside the painted area are skipped, and their images stay unmade.
        if (!bounds.intersects(area))
            continue;
        TableImage& entry = tableImages[static_cast<size_t>(c)];
        if (entry.image.isNull())
            entry.image = DrawTableImage(*table, layout, entry.style);
        painter.drawImage(bounds.topLeft(), entry.image);
    }
}

QImage CClassWindowCanvas::DrawTableImage(const CClassTable& table, const CClassTableLayout& layout,
                                          ClassTableStyle style) const
{
    const QRect bounds = layout.Bounds();
    // The image is the size of the bounds. The texture is tiled into it with the bounds' offset,
    // so the shadow and the gaps show the same marble as the window around them. Translating by
    // minus the bounds' top-left then lets DrawClassTable work in canvas coordinates.
    QImage image(bounds.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.drawTiledPixmap(image.rect(), pictures::MarbleTexture(), bounds.topLeft());
    painter.translate(-bounds.topLeft());
    DrawClassTable(CDrawKit(&painter), table, layout, style, view.swapMarks);
    return image;
}

int CClassWindowCanvas::FirstTableHeight() const
{
    const CClassTable* first = school.ClassTable(0, 0);
    // The height of grade 0's first table laid out at the origin, or 325 without one.
    return first ? CClassTableLayout(*first, 0, 0).height : kDefaultTableHeight;
}

int CClassWindowCanvas::TablesBottom() const
{
    const CClassTable* first = school.ClassTable(0, 0);
    // The first pixel row under that table's shadows in the class window.
    return first ? LayoutOf(*first).Bounds().bottom() + 1 : kDefaultTableHeight;
}

// The rows keep their places relative to the window's bottom while that
// leaves them under the tables; in a lower window they sit right under the
// tables, and the window must be made at least MinimumHeight() high.
int CClassWindowCanvas::TabRowY() const
{
    // E.g. window bottom 700 and a first table 325 high at top 30: (700 + 650) / 3 - 4 = 446
    // against 361 + 20 = 381, so 446.
    return std::max((windowBottom + 2 * FirstTableHeight()) / 3 - 4, TablesBottom() + kGapUnderTables);
}

int CClassWindowCanvas::OptionRowY() const
{
    // Same example: (700 + 325) / 2 + 20 = 532 against 446 + 70 = 516, so 532.
    return std::max((windowBottom + FirstTableHeight()) / 2 + 20, TabRowY() + kOptionsUnderTabs);
}

// With the tables' top at 30 this layout fits any window at least this high:
// there the bottom-relative places lie above the ones under the tables.
int CClassWindowCanvas::MinimumHeight() const
{
    // Same tables: 361 + 20 + 70 + 14 + 10 = 475.
    return TablesBottom() + kGapUnderTables + kOptionsUnderTabs + kOptionHalfHeight + kMarginUnderOptions;
}

void CClassWindowCanvas::LayoutControls()
{
    const QFontMetrics metrics(font);
    const int cy = metrics.height();
    int x = 40;
    const int y = TabRowY();
    // Clearing every slot leaves the grades past gradeCount with null tabs, which contain no
    // point.
    tabAreas.fill(QRect());
    for (int i = 0; i < school.gradeCount && i < static_cast<int>(tabAreas.size()); ++i) {
        const int cx = metrics.horizontalAdvance(TabLabel(school, i));
        // The current grade's tab starts one pixel right and lower and is 2 pixels wider and
        // higher than the others: cx + 22 by cy + 14 against cx + 20 by cy + 12.
        if (i == grade)
            tabAreas[static_cast<size_t>(i)] = FromEdges(x + 1, y + 1, x + cx + 23, y + cy + 15);
        else
            tabAreas[static_cast<size_t>(i)] = FromEdges(x, y, x + cx + 20, y + cy + 12);
        // The next tab starts 50 pixels past this label's width, 30 pixels after a normal tab's
        // right edge.
        x += cx + 50;
    }
    const int optionY = OptionRowY();
    for (int i = 0; i < 2; ++i) {
        // The options' reference x values are 60 and 220.
        const int ox = i * 160 + 60;
        const int cx = metrics.horizontalAdvance(QString::fromUtf8(kModeOptions[i]));
        // Each option spans from 10 pixels left of ox to 40 past its text, 28 pixels high and
        // centred on the row.
        optionAreas[static_cast<size_t>(i)] =
            FromEdges(ox - 10, optionY - kOptionHalfHeight, ox + cx + 40, optionY + kOptionHalfHeight);
    }
}

void CClassWindowCanvas::PaintGradeTabs(QPainter& painter) const
{
    painter.setFont(font);
    const CDrawKit kit(&painter);
    for (int i = 0; i < school.gradeCount && i < static_cast<int>(tabAreas.size()); ++i) {
        const QRect tab = tabAreas[static_cast<size_t>(i)];
        // The current tab gets a double frame, raised inside and sunken outside.
        if (i == grade) {
            Draw3dFrame(painter, tab.adjusted(1, 1, -1, -1), Qt::white, Qt::black);
            Draw3dFrame(painter, tab, Qt::black, Qt::white);
        } else {
            painter.setPen(kTabEdge);
            painter.setBrush(Qt::white);
            painter.drawRect(tab.adjusted(0, 0, -1, -1));
            const int right = tab.left() + tab.width();
            const int bottom = tab.top() + tab.height();
            // Three shadow lines below and right of the other tabs, each one pixel further out.
            for (int n = 0; n < 3; ++n) {
                kit.Line(tab.left() + n + 1, bottom + n, right + n, bottom + n, kTabShadow);
                kit.Line(right + n, tab.top() + n + 1, right + n, bottom + n + 1, kTabShadow);
            }
        }
        painter.setPen(Qt::black);
        painter.drawText(tab, Qt::AlignCenter | Qt::TextSingleLine, TabLabel(school, i));
    }
}

void CClassWindowCanvas::PaintModeOptions(QPainter& painter) const
{
    painter.setFont(font);
    for (int i = 0; i < 2; ++i) {
        const QRect option = optionAreas[static_cast<size_t>(i)];
        // The circle's reference point is 10 pixels in from the left and at the option's vertical
        // middle, optionY.
        const int x = option.left() + 10;
        const int y = option.top() + 14;
        painter.fillRect(option, kOptionFill);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        // The circle fills the pixels (x, y-8) to (x+15, y+7) and the dot
        // (x+4, y-4) to (x+11, y+3): a 1-pixel pen is centred on its path, so
        // the path runs half a pixel inside the pixels' edges.
        painter.drawEllipse(QRectF(x + 0.5, y - 7.5, 15, 15));
        // Only the current mode's circle gets the dot; a mode other than 0 or 1 dots neither.
        if (i == currentMode) {
            painter.setBrush(Qt::black);
            painter.drawEllipse(QRectF(x + 4.5, y - 3.5, 7, 7));
        }
        painter.restore();
        painter.setPen(Qt::black);
        // The text is centred in the option less its left 20 pixels, which the circle takes.
        painter.drawText(option.adjusted(20, 0, 0, 0), Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromUtf8(kModeOptions[i]));
    }
}

int CClassWindowCanvas::GradeTabAt(const QPoint& point) const
{
    if (!TabsShown())
        return -1;
    // Scans every slot; those past gradeCount hold null rects, which never contain the point.
    for (int i = 0; i < static_cast<int>(tabAreas.size()); ++i)
        if (tabAreas[static_cast<size_t>(i)].contains(point))
            return i;
    return -1;
}

int CClassWindowCanvas::ModeOptionAt(const QPoint& point) const
{
    for (int i = 0; i < 2; ++i)
        if (optionAreas[static_cast<size_t>(i)].contains(point))
            return i;
    return -1;
}

size_t CClassWindowCanvas::CachedImageBytes() const
{
    // Only images now held count; a null image adds zero bytes.
    size_t bytes = 0;
    for (const TableImage& entry : tableImages)
        bytes += static_cast<size_t>(entry.image.sizeInBytes());
    return bytes;
}
