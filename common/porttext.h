#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zanto {

// The 16-character clipboard text that carries the two port bytes between the simulator and a
// device program: characters 1-8 are the byte the device drives onto the input port, characters
// 9-16 the simulator's output port, both most significant bit first.
struct PortBytes {
    std::uint8_t input = 0;
    std::uint8_t output = 0;
};

inline constexpr std::string_view kZeroPortText = "0000000000000000";

// True for exactly sixteen characters, each "0" or "1". The text is UTF-8: any multi-byte
// character fails the test, as every character other than "0" and "1" must.
bool isValidPortText(std::string_view text);

// Reads a clipboard text; any text that is not a valid port text counts as sixteen zeros.
PortBytes readPortText(std::string_view text);

// Eight "0"/"1" characters, most significant bit first.
std::string bitsText(std::uint8_t value);

std::string portText(PortBytes bytes);

} // namespace zanto
