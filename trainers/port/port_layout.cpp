#include "trainers/port/port_layout.h"

#include <array>

namespace zanto {

namespace {

using trainer::Control;
using trainer::ControlRow;
using trainer::Head;
using trainer::Kind;
using trainer::Line;
using trainer::Outline;

constexpr int kBusY = 210;
constexpr int kPortY = 290;
constexpr int kInX = 40;     // left edge of the input port
constexpr int kSwStep = 30;
constexpr int kOutX = 372;   // left edge of the output port's flip-flop of bit 7
constexpr int kFfStep = 38;

#define D_FF(bit, column)                                                                          \
    Control { "Label20_" #bit, Kind::Label, "D-FF", {kOutX + (column) * kFfStep + 2, kPortY + 46, 34, 14} }

const std::array kControls = {
    Control{"Label1", Kind::Title, QT_TRANSLATE_NOOP("Trainer", "I/O ポート"), {20, 8, 200, 28}},
    Control{"Frame1", Kind::Group, QT_TRANSLATE_NOOP("Trainer", "アドレス"), kAddressFrame},
    Control{"Option1", Kind::Option, "00H - 1DH", kAddressOption(0)},
    Control{"Option2", Kind::Option, "1EH", kAddressOption(1)},
    Control{"Option3", Kind::Option, "1FH", kAddressOption(2)},
    Control{"Command8", Kind::Block, QT_TRANSLATE_NOOP("Trainer", "アドレスデコーダ"), {230, 80, 150, 48}},
    Control{"Label2", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "アドレスデコーダより"), {420, 62, 180, 18}},
    Control{"Text1", Kind::TextBox, QT_TRANSLATE_NOOP("Trainer", "入力ポート"), {420, 84, 120, 24}},
    Control{"Label3", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "データバス"), {20, kBusY - 22, 90, 18}},
    Control{"Text4", Kind::TextBox, "0", {30, kBusY + 24, 60, 24}},
    Control{"Label4",
            Kind::Label,
            QT_TRANSLATE_NOOP("Trainer", "入力ポート"),
            {kInX, kPortY + 6, 120, 16}},
    Control{"Label5", Kind::Label, "ADDRESS:  1EH", {kInX, kPortY + 24, 140, 16}},
    Control{"Label6",
            Kind::Label,
            QT_TRANSLATE_NOOP("Trainer", "出力ポート"),
            {kOutX, kPortY + 6, 120, 16}},
    Control{"Label7", Kind::Label, "ADDRESS:  1FH", {kOutX + 130, kPortY + 6, 140, 16}},
    Control{"Label9", Kind::Label, "8", {278, kBusY + 30, 12, 16}},
    Control{"Label10", Kind::Label, "8", {566, kBusY + 30, 12, 16}},
    Control{
        "Command6", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "クロック"), {kOutX, 420, 100, 32}},
    Control{"Command3",
            Kind::Button,
            QT_TRANSLATE_NOOP("Trainer", "リセット"),
            {kOutX + 110, 420, 100, 32}},
    Control{"Command4", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "閉じる"), {600, 428, 90, 32}},
    // The flip-flop captions, bit 7 at the left.
    D_FF(7, 0),
    D_FF(6, 1),
    D_FF(5, 2),
    D_FF(4, 3),
    D_FF(3, 4),
    D_FF(2, 5),
    D_FF(1, 6),
    D_FF(0, 7),
};

#undef D_FF

// Bit 0 on the right, each row stepping leftwards.
const std::array kRows = {
    ControlRow{"Check3", Kind::Switch, 0, 7, {kInX + 8 + 7 * kSwStep, kPortY + 50}, {-kSwStep, 0},
               {20, 20}},
    ControlRow{"Shape6", Kind::Lamp, 0, 7, {kOutX + 7 * kFfStep + 11, kPortY + 64},
               {-kFfStep, 0}, {16, 16}},
};

const std::array kLines = {
    // The address bus into the decoder, its output naming the device.
    Line{"Line1", {170, 104, 230, 104}, Head::AtEnd},
    Line{"Line2", {380, 96, 420, 96}, Head::AtEnd},
    // The decoder's select lines down to the two ports.
    Line{"Line3", {250, 128, 250, 180}},
    Line{"Line4", {250, 180, 160, 180}},
    Line{"Line5", {160, 180, 160, kPortY}, Head::AtEnd},
    Line{"Line7", {360, 128, 360, 170}},
    Line{"Line8", {360, 170, 640, 170}},
    Line{"Line9", {640, 170, 640, kPortY}, Head::AtEnd},
    // The data bus and the data box on it.
    Line{"Line10", {15, kBusY, 685, kBusY}},
    Line{"Line11", {60, kBusY, 60, kBusY + 24}},
    // Input port: from the switches up onto the bus.
    Line{"Line18", {270, kPortY, 270, 262}},
    Line{"Line19", {270, 262, 290, 262}},
    Line{"Line47", {290, 262, 290, kBusY}, Head::AtEnd},
    // Output port: from the bus down into the flip-flops.
    Line{"Line6", {540, kBusY, 540, 240}},
    Line{"Line12", {540, 240, 560, 240}},
    Line{"Line17", {560, 240, 560, kPortY}, Head::AtEnd},
};

const std::array kOutlines = {
    Outline{"InputPort", {kInX - 8, kPortY, 8 * kSwStep + 30, 84}},
    Outline{"OutputPort", {kOutX - 6, kPortY, 8 * kFfStep + 10, 100}},
    Outline{"FlipFlop7", {kOutX + 0 * kFfStep, kPortY + 42, 34, 46}},
    Outline{"FlipFlop6", {kOutX + 1 * kFfStep, kPortY + 42, 34, 46}},
    Outline{"FlipFlop5", {kOutX + 2 * kFfStep, kPortY + 42, 34, 46}},
    Outline{"FlipFlop4", {kOutX + 3 * kFfStep, kPortY + 42, 34, 46}},
    Outline{"FlipFlop3", {kOutX + 4 * kFfStep, kPortY + 42, 34, 46}},
    Outline{"FlipFlop2", {kOutX + 5 * kFfStep, kPortY + 42, 34, 46}},
    Outline{"FlipFlop1", {kOutX + 6 * kFfStep, kPortY + 42, 34, 46}},
    Outline{"FlipFlop0", {kOutX + 7 * kFfStep, kPortY + 42, 34, 46}},
};

// The boxes and the bit rows by the captions beside them.
const trainer::AccessibleName kNames[] = {
    {"Text1", QT_TRANSLATE_NOOP("Trainer", "アドレスデコーダより")},
    {"Text4", QT_TRANSLATE_NOOP("Trainer", "データバス")},
    {"Check3", QT_TRANSLATE_NOOP("Trainer", "入力ポート")},
    {"Shape6", QT_TRANSLATE_NOOP("Trainer", "出力ポート")},
};

} // namespace

const trainer::Layout &portLayout()
{
    static const trainer::Layout layout{
        QT_TRANSLATE_NOOP("Trainer", "I/O ポート"),
        {700, 470},
        kControls,
        kRows,
        kLines,
        kOutlines,
        {{kInputPath, {"Line18", "Line19", "Line47"}},
         {kOutputPath, {"Line6", "Line12", "Line17"}}},
        kNames};
    return layout;
}

} // namespace zanto
