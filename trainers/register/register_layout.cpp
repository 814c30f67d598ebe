#include "trainers/register/register_layout.h"

#include <array>

namespace zanto {

namespace {

using trainer::Control;
using trainer::ControlRow;
using trainer::Head;
using trainer::Kind;
using trainer::Line;
using trainer::Outline;

constexpr int kBusY = 150;
constexpr int kFfX = 30;   // left edge of the flip-flop of bit 7
constexpr int kFfStep = 52;
constexpr int kFfY = 222;
constexpr int kBufferX = 560; // the buffer's way from the register up to the bus

const std::array kControls = {
    Control{"Label1", Kind::Title, QT_TRANSLATE_NOOP("Trainer", "レジスタ"), {20, 8, 200, 28}},
    Control{"Label2", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "データバス"), {20, 128, 90, 18}},
    Control{"Label3", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "スイッチ"), {30, 57, 60, 18}},
    Control{"Label4", Kind::Label, "LED", {380, 57, 30, 18}},
    Control{"Check4", Kind::Switch, nullptr, {200, 98, 20, 20}},
    Control{"Check2", Kind::Switch, nullptr, {522, 97, 20, 20}},
    Control{"Label5", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "ON: 接続"), {546, 91, 80, 16}},
    Control{"Label6", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "OFF: 開放"), {546, 108, 80, 16}},
    Control{"Label7", Kind::Label, "8", {214, 125, 12, 16}},
    Control{"Label8", Kind::Label, "8", {536, 125, 12, 16}},
    Control{"Label9", Kind::Label, "8", {160, 180, 12, 16}},
    Control{"Label10", Kind::Label, "8", {566, 160, 12, 16}},
    Control{"Label14",
            Kind::Caption,
            QT_TRANSLATE_NOOP("Trainer", "トライステートバッファ"),
            {490, 190, 140, 26}},
    Control{"Check1", Kind::Switch, nullptr, {575, 245, 20, 20}},
    Control{"Label11", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "ON: 読出"), {598, 238, 90, 16}},
    Control{"Label12", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "OFF: 書込"), {598, 256, 90, 16}},
    Control{"Text18", Kind::HexBox, "0", {455, 246, 44, 24}},
    Control{"Command6", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "クロック"), {30, 360, 100, 32}},
    Control{
        "Command3", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "リセット"), {140, 360, 100, 32}},
    Control{"Command7", Kind::Caption, " JUMP", {290, 364, 70, 24}},
    Control{"Command8", Kind::Caption, " STORE", {365, 364, 70, 24}},
    Control{"Command9", Kind::Caption, " NOP", {440, 364, 70, 24}},
    Control{"Command4", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "閉じる"), {590, 410, 90, 32}},
    // The flip-flop captions, bit 7 at the left.
    Control{"Label13_7", Kind::Label, "D-FF", {kFfX + 0 * kFfStep + 6, kFfY + 4, 40, 16}},
    Control{"Label13_6", Kind::Label, "D-FF", {kFfX + 1 * kFfStep + 6, kFfY + 4, 40, 16}},
    Control{"Label13_5", Kind::Label, "D-FF", {kFfX + 2 * kFfStep + 6, kFfY + 4, 40, 16}},
    Control{"Label13_4", Kind::Label, "D-FF", {kFfX + 3 * kFfStep + 6, kFfY + 4, 40, 16}},
    Control{"Label13_3", Kind::Label, "D-FF", {kFfX + 4 * kFfStep + 6, kFfY + 4, 40, 16}},
    Control{"Label13_2", Kind::Label, "D-FF", {kFfX + 5 * kFfStep + 6, kFfY + 4, 40, 16}},
    Control{"Label13_1", Kind::Label, "D-FF", {kFfX + 6 * kFfStep + 6, kFfY + 4, 40, 16}},
    Control{"Label13_0", Kind::Label, "D-FF", {kFfX + 7 * kFfStep + 6, kFfY + 4, 40, 16}},
};

