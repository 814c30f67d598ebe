#include "trainers/alu/alu_layout.h"

#include "common/arrowhead.h"

#include <cmath>
#include <vector>

namespace zanto::alu {

namespace {

using trainer::Control;
using trainer::ControlRow;
using trainer::Head;
using trainer::Kind;
using trainer::Line;

constexpr int kPitch = 20;
constexpr trainer::Size kLamp{12, 12};
constexpr trainer::Size kSwitch{16, 16};
constexpr int kAluTop = 266;
constexpr int kAluBottom = 322;

const Control kControls[] = {
    {"Label1", Kind::Title, QT_TRANSLATE_NOOP("Trainer", "算術論理演算ユニット"), {12, 6, 300, 28}},

    {"Label2", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "アキュームレータ"), {12, 42, 160, 18}},
    {"Text18", Kind::HexBox, "0", {178, 72, 36, 20}},
    {"Label3", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "8ビット　データ"), {236, 42, 100, 18}},
    {"Label4", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "メインメモリより"), {336, 42, 110, 18}},
    {"Text2", Kind::HexBox, "0", {402, 72, 36, 20}},

    {"Label5", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "命令レジスタ"), {458, 6, 120, 18}},
    {"Label6", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "上位３ビット"), {450, 42, 76, 18}},
    {"Label7", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "下位５ビット(全て)"), {527, 42, 109, 18}},
    {"Check1", Kind::CheckBox, QT_TRANSLATE_NOOP("Trainer", "全部０または１"), {530, 96, 104, 18}},
    {"Label8",
     Kind::Caption,
     QT_TRANSLATE_NOOP("Trainer",
                       "DECODE\n000  ADD \n001  SUB\n010  NAND\n011  SHIFT\n1XX  その他"),
     {458, 136, 92, 100}},
    {"Label9",
     Kind::Caption,
     "CONTROLLER\n JUMP\n ADD \n SUB\n LOAD\n STORE\n NAND\n SHIFT\n NOP",
     {560, 136, 76, 150}},

    {"Command2",
     Kind::Block,
     QT_TRANSLATE_NOOP("Trainer", "算術論理演算装置(ALU)"),
     {40, kAluTop, 340, kAluBottom - kAluTop}},

    {"Label10", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "フラグレジスタ"), {422, 326, 110, 16}},
    {"Label11", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "キャリー"), {450, 284, 70, 18}},
    {"Label12", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "ゼロ"), {450, 302, 70, 18}},
    {"Shape2", Kind::Lamp, nullptr, {trainer::Point(432, 287), kLamp}},
    {"Shape8", Kind::Lamp, nullptr, {trainer::Point(432, 305), kLamp}},

    {"Text17", Kind::HexBox, "0", {302, 340, 36, 20}},

    {"Shape10", Kind::Lamp, nullptr, {trainer::Point(60, 372), trainer::Size(14, 14)}},
    {"Label13", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "クロック"), {44, 388, 60, 18}},

    // Bus widths.
    {"Label14", Kind::Label, "8", {100, 150, 10, 14}},
    {"Label15", Kind::Label, "8", {324, 150, 10, 14}},
    {"Label16", Kind::Label, "8", {218, 324, 10, 14}},
    {"Label17", Kind::Label, "3", {490, 116, 10, 14}},
    {"Label18", Kind::Label, "4", {436, 232, 10, 14}},

    {"Command6", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "クロック入力"), {20, 414, 110, 28}},
    {"Command3", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "リセット"), {444, 414, 80, 28}},
    {"Command4", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "閉じる"), {540, 414, 80, 28}},
};

// Element 0 (bit 0) of each row stands at the right.
const ControlRow kRows[] = {
    {"Shape6", Kind::Lamp, 0, 7, {18 + 7 * kPitch, 66}, {-kPitch, 0}, kLamp},
    {"Check6", Kind::Switch, 0, 7, {16 + 7 * kPitch, 84}, {-kPitch, 0}, kSwitch},
    {"Shape3", Kind::Lamp, 0, 7, {242 + 7 * kPitch, 66}, {-kPitch, 0}, kLamp},
    {"Check3", Kind::Switch, 0, 7, {240 + 7 * kPitch, 84}, {-kPitch, 0}, kSwitch},
    {"Shape5", Kind::Lamp, 0, 2, {462 + 2 * kPitch, 66}, {-kPitch, 0}, kLamp},
    {"Check5", Kind::Switch, 0, 2, {460 + 2 * kPitch, 84}, {-kPitch, 0}, kSwitch},
    {"Shape5", Kind::Lamp, 3, 4, {566, 66}, {-kPitch, 0}, kLamp},
    {"Shape4", Kind::Lamp, 0, 7, {142 + 7 * kPitch, 344}, {-kPitch, 0}, kLamp},
};

