#pragma once

#include <QColor>
#include <QWidget>

namespace zanto {

// A filled rectangle of the vessel drawing (the oil, Shape3).
class FilledShape : public QWidget {
public:
    explicit FilledShape(QWidget *parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &colour); // repaints only on a change

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill{0, 0, 255};
};

// One straight line of the drawing (a turn of the heater coil, Line1). The widget covers the
// line's bounding box, is transparent elsewhere and lets the mouse through.
class LineShape : public QWidget {
public:
    // from and to are in the parent's coordinates.
    LineShape(QPoint from, QPoint to, QWidget *parent = nullptr);

    QColor lineColor() const { return m_colour; }
    void setLineColor(const QColor &colour); // repaints only on a change

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from;
    QPoint m_to;
    QColor m_colour{0, 0, 0};
};

} // namespace zanto
