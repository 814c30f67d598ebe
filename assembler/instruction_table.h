#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zanto {

// The mnemonics of the assembly language with the word each stands for and what it does, in one
// line: the translator looks the mnemonic up here, the editors show the line when the pointer
// rests on a mnemonic, and the README's instruction table is checked against it.
struct InstructionEntry {
    std::string_view name;
    std::uint8_t code;
    std::string_view summary; // Japanese, as the editors show it
    std::string_view english; // for the README's table
};

// Looked up in this order; LOAD/LD and STORE/ST are two spellings of one instruction.
inline constexpr std::array<InstructionEntry, 12> kInstructionTable{{
    {"ADD", 0x00, "ACC ← ACC + M[a]．桁上がりで CARRY，結果が 0 で Z",
     "ACC := ACC + M[a]; CARRY on a carry, Z when the result is 0"},
    {"SUB", 0x20, "ACC ← ACC − M[a]．借りで CARRY，結果が 0 で Z",
     "ACC := ACC - M[a]; CARRY on a borrow, Z when the result is 0"},
    {"NAND", 0x40, "ACC ← NOT (ACC AND M[a])．CARRY は 0，結果が 0 で Z",
     "ACC := NOT (ACC AND M[a]); CARRY cleared, Z when the result is 0"},
    {"SHIFT", 0x60, "a = 1FH で ACC を右へ，ほかは左へ 1 ビットずらす．出たビットが CARRY",
     "shifts ACC right when a is 1FH, else left; the bit shifted out goes to CARRY"},
    {"LOAD", 0x80, "ACC ← M[a]（a = 1EH は入力ポート）．フラグはそのまま",
     "ACC := M[a] (1EH reads the input port); flags unchanged"},
    {"LD", 0x80, "ACC ← M[a]（a = 1EH は入力ポート）．フラグはそのまま",
     "ACC := M[a] (1EH reads the input port); flags unchanged"},
    {"STORE", 0xA0, "M[a] ← ACC（a = 1FH は出力ポート）．フラグはそのまま",
     "M[a] := ACC (1FH writes the output port); flags unchanged"},
    {"ST", 0xA0, "M[a] ← ACC（a = 1FH は出力ポート）．フラグはそのまま",
     "M[a] := ACC (1FH writes the output port); flags unchanged"},
    {"JPC", 0xC0, "CARRY が 1 なら a へ飛ぶ", "jumps to a when CARRY is set"},
    {"JPNZ", 0xE0, "Z が 0 なら a へ飛ぶ", "jumps to a when Z is clear"},
    {"HALT", 0xFF, "機械を止める（語 FFH）．オペランドなし", "stops the machine (word FFH); no operand"},
    {"DB", 0x00, "オペランドの値そのものを 1 語のデータとして置く",
     "puts the operand's value itself into the word, as data"},
}};

} // namespace zanto
