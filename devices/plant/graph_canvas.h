#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

namespace zanto {

class PlantModel;

// The temperature graph's picture without a window: it keeps what is drawn on it until cleared,
// and its pen remembers the current point. The plant window shows one; zanto-cli draws its
// plots on others, so that a plot looks exactly like the graph a student watched.
class GraphCanvas {
public:
    GraphCanvas(int width, int height);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const QImage &image() const { return m_image; }

    void clear();
    void line(QPointF from, QPointF to, const QColor &colour);
    // Plots a point and makes it the pen's current point.
    void pset(QPointF at, const QColor &colour);
    // A line from the current point, which then moves to `to`.
    void lineTo(QPointF to, const QColor &colour);

    // The part of the picture drawn on since the last call (empty when none), so that a window
    // showing it repaints those pixels and not the whole picture.
    QRect takeChanged();

private:
    void changed(const QRect &rect);

    QImage m_image;
    QPointF m_current;
    QRect m_changed;
};

// The point of graph step n at temperature T, as the plant window draws it after each plant
// step: at n = 0 the 100-degree line across the picture and the first point, else a line on
// from the last point. Restarting the sweep is the model's advanceGraph().
void drawGraphPoint(GraphCanvas &canvas, int n, float T);

} // namespace zanto
