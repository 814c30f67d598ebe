#pragma once

#include "common/arrowhead.h"

#include <map>
#include <string>
#include <vector>

// The drawing of the controller trainer as data, plain C++: where every control stands (logical
// pixels of the fixed-size window), every line segment of every wire, and which segments make up
// each named wire. The desktop window and the page build themselves from these tables and light
// wires by name.
namespace zanto::controller_diagram {

struct Size {
    int width, height;
};
inline constexpr Size kClientSize{1064, 656};

// A rectangle with the edges and the centre as the window toolkit counts them: right() and
// bottom() are the last pixel inside.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr int left() const { return x; }
    constexpr int top() const { return y; }
    constexpr int right() const { return x + width - 1; }
    constexpr int bottom() const { return y + height - 1; }
    constexpr int centerY() const { return (top() + bottom()) / 2; }
};

struct PointF {
    double x = 0, y = 0;
    constexpr PointF(double x_, double y_) : x(x_), y(y_) {}
    constexpr PointF operator+(PointF o) const { return {x + o.x, y + o.y}; }
    constexpr PointF operator-(PointF o) const { return {x - o.x, y - o.y}; }
};

enum class Kind {
    Frame,     // a captioned group frame ("命令レジスタ")
    Box,       // a block outline with its caption ("DECODER", "NOT")
    Caption,   // plain text ("ADD", "S0", "制御論理回路")
    Digit,     // a bus-width digit
    Check,     // Check1_i, Check2, Check3
    StateText, // Text1, Text3
    Output,    // decoder output Command2_k
    RomRow,    // microcode ROM row Command1_r
    Signal,    // control signal label Label4_k
    Button,    // Command9, Command13, Command14
};

// How a caption stands in its rectangle; both kinds are centred vertically.
enum class Align { Left, Right };

struct Control {
    std::string name; // object name; empty for fixed drawings without one
    Kind kind;
    std::string text; // UTF-8
    Rect rect;
    Align alignment = Align::Left; // of a caption
};
const std::vector<Control> &controls();

// One straight piece of a wire. The first segment of a wire carries the wire's name, the others
// "name/2", "name/3", ...; fixed drawings have wires of their own that are never lit.
struct Segment {
    std::string name;
    std::string wire;
    LineF line;
    double width;
};
const std::vector<Segment> &segments();

// Segment names of each wire.
const std::map<std::string, std::vector<std::string>> &wireSegments();

// The outline of the microcode ROM.
Rect romFrame();

} // namespace zanto::controller_diagram
