#include "core/diagram/main_diagram.h"

#include "common/translate.h"

#include <string_view>

#include <array>
#include <cstring>

namespace zanto::main_diagram {

namespace {

// Left: address bus across the top, address decoder, memory with its access boxes, data bus.
// Middle: PC, IR, ACC, ALU and the flags. Right: controller, operation decoder, status lamps,
// run buttons, mnemonic and trace. Ports along the bottom.
constexpr Control kControls[] = {
    {"Label1", Kind::Title, "ZANTO", {10, 4, 110, 24}},

    {"Command5", Kind::Block, QT_TRANSLATE_NOOP("Simulator", "アドレスバス"), {40, 34, 160, 22}},
    {"Command9",
     Kind::Block,
     QT_TRANSLATE_NOOP("Simulator", "アドレスデコーダ"),
     {10, 82, 24, 150}},
    {"Label2", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "I/O ポート"), {10, 258, 64, 22}},
    {"Command1", Kind::Block, QT_TRANSLATE_NOOP("Simulator", "メインメモリ"), {50, 100, 84, 84}},
    {"Text25", Kind::HexBox, "0", {50, 190, 84, 20}},
    {"Text2", Kind::HexBox, "0", {50, 212, 84, 20}},
    {"Command8", Kind::Block, QT_TRANSLATE_NOOP("Simulator", "データバス"), {154, 100, 24, 226}},

    {"Text11",
     Kind::Caption,
     QT_TRANSLATE_NOOP("Simulator", "プログラムカウンタ"),
     {250, 29, 120, 18}},
    {"Text20", Kind::HexBox, "0", {398, 48, 30, 18}},
    {"Text10", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "命令レジスタ"), {250, 99, 120, 18}},
    {"Text22", Kind::HexBox, "0", {398, 99, 30, 18}},
    {"Text23", Kind::HexBox, "0", {398, 120, 30, 18}},
    {"Text4",
     Kind::Caption,
     QT_TRANSLATE_NOOP("Simulator", "アキュームレータ"),
     {250, 179, 120, 18}},
    {"Text18", Kind::HexBox, "0", {398, 200, 30, 18}},
    {"Command2",
     Kind::Block,
     QT_TRANSLATE_NOOP("Simulator", "算術論理演算装置（ALU）"),
     {250, 253, 178, 20}},
    {"Text17", Kind::HexBox, "0", {398, 277, 30, 18}},

