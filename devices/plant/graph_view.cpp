#include "devices/plant/graph_view.h"

#include <QPainter>

#include <algorithm>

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

GraphView::GraphView(int width, int height, QWidget *parent)
    : QWidget(parent), m_image(width, height, QImage::Format_RGB32)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(width + 2, height + 2); // one pixel of border around the picture
    m_image.fill(kBackground);
}

void GraphView::clear()
{
    m_image.fill(kBackground);
    m_current = {};
    update();
}

void GraphView::line(QPointF from, QPointF to, const QColor &colour)
{
    const QPointF a = tame(from, m_image);
    const QPointF b = tame(to, m_image);
    QPainter painter(&m_image);
    painter.setPen(QPen(colour, 1));
    painter.drawLine(a, b);
    // Only the pixels of the new segment changed: one plant step repaints a few pixels of the
    // picture, not all of it.
    updateImageRect(QRectF(a, b).normalized().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void GraphView::pset(QPointF at, const QColor &colour)
{
    m_current = at;
    const QPointF p = tame(at, m_image);
    const QPoint pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
    if (m_image.rect().contains(pixel)) {
        m_image.setPixelColor(pixel, colour);
        updateImageRect(QRect(pixel, QSize(1, 1)));
    }
}

void GraphView::updateImageRect(const QRect &rect)
{
    // The picture sits inside a one-pixel border.
    const QRect shown = rect.intersected(m_image.rect());
    if (!shown.isEmpty())
        update(shown.translated(1, 1));
}

void GraphView::lineTo(QPointF to, const QColor &colour)
{
    line(m_current, to, colour);
    m_current = to;
}

void GraphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawImage(1, 1, m_image);
}

} // namespace zanto
