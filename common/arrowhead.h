#pragma once

#include <array>

namespace zanto {

// A line in logical pixels.
struct LineF {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The two strokes of an arrowhead whose tip is the end of the shaft (or its start when atEnd is
// false), each running back from the tip at halfAngle degrees to the shaft, `length` long, its
// far end on a whole pixel so that it stays crisp on a 1:1 canvas. Every face draws these.
std::array<LineF, 2> arrowheadStrokes(const LineF &shaft, bool atEnd = true, double length = 7,
                                      double halfAngle = 28);

} // namespace zanto
