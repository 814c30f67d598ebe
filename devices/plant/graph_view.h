#pragma once

#include "devices/plant/graph_canvas.h"

#include <QWidget>

namespace zanto {

// The temperature graph (Picture1): a graph canvas shown in a one-pixel border.
class GraphView : public QWidget {
public:
    GraphView(int width, int height, QWidget *parent = nullptr);

    int graphWidth() const { return m_canvas.width(); }
    int graphHeight() const { return m_canvas.height(); }
    const QImage &image() const { return m_canvas.image(); }

    void clear();
    void line(QPointF from, QPointF to, const QColor &colour);
    void pset(QPointF at, const QColor &colour);
    void lineTo(QPointF to, const QColor &colour);
    // The point of graph step n, drawn as drawGraphPoint() draws it.
    void drawPoint(int n, float T);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateChanged();

    GraphCanvas m_canvas;
};

} // namespace zanto
