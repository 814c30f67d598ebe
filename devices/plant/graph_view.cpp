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
    update();
}

void GraphView::line(QPointF from, QPointF to, const QColor &colour)
{
    m_canvas.line(from, to, colour);
    update();
}

void GraphView::pset(QPointF at, const QColor &colour)
{
    m_canvas.pset(at, colour);
    update();
}

void GraphView::lineTo(QPointF to, const QColor &colour)
{
    m_canvas.lineTo(to, colour);
    update();
}

void GraphView::drawPoint(int n, float T)
{
    drawGraphPoint(m_canvas, n, T);
    update();
}

void GraphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawImage(1, 1, m_canvas.image());
}

} // namespace zanto
