#pragma once

#include "common/translate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zanto {

// One port tick with external I/O on, from the port text as read: the device's byte (characters
// 1 to 8; any text that is not sixteen "0"/"1" characters counts as sixteen zeros), Inport as
// that byte OR the input switches, and the text written back: the device's half as read, our
// half the output port.
struct PortTickResult {
    std::uint8_t deviceByte = 0;
    std::uint8_t inport = 0;
    std::string reply;
};
PortTickResult portTickRule(std::string_view read, std::uint8_t swbits, std::uint8_t outport);

// The text written when a read got no answer: our half anyway, the device's half as last read,
// so that a clipboard owner that never answers loses the clipboard and the exchange goes on.
std::string unansweredPortReply(std::uint8_t lastDeviceByte, std::uint8_t outport);

// The compact window's input box with external I/O off: Inport is the Hexvalue of its text. A
// value above FFH does not fit the port (nullopt), and Inport keeps the last value that did.
std::optional<std::uint8_t> typedInport(std::string_view text);
// What the box says of such a text (translated under "Simulator" where it is shown).
inline constexpr const char *kTypedInportRefused = QT_TRANSLATE_NOOP(
    "Simulator", "FFH を越える値は入力ポートに入りません．入力ポートは前の値のままです．");

} // namespace zanto
