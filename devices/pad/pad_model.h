#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zanto {

inline constexpr int kPadDigitKeys = 16;
inline constexpr int kPadFunctionKeys = 6;
inline constexpr int kSegments = 7;

// Captions of the function keys Command2_0..Command2_5.
inline constexpr std::string_view kPadFunctionCaptions[kPadFunctionKeys] = {"ENTER", "+", "-",
                                                                            "*",     "/", "CL"};

// The code a key sends while it is held; bit 7 tells the machine's program that a key is down.
std::uint8_t digitKeyCode(int digit);    // 80H OR digit
std::uint8_t functionKeyCode(int index); // ((index + 1) x 16) OR 80H

// The seven-segment font. Segments by position: 0 lower right, 1 lower left, 2 upper right,
// 3 upper left, 4 bottom, 5 middle, 6 top.
bool segmentLit(int digit, int segment);

// A byte in upper-case hexadecimal without leading zero, followed by "H": 0H, 8AH.
std::string hexH(std::uint8_t value);

// One exchange of the pad: the byte the simulator's output port sent (characters 9 to 16) and
// the text to put back, the key byte followed by those same eight characters.
struct PadExchange {
    std::uint8_t displayByte = 0;
    std::string text;
};
PadExchange padExchange(std::string_view clipboardText, std::uint8_t keyByte);

} // namespace zanto
