#pragma once

#include "core/diagram/main_diagram.h"

#include <span>

// The compact main window "ZANTOs" as plain data: registers down the left with their captions
// before the values, the stop text and the memory button under them, the ports at the bottom
// left; the flags in the middle; mnemonic, lamps and run buttons on the right. The desktop
// window and the web page build it from these tables.
namespace zanto::compact_diagram {

using main_diagram::Point;
using main_diagram::Rect;
using main_diagram::Size;

inline constexpr Size kClientSize{443, 152}; // 6645 x 2280 twips

struct Caption {
    const char *name;
    const char *text; // UTF-8
    Rect rect;
    bool centred;
};
std::span<const Caption> captions();

// The hex boxes that only show: PC, IR opcode and address, ACC, the output port, CARRY, Z.
struct Box {
    const char *name;
    Rect rect;
};
std::span<const Box> hexBoxes();

inline constexpr Rect kInputBox{120, 104, 44, 20};   // Text16
inline constexpr Rect kStopBox{4, 78, 80, 22};       // Text3
inline constexpr Rect kMemoryButton{88, 78, 76, 22}; // Command1
inline constexpr Rect kMnemonicBox{260, 6, 179, 20}; // Text8

inline constexpr int kLampSize = 12;
// Shape10_0 under "停止", 1 and 2 under "フェッチ/実行", 3 under "クロック".
inline constexpr Point kLamps[4] = {{330, 54}, {377, 54}, {405, 54}, {282, 54}};

std::span<const Box> runButtons(); // Command6, Command14, Command7, Command3

} // namespace zanto::compact_diagram
