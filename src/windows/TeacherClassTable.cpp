#include "TeacherClassTable.h"

#include <QPaintEvent>
#include <QPainter>

#include "Pictures.h"

CTeacherClassTable::CTeacherClassTable(CSkedDoc& document, QWidget* parent) : QWidget(parent), doc(document)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CTeacherClassTable::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawTiledPixmap(event->rect(), pictures::MarbleTexture(), event->rect().topLeft());
}