    {"Text26",
     Kind::Caption,
     QT_TRANSLATE_NOOP("Simulator", "フラグレジスタ"),
     {250, 329, 100, 16}},
    {"Text1", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "キャリー"), {250, 349, 56, 18}},
    {"Text27", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "ゼロ"), {336, 349, 34, 18}},
    {"Text28", Kind::Label, QT_TRANSLATE_NOOP("Simulator", "コントローラへ"), {300, 374, 96, 16}},

    {"Text7", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "入力ポート"), {14, 383, 80, 18}},
    {"Text5", Kind::BitNumbers, "7   6   5   4   3   2   1   0", {16, 404, 140, 12}},
    {"Text16", Kind::HexBox, "0", {160, 416, 32, 18}},
    {"Check1_7", Kind::Switch, nullptr, {15, 434, 16, 16}},
    {"Check1_6", Kind::Switch, nullptr, {33, 434, 16, 16}},
    {"Check1_5", Kind::Switch, nullptr, {51, 434, 16, 16}},
    {"Check1_4", Kind::Switch, nullptr, {69, 434, 16, 16}},
    {"Check1_3", Kind::Switch, nullptr, {87, 434, 16, 16}},
    {"Check1_2", Kind::Switch, nullptr, {105, 434, 16, 16}},
    {"Check1_1", Kind::Switch, nullptr, {123, 434, 16, 16}},
    {"Check1_0", Kind::Switch, nullptr, {141, 434, 16, 16}},

    {"Text6", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "出力ポート"), {250, 403, 80, 18}},
    {"Text24", Kind::BitNumbers, "7   6   5   4   3   2   1   0", {252, 424, 140, 12}},
    {"Text19", Kind::HexBox, "0", {398, 435, 30, 18}},

    {"Command4", Kind::Block, QT_TRANSLATE_NOOP("Simulator", "コントロ｜ラ"), {452, 26, 24, 350}},

    {"Text14", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "命令判別"), {486, 26, 90, 18}},
    {"Text9_1", Kind::Label, " ADD ", {506, 47, 74, 18}},
    {"Text9_2", Kind::Label, " SUB", {506, 71, 74, 18}},
    {"Text9_5", Kind::Label, " NAND", {506, 95, 74, 18}},
    {"Text9_7", Kind::Label, " SHIFT", {506, 119, 74, 18}},
    {"Text9_3", Kind::Label, " LD", {506, 143, 74, 18}},
    {"Text9_4", Kind::Label, " ST", {506, 167, 74, 18}},
    {"Text9_8", Kind::Label, "JPC", {506, 191, 74, 18}},
    {"Text9_0", Kind::Label, "JPNZ", {506, 215, 74, 18}},
    {"Text9_6", Kind::Label, " (all 1: HALT)", {486, 237, 96, 18}},

    {"Text12", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "強制停止"), {590, 26, 76, 18}},
    {"Text13", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "フェッチ/実行"), {586, 74, 80, 18}},
    {"Text15", Kind::Caption, QT_TRANSLATE_NOOP("Simulator", "クロック"), {590, 122, 76, 18}},

    {"Command6", Kind::RunButton, nullptr, {486, 272, 88, 26}},
    {"Command14", Kind::RunButton, nullptr, {578, 272, 88, 26}},
    {"Command7", Kind::RunButton, nullptr, {486, 302, 88, 26}},
    {"Command3", Kind::RunButton, nullptr, {578, 302, 88, 26}},
    {"Text8", Kind::Mnemonic, "", {486, 336, 180, 22}},
    {"Text3", Kind::Trace, "", {486, 364, 180, 98}},
};

constexpr Frame kFrames[] = {
    {"PC", {246, 26, 186, 44}},       {"IR", {246, 96, 186, 46}},
    {"ACC", {246, 176, 186, 46}},     {"ALU", {246, 250, 186, 50}},
    {"FLAGS", {246, 326, 150, 46}},   {"INPORT", {10, 380, 188, 82}},
    {"OUTPORT", {246, 400, 186, 62}},
};

// Register rows show bit 7 on the left; element i of a row stands at x = 252 + (7 - i) * 18.
constexpr LampRow kLampRows[] = {
    {"Shape9", 4, 0, {306, 51}, {kLampPitch, 0}},  // PC, bits 4..0 under IR's bits 4..0
    {"Shape8", 7, 0, {252, 122}, {kLampPitch, 0}}, // IR
    {"Shape3", 7, 0, {252, 202}, {kLampPitch, 0}}, // ACC
    {"Shape4", 7, 0, {252, 280}, {kLampPitch, 0}}, // ALU
    {"Shape11", 0, 0, {310, 352}, {0, 0}},         // CARRY
    {"Shape2", 0, 0, {374, 352}, {0, 0}},          // Z
    {"Shape6", 7, 0, {16, 418}, {kLampPitch, 0}},  // input port
    {"Shape5", 7, 0, {252, 438}, {kLampPitch, 0}}, // output port
    {"Shape7", 0, 7, {490, 50}, {0, 24}},          // operation decoder, 0 at the top
    {"Shape10", 0, 0, {622, 48}, {0, 0}},          // forced stop
    {"Shape10", 1, 2, {606, 96}, {32, 0}},         // fetch, execute
    {"Shape10", 3, 3, {622, 144}, {0, 0}},         // clock
};

