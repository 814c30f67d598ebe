#pragma once

#include "common/arrowhead.h"
#include "core/machine/paths.h"

#include <array>

#include <optional>
#include <span>

// The block diagram of the full main window as plain data: where every control, frame, lamp and
// line segment stands (logical pixels of the fixed-size client area), and which lines make up
// each data path. The desktop window builds itself from these tables, and the web edition draws
// its page from them.
namespace zanto::main_diagram {

struct Point {
    int x = 0;
    int y = 0;
};
struct Size {
    int width = 0;
    int height = 0;
};
// Top left corner, width and height.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
struct Line {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

inline constexpr Size kClientSize{672, 466};

enum class Kind {
    Title,      // Label1
    Block,      // a captioned button standing for a block; only Command1 reacts to a click
    Caption,    // a grey box with a fixed text
    Label,      // plain text on the background
    BitNumbers, // "7   6   5 ..." spaced to stand over a lamp row
    HexBox,
    Switch,    // an input switch Check1_i
    Mnemonic,  // Text8
    Trace,     // Text3
    RunButton, // Command6, Command7, Command14, Command3: created by run control, placed here
};

struct Control {
    const char *name;
    Kind kind;
    const char *text; // UTF-8; nullptr for none
    Rect rect;
};
std::span<const Control> controls();

// Outlines around the parts of a register or port.
struct Frame {
    const char *name;
    Rect rect;
};
std::span<const Frame> frames();

// A row or column of lamps named prefix_i, from element first to element last, each `step` away
// from the one before.
struct LampRow {
    const char *prefix;
    int first;
    int last;
    Point origin; // top left of element first
    Point step;
};
inline constexpr int kLampSize = 12;
inline constexpr int kLampPitch = 18; // horizontal distance between the lamps of a register row
std::span<const LampRow> lampRows();

// A named straight segment: a piece of a data path or the divider of the IR row.
struct Segment {
    const char *name;
    Line line;
    int width = 2; // pixels; the divider is a thin line
};
std::span<const Segment> segments();

// A two-stroke arrowhead at the end (or the start) of a shaft segment.
struct Arrow {
    const char *shaft;
    bool atEnd;
    const char *left;
    const char *right;
};
std::span<const Arrow> arrows();
// The strokes of an arrowhead as every face draws them: left, then right.
std::array<LineF, 2> arrowStrokes(const Arrow &arrow);

// One data path: where it comes from and goes to (names of controls or frames), and its lines,
// shaft segments in order from the source followed by the two strokes of its arrowhead.
struct Route {
    std::optional<Path> path; // empty for the line that is drawn but never lit
    const char *from;
    const char *to;
    std::span<const char *const> lines;
};
std::span<const Route> routes();

// The line names of a path, as a window lights them.
std::span<const char *const> pathLineNames(Path path);

// The rectangle of a control or frame by name; an empty rectangle for an unknown name.
Rect blockRect(const char *name);

} // namespace zanto::main_diagram
