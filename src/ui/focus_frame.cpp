/*
 * Outlines a focused view; the two-pixel pen straddles its path, so the rectangle shrinks by one
 * to stay unclipped.
 */
#include "ui/focus_frame.h"

#include <QAbstractScrollArea>
#include <QPainter>

void PaintFocusFrame(QAbstractScrollArea& view)
{
    if (!view.hasFocus())
        return;
    QPainter painter(view.viewport());
    QPen pen(view.palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawRect(view.viewport()->rect().adjusted(1, 1, -1, -1));
}