// Bit 0 on the right, each row stepping leftwards.
const std::array kRows = {
    ControlRow{"Check3", Kind::Switch, 0, 7, {296, 55}, {-28, 0}, {20, 20}},
    ControlRow{"Shape3", Kind::Lamp, 0, 7, {616, 57}, {-28, 0}, {16, 16}},
    ControlRow{"Shape6", Kind::Lamp, 0, 7, {kFfX + 7 * kFfStep + 15, kFfY + 28}, {-kFfStep, 0},
               {16, 16}},
};

const std::array kLines = {
    Line{"Line1", {15, kBusY, 685, kBusY}},
    // Input switches down to the bus, through the input switch box.
    Line{"Line2", {208, 80, 208, 98}},
    Line{"Line3", {208, 118, 208, kBusY}, Head::AtEnd},
    // The bus up to the LED row, through the LED box.
    Line{"Line4", {530, kBusY, 530, 117}},
    Line{"Line5", {530, 97, 530, 80}, Head::AtEnd},
    // The bus into the flip-flops.
    Line{"Line6", {150, kBusY, 150, kFfY}, Head::AtEnd},
    // The flip-flops out through the tri-state buffer back onto the bus.
    Line{"Line7", {235, kFfY + 56, 235, 320}},
    Line{"Line8", {235, 320, kBufferX, 320}},
    Line{"Line9", {kBufferX, 320, kBufferX, 216}, Head::AtEnd},
    Line{"Line10", {kBufferX, 190, kBufferX, kBusY}, Head::AtEnd},
    // The read box drives the buffer's enable.
    Line{"Line11", {575, 255, kBufferX + 8, 255}},
};

const std::array kOutlines = {
    Outline{"Switches", {92, 50, 230, 30}},
    Outline{"Leds", {406, 50, 234, 30}},
    Outline{"FlipFlop7", {kFfX + 0 * kFfStep, kFfY, 46, 56}},
    Outline{"FlipFlop6", {kFfX + 1 * kFfStep, kFfY, 46, 56}},
    Outline{"FlipFlop5", {kFfX + 2 * kFfStep, kFfY, 46, 56}},
    Outline{"FlipFlop4", {kFfX + 3 * kFfStep, kFfY, 46, 56}},
    Outline{"FlipFlop3", {kFfX + 4 * kFfStep, kFfY, 46, 56}},
    Outline{"FlipFlop2", {kFfX + 5 * kFfStep, kFfY, 46, 56}},
    Outline{"FlipFlop1", {kFfX + 6 * kFfStep, kFfY, 46, 56}},
    Outline{"FlipFlop0", {kFfX + 7 * kFfStep, kFfY, 46, 56}},
};

// The boxes, switches and lamps by the captions beside them; the three boxes without a caption of
// their own by the labels that say what ticking them does.
const trainer::AccessibleName kNames[] = {
    {"Check3", QT_TRANSLATE_NOOP("Trainer", "スイッチ")},
    {"Shape3", "LED"},
    {"Shape6", "D-FF"},
    {"Text18", QT_TRANSLATE_NOOP("Trainer", "レジスタ")},
    {"Check4", QT_TRANSLATE_NOOP("Trainer", "入力スイッチ")},
    {"Check2", QT_TRANSLATE_NOOP("Trainer", "LED　ON: 接続　OFF: 開放")},
    {"Check1", QT_TRANSLATE_NOOP("Trainer", "トライステートバッファ　ON: 読出　OFF: 書込")},
};

} // namespace

const trainer::Layout &registerLayout()
{
    static const trainer::Layout layout{QT_TRANSLATE_NOOP("Trainer", "レジスタ"),
                                        {700, 460},
                                        kControls,
                                        kRows,
                                        kLines,
                                        kOutlines,
                                        {},
                                        kNames};
    return layout;
}

} // namespace zanto
