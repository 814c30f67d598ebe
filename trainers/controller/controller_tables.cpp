#include "trainers/controller/controller_tables.h"

#include "common/translate.h"

namespace zanto::controller {

namespace {

constexpr std::uint8_t op(Opcode o) {
    return static_cast<std::uint8_t>(1u << o);
}
constexpr std::uint8_t kAnyOpcode = 0xFF;
constexpr std::uint8_t kArithmetic = op(Add) | op(Sub) | op(Nand);

constexpr std::array<DecoderRow, kDecoderOutputs> kDecoder{{
    {1, "01H", 0, kAnyOpcode, FlagCondition::Any, 1, 1},
    {2, "02H", 1, kAnyOpcode, FlagCondition::Any, 2, 2},
    {3, "03H", 2, kArithmetic, FlagCondition::Any, 3, 3},
    {4, "04H", 3, kArithmetic, FlagCondition::Any, 4, 0},
    {5, "05H", 2, op(Shift), FlagCondition::Any, 5, 3},
    {11, "04H", 3, op(Shift), FlagCondition::Any, 4, 0},
    {6, "06H", 2, op(Load), FlagCondition::Any, 6, 0},
    {7, "05H", 2, op(Store), FlagCondition::Any, 5, 3},
    {8, "07H", 3, op(Store), FlagCondition::Any, 7, 0},
    {9, "08H", 2, op(Jpc), FlagCondition::CarrySet, 8, 0},
    {0, "00H", 2, op(Jpc), FlagCondition::CarryClear, 0, 0},
    {10, "00H", 2, op(Jpnz), FlagCondition::ZeroSet, 0, 0},
    {12, "08H", 2, op(Jpnz), FlagCondition::ZeroClear, 8, 0},
}};

constexpr std::uint16_t sig(int k) {
    return static_cast<std::uint16_t>(1u << k);
}

constexpr std::array<std::uint16_t, kRomRows> kRom{
    sig(0),          // 00H 何もしない
    sig(1),          // 01H M(PC)->IR
    sig(2),          // 02H PC+1->PC
    sig(3) | sig(6), // 03H M(IR_adr)->ALU, ACC->ALU
    sig(7),          // 04H ALU->ACC
    sig(6),          // 05H ACC->ALU
    sig(5),          // 06H M(IR_adr)->ACC
    sig(4),          // 07H ALU->M(IR_adr)
    sig(8),          // 08H IR_adr->PC
};

constexpr std::array<std::string_view, kSignals + 1> kCaptions{
    QT_TRANSLATE_NOOP("Trainer", "何もしない"),
    "M(PC)->IR",
    "PC+1->PC",
    "M(IR_adr)->ALU",
    "ALU->M(IR_adr)",
    "M(IR_adr)->ACC",
    "ACC->ALU",
    "ALU->ACC",
    "IR_adr->PC",
    QT_TRANSLATE_NOOP("Trainer", "次の状態"),
};

bool flagHolds(FlagCondition flag, bool carry, bool zero) {
    switch (flag) {
    case FlagCondition::Any:
        return true;
    case FlagCondition::CarrySet:
        return carry;
    case FlagCondition::CarryClear:
        return !carry;
    case FlagCondition::ZeroSet:
        return zero;
    case FlagCondition::ZeroClear:
        return !zero;
    }
    return false;
}

} // namespace

std::span<const DecoderRow> decoderTable() {
    return kDecoder;
}

const DecoderRow *decoderRow(int state, int opcode, bool carry, bool zero) {
    if (opcode < 0 || opcode > 7)
        return nullptr;
    for (const DecoderRow &row : kDecoder)
        if (row.state == state && (row.opcodes & (1u << opcode)) &&
            flagHolds(row.flag, carry, zero))
            return &row;
    return nullptr;
}

std::uint16_t romSignals(int address) {
    return address >= 0 && address < kRomRows ? kRom[address] : 0;
}

std::string_view signalCaption(int index) {
    return index >= 0 && index <= kSignals ? kCaptions[index] : std::string_view{};
}

} // namespace zanto::controller