// Shafts in order from the source of their path; the arrowheads follow from the last one.
// clang-format off
constexpr Segment kSegments[] = {
    {"Line28", {246, 45, 200, 45}},                                  // PC -> address bus
    {"Line68", {40, 45, 22, 45}},     {"Line71", {22, 45, 22, 82}},   // address bus -> decoder
    {"Line67", {34, 142, 50, 142}},                                  // decoder -> memory
    {"Line19", {134, 142, 154, 142}},                                // memory <-> data bus
    {"Line3", {178, 156, 258, 156}},  {"Line29", {258, 156, 258, 142}}, // data bus -> IR
    {"Line22", {276, 142, 276, 164}}, {"Line20", {276, 164, 452, 164}}, // opcode -> controller
    {"Line24", {348, 96, 348, 84}},                                  // IR address, shared
    {"Line26", {348, 84, 190, 84}},   {"Line17", {190, 84, 190, 56}},   //   -> address bus
    {"Line18", {348, 84, 348, 70}},                                  //   -> PC
    {"Line4", {178, 264, 246, 264}},                                 // data bus -> ALU
    {"Line5", {339, 222, 339, 250}},                                 // ACC -> ALU
    {"Line31", {321, 300, 321, 326}},                                // ALU -> flags
    {"Line16", {246, 290, 222, 290}}, {"Line41", {222, 290, 222, 302}}, // ALU -> data bus
    {"Line15", {222, 302, 178, 302}},
    {"Line23", {178, 200, 246, 200}},                                // data bus -> ACC
    {"Line14", {396, 362, 452, 362}},                                // flags -> controller
    {"Line61", {22, 232, 22, 258}},                                  // decoder -> I/O port
    {"Line11", {166, 380, 166, 326}},                                // input port -> data bus
    {"Line7", {178, 314, 208, 314}},  {"Line12", {208, 314, 208, 431}}, // data bus -> output port
    {"Line10", {208, 431, 246, 431}},
    {"Line2", {432, 36, 444, 36}},    {"Line13", {444, 36, 444, 60}},   // PC increment loop
    {"Line21", {444, 60, 432, 60}},
    {"Line6", {428, 129, 452, 129}},                                 // IR address box -> controller
    {"Line44", {303, 118, 303, 138}, 1},                             // divides IR bits 7-5 from 4-0
};
// clang-format on

constexpr Arrow kArrows[] = {
    {"Line28", true, "Line34", "Line35"},  {"Line71", true, "Line69", "Line70"},
    {"Line67", true, "Line54", "Line55"},  {"Line19", true, "Line36", "Line40"},
    {"Line19", false, "Line27", "Line49"}, {"Line29", true, "Line1", "Line25"},
    {"Line20", true, "Line32", "Line33"},  {"Line17", true, "Line42", "Line43"},
    {"Line18", true, "Line52", "Line53"},  {"Line4", true, "Line56", "Line57"},
    {"Line5", true, "Line58", "Line59"},   {"Line31", true, "Line38", "Line39"},
    {"Line15", true, "Line60", "Line37"},  {"Line23", true, "Line50", "Line51"},
    {"Line14", true, "Line8", "Line9"},    {"Line61", true, "Line64", "Line65"},
    {"Line11", true, "Line47", "Line48"},  {"Line10", true, "Line45", "Line46"},
    {"Line21", true, "Line30", "Line66"},  {"Line6", true, "Line62", "Line63"},
};

