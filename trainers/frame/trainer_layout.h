#pragma once

#include "common/translate.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

// A trainer's window as data, plain C++: the desktop's TrainerWindow builds every widget, line and
// outline from these tables, and the page draws the same tables through the module. All
// positions are logical pixels of the fixed client area.
namespace zanto::trainer {

struct Point {
    int x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator*(int k) const { return {x * k, y * k}; }
};

struct Size {
    int width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(int w, int h) : width(w), height(h) {}
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Point at, Size size) : x(at.x), y(at.y), width(size.width), height(size.height)
    {
    }
};

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    constexpr Segment() = default;
    // Whole pixels or fractions alike, without a narrowing brace.
    template <class A, class B, class C, class D>
    constexpr Segment(A a, B b, C c, D d)
        : x1(static_cast<double>(a)), y1(static_cast<double>(b)), x2(static_cast<double>(c)),
          y2(static_cast<double>(d))
    {
    }
};

enum class Kind {
    Button,   // an action button (QPushButton), light grey; the trainer connects clicked()
    Block,    // a captioned box standing for a block of the diagram; clicking it does nothing
    Caption,  // a sunken box with a fixed text, possibly several lines; no action
    Label,    // plain text on the background
    Title,    // the large heading of the window
    TextBox,  // a one-line box the student types into (QLineEdit)
    HexBox,   // a one-line box the program writes a hex value into (zanto::HexBox)
    Switch,   // a bit switch: a check box without caption
    CheckBox, // a check box with its caption
    Group,    // a group frame with its caption; the options that follow stand in it
    Option,   // an option button with its caption, one of the group's
    Lamp,     // a round bit lamp (zanto::Lamp): red when lit, hollow when not
};

// One control. name is its control name and becomes its object name ("Command5", "Text2_1").
struct Control {
    const char *name;
    Kind kind;
    const char *text; // UTF-8 caption or initial text; nullptr for none
    Rect rect;
};

// A control array laid out in a row or column: elements prefix_first .. prefix_last, element
// first at origin, each further element `step` away from the one before. A lamp row with bit 7
// at the left starts at bit 0 on the right and steps leftwards.
struct ControlRow {
    const char *prefix;
    Kind kind;
    int first;
    int last;
    Point origin;
    Point step;
    Size size;
};

enum class Head { None, AtEnd, AtStart };

// A named line segment ("Line22", or "Line11_8" for element 8 of the array Line11). An arrowhead
// belongs to its shaft: it lights and darkens with it.
struct Line {
    const char *name;
    Segment line;
    Head head = Head::None;
    double width = 2;
};

// An outline drawn around a group of controls.
struct Outline {
    const char *name;
    Rect rect;
};

// A named path: the lines that light together.
struct PathGroup {
    std::string name;
    std::vector<std::string> lines;
};

// "Shape3_5": the control name of element index of a control array.
std::string elementName(const char *prefix, int index);

// "Line11_8" .. "Line11_15": the names of elements first..last of a line array.
std::vector<std::string> lineArray(const char *prefix, int first, int last);

// The lines of several paths as one.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts);


// What a screen reader calls a control without a caption of its own (a box, a switch, a lamp):
// the text of the caption that stands beside it on the window. `control` is a control's name, a
// row's first element's name ("Shape5_3") or a row's prefix. bit: kEachBit names a row's
// elements with their bit ("アキュームレータ ビット3"), the element's index counted from the
// row's first; kNoBit names them all alike; 0..7 is the bit a single control stands for.
inline constexpr int kEachBit = -2;
inline constexpr int kNoBit = -1;
struct AccessibleName {
    const char *control;
    const char *text; // UTF-8, translated in the context "Trainer" as the captions are
    int bit = kEachBit;
};

struct Layout {
    const char *caption; // UTF-8 window caption
    Size size;
    std::span<const Control> controls;
    std::span<const ControlRow> rows;
    std::span<const Line> lines;
    std::span<const Outline> outlines;
    std::vector<PathGroup> groups;
    std::span<const AccessibleName> names = {};
};

// Every control of the layout, the rows' elements too, with the rectangle it stands in and its
// accessible name: a captioned control's own caption, else the layout's name for it (nullptr
// when it has none); bit is -1 unless the name is a row's and the element adds its bit.
struct PlacedControl {
    std::string name;
    Kind kind;
    const char *text;
    Rect rect;
    const char *label = nullptr;
    int bit = -1;
};
std::vector<PlacedControl> placedControls(const Layout &layout);

// The control's accessible name in the chosen language ("アキュームレータ ビット3"); empty for
// a control without one.
std::string accessibleName(const PlacedControl &c);

// The names of the controls a student can reach with Tab, in reading order: line by line from
// the top, left to right within a line. Controls share a line when each one's vertical middle
// lies within the other's height.
std::vector<std::string> readingOrder(const std::vector<PlacedControl> &controls);

} // namespace zanto::trainer
