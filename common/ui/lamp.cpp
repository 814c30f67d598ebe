#include "common/ui/lamp.h"

#include <QCoreApplication>
#include <QPainter>

namespace zanto {

Lamp::Lamp(QWidget *parent) : QWidget(parent)
{
    // Lamps sit on a drawn diagram; only the circle is theirs.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    describe();
}

// A screen reader hears the lamp's name (its caption, given by the window) and whether it is lit.
void Lamp::describe()
{
    setAccessibleDescription(m_lit ? QCoreApplication::translate("Lamp", "点灯")
                                   : QCoreApplication::translate("Lamp", "消灯"));
}

void Lamp::setLit(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    describe();
    update();
}

void Lamp::setFillColor(const QColor &colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    update();
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(m_lit ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace zanto
