#include "trainers/counter/counter_layout.h"

#include <array>

namespace zanto {

namespace {

using trainer::Control;
using trainer::ControlRow;
using trainer::Head;
using trainer::Kind;
using trainer::Line;
using trainer::Outline;

constexpr int kBitStep = 34;
constexpr int kIrBit7X = 120; // left edge of the switch of bit 7
constexpr int kIrY = 92;
constexpr int kPcY = 280;
// The program counter's lamps stand under the instruction register's address bits.
constexpr int kPcBit4X = kIrBit7X + 3 * kBitStep;
constexpr int kPcInX = 340;  // count-up input on the counter's top
constexpr int kPcOutX = 297; // the counter's output on its bottom
constexpr int kPlusX = 575;

const std::array kControls = {
    Control{"Label1",
            Kind::Title,
            QT_TRANSLATE_NOOP("Trainer", "プログラムカウンタ　命令レジスタ"),
            {20, 8, 420, 28}},
    Control{"Label2",
            Kind::Label,
            QT_TRANSLATE_NOOP("Trainer", "命令レジスタ"),
            {kIrBit7X + 110, kIrY - 20, 120, 18}},
    Control{"Label3",
            Kind::Caption,
            QT_TRANSLATE_NOOP("Trainer", "データ\nバスより"),
            {20, kIrY + 8, 60, 38}},
    Control{
        "Label4", Kind::Label, QT_TRANSLATE_NOOP("Trainer", "コントローラへ"), {120, 40, 120, 18}},
    Control{"Text23", Kind::HexBox, "0", {405, kIrY + 16, 44, 24}},
    Control{"Label5",
            Kind::Label,
            QT_TRANSLATE_NOOP("Trainer", "プログラムカウンタ"),
            {kPcBit4X - 6, kPcY - 20, 150, 18}},
    Control{"Text20", Kind::HexBox, "0", {405, kPcY + 14, 44, 24}},
    Control{"Label6", Kind::Block, "+1", {kPlusX, 230, 50, 36}},
    Control{"Label7", Kind::Label, "8", {86, kIrY + 10, 12, 16}},
    Control{"Label8", Kind::Label, "5", {170, 220, 12, 16}},
    Control{"Label9", Kind::Label, "3", {160, 58, 12, 16}},
    Control{"Label10",
            Kind::Label,
            QT_TRANSLATE_NOOP("Trainer", "コントローラより"),
            {40, 392, 150, 18}},
    Control{"Command3",
            Kind::Button,
            QT_TRANSLATE_NOOP("Trainer", "カウントアップ"),
            {40, 414, 130, 32}},
    Control{"Command4",
            Kind::Button,
            QT_TRANSLATE_NOOP("Trainer", "ジャンプ命令実行"),
            {180, 414, 150, 32}},
    Control{
        "Command1", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "リセット"), {340, 414, 100, 32}},
    Control{"Command2", Kind::Button, QT_TRANSLATE_NOOP("Trainer", "閉じる"), {590, 414, 90, 32}},
};

// Bit 0 on the right, each row stepping leftwards.
const std::array kRows = {
    ControlRow{"Check1", Kind::Switch, 0, 7, {kIrBit7X + 7 * kBitStep + 7, kIrY + 6},
               {-kBitStep, 0}, {20, 20}},
    ControlRow{"Shape8", Kind::Lamp, 0, 7, {kIrBit7X + 7 * kBitStep + 9, kIrY + 32},
               {-kBitStep, 0}, {16, 16}},
    ControlRow{"Shape9", Kind::Lamp, 0, 4, {kPcBit4X + 4 * kBitStep + 9, kPcY + 18},
               {-kBitStep, 0}, {16, 16}},
};

const std::array kLines = {
    // The data bus into the instruction register; the operation code out to the controller.
    Line{"Line1", {80, kIrY + 28, kIrBit7X - 8, kIrY + 28}, Head::AtEnd},
    Line{"Line4", {154, kIrY, 154, 62}, Head::AtEnd},
    // Jump: the address bits down and round into the counter's left side.
    Line{"Line3", {290, kIrY + 56, 290, 170}},
    Line{"Line64", {290, 170, 160, 170}},
    Line{"Line65", {160, 170, 160, 240}},
    Line{"Line18", {160, 240, 160, kPcY + 26}},
    Line{"Line52", {160, kPcY + 26, 190, kPcY + 26}},
    Line{"Line53", {190, kPcY + 26, kPcBit4X - 8, kPcY + 26}, Head::AtEnd},
    // Count-up: out of the counter, through "+1", back into its top.
    Line{"Line2", {kPcOutX, kPcY + 50, kPcOutX, 370}},
    Line{"Line21", {kPcOutX, 370, kPlusX + 25, 370}},
    Line{"Line61", {kPlusX + 25, 370, kPlusX + 25, 266}, Head::AtEnd},
    Line{"Line67", {kPlusX + 25, 230, kPlusX + 25, 210}},
    Line{"Line55", {kPlusX + 25, 210, kPcInX, 210}},
    Line{"Line54", {kPcInX, 210, kPcInX, kPcY}, Head::AtEnd},
};

const std::array kOutlines = {
    Outline{"InstructionRegister", {kIrBit7X - 8, kIrY, 8 * kBitStep + 4, 56}},
    Outline{"ProgramCounter", {kPcBit4X - 8, kPcY, 5 * kBitStep + 4, 50}},
};

// The boxes and the bit rows by the captions over them.
const trainer::AccessibleName kNames[] = {
    {"Check1", QT_TRANSLATE_NOOP("Trainer", "命令レジスタ")},
    {"Shape8", QT_TRANSLATE_NOOP("Trainer", "命令レジスタ")},
    {"Text23", QT_TRANSLATE_NOOP("Trainer", "命令レジスタ")},
    {"Shape9", QT_TRANSLATE_NOOP("Trainer", "プログラムカウンタ")},
    {"Text20", QT_TRANSLATE_NOOP("Trainer", "プログラムカウンタ")},
};

} // namespace

const trainer::Layout &counterLayout()
{
    static const trainer::Layout layout{
        QT_TRANSLATE_NOOP("Trainer", "プログラムカウンタ，命令レジスタ"),
        {700, 460},
        kControls,
        kRows,
        kLines,
        kOutlines,
        {{kCountUpPath,
          {"Line2", "Line21", "Line61", "Line67", "Line55", "Line54"}},
         {kJumpPath,
          {"Line3", "Line64", "Line65", "Line18", "Line52", "Line53"}}},
        kNames};
    return layout;
}

} // namespace zanto
