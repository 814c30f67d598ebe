#include "devices/plant/graph_canvas.h"

#include "devices/plant/plant_model.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace zanto {

namespace {

const QColor kBackground{255, 255, 255};

// Far-off points of an extreme temperature are clamped before the painter sees them.
QPointF tame(QPointF p, const QImage &image)
{
    const double limit = 10.0 * std::max(image.width(), image.height());
    return {std::clamp(p.x(), -limit, limit), std::clamp(p.y(), -limit, limit)};
}

} // namespace

GraphCanvas::GraphCanvas(int width, int height) : m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(kBackground);
}

void GraphCanvas::clear()
{
    m_image.fill(kBackground);
    m_current = {};
    changed(m_image.rect());
}

void GraphCanvas::line(QPointF from, QPointF to, const QColor &colour)
{
    const QPointF a = tame(from, m_image);
    const QPointF b = tame(to, m_image);
    QPainter painter(&m_image);
    painter.setPen(QPen(colour, 1));
    painter.drawLine(a, b);
    changed(QRectF(a, b).normalized().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void GraphCanvas::pset(QPointF at, const QColor &colour)
{
    m_current = at;
    const QPointF p = tame(at, m_image);
    const QPoint pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
    if (m_image.rect().contains(pixel)) {
        m_image.setPixelColor(pixel, colour);
        changed(QRect(pixel, QSize(1, 1)));
    }
}

void GraphCanvas::changed(const QRect &rect)
{
    m_changed |= rect.intersected(m_image.rect());
}

QRect GraphCanvas::takeChanged()
{
    return std::exchange(m_changed, QRect());
}

void GraphCanvas::lineTo(QPointF to, const QColor &colour)
{
    line(m_current, to, colour);
    m_current = to;
}

void drawGraphPoint(GraphCanvas &canvas, int n, float T)
{
    const double width = canvas.width();
    const double height = canvas.height();
    const QPointF point(graphX(n, width), graphY(T, height));
    if (n == 0) {
        canvas.line({0, height / 2}, {width, height / 2}, Qt::black);
        canvas.pset(point, Qt::red);
    } else {
        canvas.lineTo(point, Qt::red);
    }
}

} // namespace zanto
