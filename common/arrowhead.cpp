#include "common/arrowhead.h"

#include <cmath>
#include <numbers>

namespace zanto {

std::array<LineF, 2> arrowheadStrokes(const LineF &shaft, bool atEnd, double length,
                                      double halfAngle)
{
    const double tx = atEnd ? shaft.x2 : shaft.x1, ty = atEnd ? shaft.y2 : shaft.y1;
    const double bx = atEnd ? shaft.x1 : shaft.x2, by = atEnd ? shaft.y1 : shaft.y2;
    // Angles count counter-clockwise on the screen, whose y axis points down.
    const double back = std::atan2(-(by - ty), bx - tx);
    auto stroke = [&](double turn) {
        const double a = back + turn * std::numbers::pi / 180.0;
        return LineF{tx, ty, std::round(tx + length * std::cos(a)),
                     std::round(ty - length * std::sin(a))};
    };
    return {stroke(halfAngle), stroke(-halfAngle)};
}

} // namespace zanto
