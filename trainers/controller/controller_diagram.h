#pragma once

#include <QHash>
#include <QLineF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

// The drawing of the controller trainer as data: where every control stands (logical pixels of
// the fixed-size window), every line segment of every wire, and which segments make up each
// named wire. The window builds itself from these tables and lights wires by name.
namespace zanto::controller_diagram {

inline constexpr QSize kClientSize{1064, 656};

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

struct Control {
    QString name; // object name; empty for fixed drawings without one
    Kind kind;
    QString text;
    QRect rect;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter; // of a caption
};
const std::vector<Control> &controls();

// One straight piece of a wire. The first segment of a wire carries the wire's name, the others
// "name/2", "name/3", ...; fixed drawings have wires of their own that are never lit.
struct Segment {
    QString name;
    QString wire;
    QLineF line;
    qreal width;
};
const std::vector<Segment> &segments();

// Segment names of each wire.
const QHash<QString, QStringList> &wireSegments();

// The outline of the microcode ROM.
QRect romFrame();

} // namespace zanto::controller_diagram
