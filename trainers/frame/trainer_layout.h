#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// A trainer's window as data. TrainerWindow builds every widget, line and outline from these
// tables; the trainer only wires the behaviour. All positions are logical pixels of the fixed
// client area.
namespace zanto::trainer {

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
    Lamp,     // a round bit lamp (zanto::Lamp): red when lit, hollow when not
};

// One control. name is its control name and becomes its object name ("Command5", "Text2_1").
struct Control {
    const char *name;
    Kind kind;
    const char *text; // UTF-8 caption or initial text; nullptr for none
    QRect rect;
};

// A control array laid out in a row or column: elements prefix_first .. prefix_last, element
// first at origin, each further element `step` away from the one before. A lamp row with bit 7
// at the left starts at bit 0 on the right and steps leftwards.
struct ControlRow {
    const char *prefix;
    Kind kind;
    int first;
    int last;
    QPoint origin;
    QPoint step;
    QSize size;
};

enum class Head { None, AtEnd, AtStart };

// A named line segment ("Line22", or "Line11_8" for element 8 of the array Line11). An arrowhead
// belongs to its shaft: it lights and darkens with it.
struct Line {
    const char *name;
    QLine line;
    Head head = Head::None;
};

// An outline drawn around a group of controls.
struct Outline {
    const char *name;
    QRect rect;
};

// A named path: the lines that light together.
struct PathGroup {
    QString name;
    QStringList lines;
};

// "Shape3_5": the control name of element index of a control array.
QString element(const char *prefix, int index);

// "Line11_8" .. "Line11_15": the names of elements first..last of a line array.
QStringList lineArray(const char *prefix, int first, int last);

struct Layout {
    const char *caption; // UTF-8 window caption
    QSize size;
    std::span<const Control> controls;
    std::span<const ControlRow> rows;
    std::span<const Line> lines;
    std::span<const Outline> outlines;
    std::vector<PathGroup> groups;
};

} // namespace zanto::trainer
