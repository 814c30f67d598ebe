#pragma once

#include <QColor>
#include <QHash>
#include <QLineF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

namespace zanto {

// One named line segment of a diagram, in logical pixels of the canvas.
struct CanvasLine {
    QString name;
    QLineF line;
    qreal width = 2;
};

// An outline drawn around a group of controls (a register, a port).
struct CanvasFrame {
    QString name;
    QRect rect;
};

// The two strokes of an arrowhead whose tip is the end of the shaft (or its start when atEnd is
// false), each running back from the tip at halfAngle degrees to the shaft.
std::array<QLineF, 2> arrowheadStrokes(const QLineF &shaft, bool atEnd = true, qreal length = 7,
                                       qreal halfAngle = 28);

// Paints the lines and frames of a block diagram beneath its child controls. The geometry is
// data given once; lighting a line only changes its colour, and only the changed lines are
// repainted.
class PathCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PathCanvas(QWidget *parent = nullptr);

    void setLines(std::vector<CanvasLine> lines);
    void setFrames(std::vector<CanvasFrame> frames);
    const std::vector<CanvasLine> &lines() const { return m_lines; }
    const std::vector<CanvasFrame> &frames() const { return m_frames; }

    // Index of a line by name, -1 when there is none.
    int lineIndex(const QString &name) const { return m_index.value(name, -1); }
    bool hasLine(const QString &name) const { return m_index.contains(name); }

    void setLineLit(int index, bool lit);
    // Unknown names are ignored.
    void setLinesLit(const QStringList &names, bool lit);
    void darkenAll();

    bool isLit(const QString &name) const;
    QColor lineColor(const QString &name) const;
    // Names of the lit lines, in the order of the geometry.
    QStringList litLines() const;

    QColor litColor() const { return m_litColor; }
    QColor idleColor() const { return m_idleColor; }
    // Black by default; a diagram drawn in the desktop's colours passes its window-text colour.
    void setIdleColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect lineBounds(int index) const;

    std::vector<CanvasLine> m_lines;
    std::vector<bool> m_lit;
    std::vector<CanvasFrame> m_frames;
    QHash<QString, int> m_index;
    QColor m_litColor{0, 255, 0};
    QColor m_idleColor{0, 0, 0};
};

} // namespace zanto
