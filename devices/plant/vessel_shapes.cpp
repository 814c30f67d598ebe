#include "devices/plant/vessel_shapes.h"

#include <QPainter>

namespace zanto {

namespace {
constexpr int kLineWidth = 3;
}

FilledShape::FilledShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FilledShape::setFillColor(const QColor &colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    update();
}

void FilledShape::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_fill);
}

LineShape::LineShape(QPoint from, QPoint to, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect box = QRect(from, to).normalized().adjusted(-kLineWidth, -kLineWidth, kLineWidth,
                                                             kLineWidth);
    setGeometry(box);
    m_from = from - box.topLeft();
    m_to = to - box.topLeft();
}

void LineShape::setLineColor(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_colour, kLineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(m_from, m_to);
}

} // namespace zanto