// Each path's lines: shaft segments from the source, then the two strokes of its arrowhead.
using Names = const char *const[];
constexpr Names kPcToAddressBus = {"Line28", "Line34", "Line35"};
constexpr Names kAddressBusToDecoder = {"Line68", "Line71", "Line69", "Line70"};
constexpr Names kDecoderToMemory = {"Line67", "Line54", "Line55"};
constexpr Names kMemoryToDataBus = {"Line19", "Line36", "Line40"};
// Line19 is drawn from the memory, so this path runs against it: its arrow is at the start.
constexpr Names kDataBusToMemory = {"Line19", "Line27", "Line49"};
constexpr Names kDataBusToIr = {"Line3", "Line29", "Line1", "Line25"};
constexpr Names kIrOpcodeToController = {"Line22", "Line20", "Line32", "Line33"};
constexpr Names kIrAddressToAddressBus = {"Line24", "Line26", "Line17", "Line42", "Line43"};
constexpr Names kIrAddressToPc = {"Line24", "Line18", "Line52", "Line53"};
constexpr Names kDataBusToAlu = {"Line4", "Line56", "Line57"};
constexpr Names kAccToAlu = {"Line5", "Line58", "Line59"};
constexpr Names kAluToFlags = {"Line31", "Line38", "Line39"};
constexpr Names kAluToDataBus = {"Line16", "Line41", "Line15", "Line60", "Line37"};
constexpr Names kDataBusToAcc = {"Line23", "Line50", "Line51"};
constexpr Names kFlagsToController = {"Line14", "Line8", "Line9"};
constexpr Names kDecoderToIoPort = {"Line61", "Line64", "Line65"};
constexpr Names kInputPortToDataBus = {"Line11", "Line47", "Line48"};
constexpr Names kDataBusToOutputPort = {"Line7", "Line12", "Line10", "Line45", "Line46"};
constexpr Names kPcIncrement = {"Line2", "Line13", "Line21", "Line30", "Line66"};
constexpr Names kNeverLit = {"Line6", "Line62", "Line63"};

using enum Path;
constexpr Route kRoutes[] = {
    {PcToAddressBus, "PC", "Command5", kPcToAddressBus},
    {AddressBusToDecoder, "Command5", "Command9", kAddressBusToDecoder},
    {DecoderToMemory, "Command9", "Command1", kDecoderToMemory},
    {MemoryToDataBus, "Command1", "Command8", kMemoryToDataBus},
    {DataBusToMemory, "Command8", "Command1", kDataBusToMemory},
    {DataBusToIr, "Command8", "IR", kDataBusToIr},
    {IrOpcodeToController, "IR", "Command4", kIrOpcodeToController},
    {IrAddressToAddressBus, "IR", "Command5", kIrAddressToAddressBus},
    {IrAddressToPc, "IR", "PC", kIrAddressToPc},
    {DataBusToAlu, "Command8", "ALU", kDataBusToAlu},
    {AccToAlu, "ACC", "ALU", kAccToAlu},
    {AluToFlags, "ALU", "FLAGS", kAluToFlags},
    {AluToDataBus, "ALU", "Command8", kAluToDataBus},
    {DataBusToAcc, "Command8", "ACC", kDataBusToAcc},
    {FlagsToController, "FLAGS", "Command4", kFlagsToController},
    {DecoderToIoPort, "Command9", "Label2", kDecoderToIoPort},
    {InputPortToDataBus, "INPORT", "Command8", kInputPortToDataBus},
    {DataBusToOutputPort, "Command8", "OUTPORT", kDataBusToOutputPort},
    {PcIncrement, "PC", "PC", kPcIncrement},
    {std::nullopt, "Text23", "Command4", kNeverLit},
};

} // namespace

std::span<const Control> controls()
{
    return kControls;
}
std::span<const Frame> frames()
{
    return kFrames;
}
std::span<const LampRow> lampRows()
{
    return kLampRows;
}
std::span<const Segment> segments()
{
    return kSegments;
}
std::span<const Arrow> arrows()
{
    return kArrows;
}

std::span<const Route> routes()
{
    return kRoutes;
}

std::span<const char *const> pathLineNames(Path path)
{
    for (const Route &route : kRoutes)
        if (route.path == path)
            return route.lines;
    return {};
}

Rect blockRect(const char *name)
{
    for (const Control &control : kControls)
        if (std::strcmp(control.name, name) == 0)
            return control.rect;
    for (const Frame &frame : kFrames)
        if (std::strcmp(frame.name, name) == 0)
            return frame.rect;
    return {};
}

std::array<LineF, 2> arrowStrokes(const Arrow &arrow)
{
    for (const Segment &s : segments())
        if (std::string_view(s.name) == arrow.shaft)
            return arrowheadStrokes(LineF{double(s.line.x1), double(s.line.y1),
                                          double(s.line.x2), double(s.line.y2)},
                                    arrow.atEnd);
    return {};
}

} // namespace zanto::main_diagram
