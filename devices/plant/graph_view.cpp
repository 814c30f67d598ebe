#include "devices/plant/graph_view.h"

#include <QPainter>

namespace zanto {

GraphView::GraphView(int width, int height, QWidget *parent)
    : QWidget(parent), m_canvas(width, height)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(width + 2, height + 2); // one pixel of border around the picture
}

void GraphView::clear()
{
    m_canvas.clear();
    updateChanged();
}

void GraphView::line(QPointF from, QPointF to, const QColor &colour)
{
    m_canvas.line(from, to, colour);
    updateChanged();
}

void GraphView::pset(QPointF at, const QColor &colour)
{
    m_canvas.pset(at, colour);
    updateChanged();
}

void GraphView::lineTo(QPointF to, const QColor &colour)
{
    m_canvas.lineTo(to, colour);
    updateChanged();
}

void GraphView::drawPoint(int n, float T)
{
    drawGraphPoint(m_canvas, n, T);
    updateChanged();
}

// One plant step draws a few pixels of the picture; only those are painted again.
void GraphView::updateChanged()
{
    const QRect changed = m_canvas.takeChanged();
    if (!changed.isEmpty())
        update(changed.translated(1, 1)); // inside the one-pixel border
}

void GraphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawImage(1, 1, m_canvas.image());
}

} // namespace zanto
