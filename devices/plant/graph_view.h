#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace zanto {

// The temperature graph (Picture1): a picture that keeps what is drawn on it until cleared,
// with a pen that remembers its current point.
class GraphView : public QWidget {
public:
    GraphView(int width, int height, QWidget *parent = nullptr);

    int graphWidth() const { return m_image.width(); }
    int graphHeight() const { return m_image.height(); }
    const QImage &image() const { return m_image; }

    void clear();
    void line(QPointF from, QPointF to, const QColor &colour);
    // Plots a point and makes it the pen's current point.
    void pset(QPointF at, const QColor &colour);
    // A line from the current point, which then moves to `to`.
    void lineTo(QPointF to, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Schedules a repaint of a rectangle of the picture, in picture coordinates.
    void updateImageRect(const QRect &rect);

    QImage m_image;
    QPointF m_current;
};

} // namespace zanto
