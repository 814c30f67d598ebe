#pragma once

#include "common/translate.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zanto {

// The mnemonics of the assembly language with the word each stands for and what it does, in one
// line: the translator looks the mnemonic up here, the editors show the line (in English from
// the catalogue) when the pointer rests on a mnemonic, and the README's instruction table is
// checked against it and its English.
struct InstructionEntry {
    std::string_view name;
    std::uint8_t code;
    std::string_view summary; // Japanese; the editors show it through translate("Instructions")
};

// Looked up in this order; LOAD/LD and STORE/ST are two spellings of one instruction.
inline constexpr std::array<InstructionEntry, 12> kInstructionTable{{
    {"ADD", 0x00,
     QT_TRANSLATE_NOOP("Instructions", "ACC ← ACC + M[a]．桁上がりで CARRY，結果が 0 で Z")},
    {"SUB", 0x20,
     QT_TRANSLATE_NOOP("Instructions", "ACC ← ACC − M[a]．借りで CARRY，結果が 0 で Z")},
    {"NAND", 0x40,
     QT_TRANSLATE_NOOP("Instructions", "ACC ← NOT (ACC AND M[a])．CARRY は 0，結果が 0 で Z")},
    {"SHIFT", 0x60,
     QT_TRANSLATE_NOOP("Instructions",
                       "a = 1FH で ACC を右へ，ほかは左へ 1 ビットずらす．出たビットが CARRY")},
    {"LOAD", 0x80,
     QT_TRANSLATE_NOOP("Instructions", "ACC ← M[a]（a = 1EH は入力ポート）．フラグはそのまま")},
    {"LD", 0x80,
     QT_TRANSLATE_NOOP("Instructions", "ACC ← M[a]（a = 1EH は入力ポート）．フラグはそのまま")},
    {"STORE", 0xA0,
     QT_TRANSLATE_NOOP("Instructions", "M[a] ← ACC（a = 1FH は出力ポート）．フラグはそのまま")},
    {"ST", 0xA0,
     QT_TRANSLATE_NOOP("Instructions", "M[a] ← ACC（a = 1FH は出力ポート）．フラグはそのまま")},
    {"JPC", 0xC0, QT_TRANSLATE_NOOP("Instructions", "CARRY が 1 なら a へ飛ぶ")},
    {"JPNZ", 0xE0, QT_TRANSLATE_NOOP("Instructions", "Z が 0 なら a へ飛ぶ")},
    {"HALT", 0xFF, QT_TRANSLATE_NOOP("Instructions", "機械を止める（語 FFH）．オペランドなし")},
    {"DB", 0x00,
     QT_TRANSLATE_NOOP("Instructions", "オペランドの値そのものを 1 語のデータとして置く")},
}};

} // namespace zanto
