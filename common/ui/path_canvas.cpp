#include "common/ui/path_canvas.h"

#include "common/arrowhead.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace zanto {

std::array<QLineF, 2> arrowheadStrokes(const QLineF &shaft, bool atEnd, qreal length,
                                       qreal halfAngle)
{
    const auto strokes = arrowheadStrokes(LineF{shaft.x1(), shaft.y1(), shaft.x2(), shaft.y2()},
                                          atEnd, length, halfAngle);
    auto toQ = [](const LineF &l) { return QLineF(l.x1, l.y1, l.x2, l.y2); };
    return {toQ(strokes[0]), toQ(strokes[1])};
}

PathCanvas::PathCanvas(QWidget *parent) : QWidget(parent) {}

void PathCanvas::setLines(std::vector<CanvasLine> lines)
{
    m_lines = std::move(lines);
    m_lit.assign(m_lines.size(), false);
    m_index.clear();
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i)
        m_index.insert(m_lines[i].name, i);
    update();
}

void PathCanvas::setFrames(std::vector<CanvasFrame> frames)
{
    m_frames = std::move(frames);
    update();
}

QRect PathCanvas::lineBounds(int index) const
{
    const CanvasLine &l = m_lines[index];
    const int margin = static_cast<int>(std::ceil(l.width)) + 1;
    return QRectF(l.line.p1(), l.line.p2())
        .normalized()
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

void PathCanvas::setLineLit(int index, bool lit)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()) || m_lit[index] == lit)
        return;
    m_lit[index] = lit;
    update(lineBounds(index));
}

void PathCanvas::setLinesLit(const QStringList &names, bool lit)
{
    for (const QString &name : names)
        setLineLit(lineIndex(name), lit);
}

void PathCanvas::darkenAll()
{
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i)
        setLineLit(i, false);
}

void PathCanvas::setIdleColor(const QColor &colour) {
    if (colour == m_idleColor)
        return;
    m_idleColor = colour;
    update();
}

bool PathCanvas::isLit(const QString &name) const
{
    const int i = lineIndex(name);
    return i >= 0 && m_lit[i];
}

QColor PathCanvas::lineColor(const QString &name) const
{
    return isLit(name) ? m_litColor : m_idleColor;
}

QStringList PathCanvas::litLines() const
{
    QStringList names;
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i)
        if (m_lit[i])
            names << m_lines[i].name;
    return names;
}

void PathCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());

    painter.setPen(QPen(m_idleColor, 1));
    painter.setBrush(Qt::NoBrush);
    for (const CanvasFrame &frame : m_frames)
        painter.drawRect(frame.rect.adjusted(0, 0, -1, -1));

    // Idle lines first, so that a lit line sharing pixels with an idle one shows green.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (bool litPass : {false, true}) {
        for (int i = 0; i < static_cast<int>(m_lines.size()); ++i) {
            if (m_lit[i] != litPass)
                continue;
            const CanvasLine &l = m_lines[i];
            // The region, not its bounding rectangle: changes scattered over the diagram are
            // painted together, and lines between them need no drawing.
            if (!event->region().intersects(lineBounds(i)))
                continue;
            const bool diagonal = l.line.dx() != 0 && l.line.dy() != 0;
            painter.setRenderHint(QPainter::Antialiasing, diagonal);
            painter.setPen(QPen(litPass ? m_litColor : m_idleColor, l.width, Qt::SolidLine,
                                Qt::SquareCap, Qt::MiterJoin));
            painter.drawLine(l.line);
        }
    }
}

} // namespace zanto
