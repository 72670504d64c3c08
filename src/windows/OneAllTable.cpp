#include "OneAllTable.h"

#include <cmath>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ClassCell.h"
#include "ClassTable.h"
#include "DrawKit.h"
#include "School.h"
#include "ViewArea.h"

namespace {

// Kept pixels can be shifted into a new image only when one window pixel
// is a whole number of image pixels.
bool CanShiftPixels(const QImage& image, qreal ratio)
{
    return image.devicePixelRatio() == ratio && ratio == std::floor(ratio);
}

}  // namespace

COneAllTable::COneAllTable(const CSchool& school, IViewArea& view, QWidget* parent)
    : QWidget(parent), school(school), view(view), layout(LayOutMasterTable(school, 0))
{
    setMouseTracking(true);
    // Every pixel is painted: the table, white beyond it, the tip.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void COneAllTable::RedrawImage()
{
    Relayout();
    ForgetHover();
    if (cache.isNull())
        return;
    QPainter painter(&cache);
    painter.translate(-cacheArea.topLeft());
    DrawTable(painter, cacheArea);
    painter.end();
    update();
}

void COneAllTable::ReleaseImages()
{
    Relayout();
    ForgetHover();
    cache = QImage();
    cacheArea = QRect();
}

void COneAllTable::SetGrade(int g)
{
    grade = g;
    RedrawImage();
    update();
}

const ClassCell* COneAllTable::HitTest(QPoint point) const
{
    if (FrozenRegion(layout, ShownArea()).contains(point))
        return nullptr;
    const std::optional<MasterCellRef> slot = layout.CellAt(point.x(), point.y());
    if (!slot)
        return nullptr;
    const CClassTable* table = school.ClassTable(slot->grade, slot->classIndex);
    return table ? &table->Cell(slot->period, slot->day) : nullptr;
}

void COneAllTable::Relayout() { layout = LayOutMasterTable(school, grade); }

void COneAllTable::DrawTable(QPainter& painter, const QRect& area) const
{
    painter.setFont(font());
    DrawMasterTable(CDrawKit(&painter), school, layout, area);
}

QRect COneAllTable::ShownArea() const { return view.VisibleArea().intersected(rect()); }

void COneAllTable::FollowVisibleArea(const QRect& wanted)
{
    const qreal ratio = devicePixelRatioF();
    if (wanted.isEmpty() || (!cache.isNull() && cacheArea == wanted && cache.devicePixelRatio() == ratio))
        return;
    QImage next(wanted.size() * ratio, QImage::Format_RGB32);
    next.setDevicePixelRatio(ratio);
    QPainter painter(&next);
    painter.translate(-wanted.topLeft());
    QRegion missing(wanted);
    if (!cache.isNull() && CanShiftPixels(cache, ratio)) {
        painter.drawImage(cacheArea.topLeft(), cache);
        missing -= cacheArea;
    }
    for (const QRect& strip : missing)
        DrawTable(painter, strip);
    painter.end();
    cache = std::move(next);
    cacheArea = wanted;
}

void COneAllTable::paintEvent(QPaintEvent* event)
{
    FollowVisibleArea(ShownArea());
    QPainter painter(this);
    const QRegion painted = event->region();
    const QRegion body = painted.subtracted(FrozenRegion(layout, ShownArea()));
    const qreal ratio = cache.devicePixelRatio();
    for (const QRect& piece : body.intersected(cacheArea)) {
        const QRect source((piece.topLeft() - cacheArea.topLeft()) * ratio, piece.size() * ratio);
        painter.drawImage(piece.topLeft(), cache, source);
    }
    // Outside the view's visible area (a grab, a print of the window) the
    // table is drawn straight, not kept.
    for (const QRect& piece : body.subtracted(cacheArea))
        DrawTable(painter, piece);
    PaintFrozenPanes(painter, painted);
    PaintTip(painter, painted);
}

void COneAllTable::PaintFrozenPanes(QPainter& painter, const QRegion& painted)
{
    painter.setFont(font());
    const CDrawKit kit(&painter);
    drawnPanes = QRegion();
    for (const FrozenPane& pane : FrozenPanes(layout, ShownArea())) {
        for (const QRect& piece : painted.intersected(pane.window))
            DrawFrozenPane(kit, school, layout, pane, piece);
        drawnPanes += pane.window;
    }
}

// The view scrolls by moving the window, and the moved pixels include the
// panes: they are painted again where they were and where they now belong.
// Under a pointer that stays still another row has come: the tip goes.
void COneAllTable::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    ForgetHover();
    const QRegion panes = FrozenRegion(layout, ShownArea());
    if (!panes.isEmpty() || !drawnPanes.isEmpty())
        update(panes.united(drawnPanes));
    drawnPanes = panes;
}

void COneAllTable::PaintTip(QPainter& painter, const QRegion& painted)
{
    painter.setFont(font());
    const QRect box = tip.BoxRect(painter);
    tip.Draw(painter);
    // The mouse may have moved since the tip was last painted: clear the old
    // box and complete the new one where this paint did not reach.
    if (box != drawnTip) {
        const QRegion missed = QRegion(drawnTip).united(box).subtracted(painted);
        if (!missed.isEmpty())
            update(missed);
    }
    drawnTip = box;
}

QRect COneAllTable::TipBox() const
{
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    painter.setFont(font());
    return tip.BoxRect(painter);
}

void COneAllTable::RepaintTip()
{
    update(QRegion(drawnTip).united(TipBox()));
}

void COneAllTable::mouseMoveEvent(QMouseEvent* event)
{
    tip.position = event->position().toPoint();
    const ClassCell* cell = HitTest(tip.position);
    if (cell && cell != hoverCell) {
        if (cell->IsEmpty())
            tip.Clear();
        else
            tip.SetSingleLine(CCellTip::LessonLine(*cell));
        hoverCell = cell;
        RepaintTip();
    } else if (!cell && hoverCell) {
        tip.Clear();
        hoverCell = nullptr;
        RepaintTip();
    }
}

void COneAllTable::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ForgetHover();
}

void COneAllTable::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    ForgetHover();
}

// The rows may now hold other classes or lessons (another grade, a changed
// timetable): the tip goes, and the next move of the pointer makes it anew.
void COneAllTable::ForgetHover()
{
    if (tip.IsEmpty() && !hoverCell)
        return;
    tip.Clear();
    hoverCell = nullptr;
    RepaintTip();
}

void COneAllTable::mousePressEvent(QMouseEvent* event)
{
    // The table is for reading: a click picks nothing, and is not passed on
    // to the view.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}
