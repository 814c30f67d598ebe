#pragma once

#include "core/diagram/main_diagram.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

// The plain tables of the main window's diagram in Qt's types, for the desktop window and its
// tests.
namespace zanto::main_diagram {

inline QPoint toQPoint(Point p)
{
    return {p.x, p.y};
}
inline QSize toQSize(Size s)
{
    return {s.width, s.height};
}
inline QRect toQRect(Rect r)
{
    return {r.x, r.y, r.width, r.height};
}
inline QLine toQLine(Line l)
{
    return {l.x1, l.y1, l.x2, l.y2};
}

// The lines of a route or a path, as the window lights them.
QStringList routeLines(const Route &route);
const QStringList &pathLines(Path path);

} // namespace zanto::main_diagram