// The boxes, switches and lamps by the captions beside them; the result has none but the ALU's.
const trainer::AccessibleName kNames[] = {
    {"Text18", QT_TRANSLATE_NOOP("Trainer", "アキュームレータ")},
    {"Check6", QT_TRANSLATE_NOOP("Trainer", "アキュームレータ")},
    {"Shape6", QT_TRANSLATE_NOOP("Trainer", "アキュームレータ")},
    {"Text2", QT_TRANSLATE_NOOP("Trainer", "メインメモリより")},
    {"Check3", QT_TRANSLATE_NOOP("Trainer", "8ビット　データ")},
    {"Shape3", QT_TRANSLATE_NOOP("Trainer", "8ビット　データ")},
    {"Check5", QT_TRANSLATE_NOOP("Trainer", "上位３ビット")},
    {"Shape5_3", QT_TRANSLATE_NOOP("Trainer", "下位５ビット(全て)"), trainer::kNoBit},
    {"Shape5", QT_TRANSLATE_NOOP("Trainer", "上位３ビット")},
    {"Text17", QT_TRANSLATE_NOOP("Trainer", "算術論理演算装置(ALU)")},
    {"Shape4", QT_TRANSLATE_NOOP("Trainer", "算術論理演算装置(ALU)")},
    {"Shape2", QT_TRANSLATE_NOOP("Trainer", "キャリー")},
    {"Shape8", QT_TRANSLATE_NOOP("Trainer", "ゼロ")},
    {"Shape10", QT_TRANSLATE_NOOP("Trainer", "クロック")},
};

// A shaft whose arrowhead strokes carry names of their own, so that each lights by name.
void addArrow(std::vector<Line> &lines, const char *shaft, trainer::Segment line, const char *left,
              const char *right)
{
    lines.push_back({shaft, line});
    const auto strokes = arrowheadStrokes(LineF{static_cast<double>(line.x1), static_cast<double>(line.y1),
                                                static_cast<double>(line.x2), static_cast<double>(line.y2)});
    const auto whole = [](const LineF &l) {
        const auto r = [](double v) { return static_cast<int>(std::lround(v)); };
        return trainer::Segment(r(l.x1), r(l.y1), r(l.x2), r(l.y2));
    };
    lines.push_back({left, whole(strokes[0])});
    lines.push_back({right, whole(strokes[1])});
}

} // namespace

const trainer::Layout &aluLayout()
{
    static const trainer::Layout layout = [] {
        static std::vector<Line> lines;
        // Operand path: the decoder's control lines into the ALU ...
        lines.push_back({"Line13", {500, 236, 500, 250}});
        lines.push_back({"Line6", {500, 250, 360, 250}});
        addArrow(lines, "Line8", {360, 250, 360, kAluTop - 1}, "Line3", "Line7");
        // ... the accumulator and the data operand into the ALU ...
        addArrow(lines, "Line4", {96, 108, 96, kAluTop - 1}, "Line56", "Line57");
        addArrow(lines, "Line5", {320, 108, 320, kAluTop - 1}, "Line58", "Line59");
        // ... and the clock.
        addArrow(lines, "Line1", {67, 370, 67, kAluBottom + 1}, "Line2", "Line21");
        // Flag path.
        addArrow(lines, "Line31", {380, 294, 421, 294}, "Line38", "Line39");
        // Never lit: width marks, the result bus and the instruction register to the decoder.
        lines.push_back({"Line60", {90, 162, 102, 150}});
        lines.push_back({"Line61", {314, 162, 326, 150}});
        lines.push_back({"Line62", {204, 336, 216, 324}});
        lines.push_back({"Line63", {426, 256, 434, 244}});
        lines.push_back({"Line40", {210, kAluBottom, 210, 338}, Head::AtEnd});
        lines.push_back({"Line41", {482, 104, 482, 135}, Head::AtEnd});
        lines.push_back({"Line64", {476, 130, 488, 118}});
        lines.push_back({"Line42", {550, 186, 559, 186}, Head::AtEnd});

        static const std::vector<trainer::Outline> outlines{
            {"Flags", {422, 280, 100, 44}},
            {"Register", {454, 60, 180, 58}},
        };
        const std::vector<std::string> operand{"Line13", "Line6",  "Line8",  "Line3", "Line7",
                                  "Line4",  "Line56", "Line57", "Line5", "Line58",
                                  "Line59", "Line1",  "Line2",  "Line21"};
        const std::vector<std::string> flag{"Line31", "Line38", "Line39"};
        return trainer::Layout{QT_TRANSLATE_NOOP("Trainer", "算術論理演算ユニット(ALU)"),
                               {640, 452},
                               kControls,
                               kRows,
                               lines,
                               outlines,
                               {{kOperandPath, operand}, {kFlagPath, flag}},
                               kNames};
    }();
    return layout;
}

} // namespace zanto::alu
