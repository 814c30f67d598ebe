// The clipboard port text on arbitrary clipboard contents, through each side that reads it: the
// simulator's port tick rule, the pad's and the plant's exchanges. A valid text keeps the half of the
// side that did not write; any other text counts as sixteen zeros; every text written is valid.

#include "common/porttext.h"
#include "core/workbench/port_rule.h"
#include "devices/pad/pad_model.h"
#include "devices/plant/plant_model.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

using namespace zanto;

namespace {

bool onlyBits(std::string_view text)
{
    for (char c : text)
        if (c != '0' && c != '1')
            return false;
    return true;
}

std::uint8_t valueOfBits(std::string_view eight)
{
    return static_cast<std::uint8_t>(std::stoul(std::string(eight), nullptr, 2));
}

void checkText(std::string_view text)
{
    const bool valid = text.size() == 16 && onlyBits(text);
    FUZZ_CHECK(isValidPortText(text) == valid, "valid: sixteen characters, each 0 or 1");
    const PortBytes bytes = readPortText(text);
    if (valid) {
        FUZZ_CHECK(bytes.input == valueOfBits(text.substr(0, 8)) &&
                       bytes.output == valueOfBits(text.substr(8, 8)),
                   "both bytes most significant bit first");
        FUZZ_CHECK(portText(bytes) == text, "a valid text survives a read and a write-back");
    } else {
        FUZZ_CHECK(bytes.input == 0 && bytes.output == 0, "any other text counts as zeros");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto swbits = input.ConsumeIntegral<std::uint8_t>();
    const auto outport = input.ConsumeIntegral<std::uint8_t>();
    const auto key = input.ConsumeIntegral<std::uint8_t>();
    const bool cut = input.ConsumeBool();
    const auto temperature = input.ConsumeFloatingPointInRange<double>(-50.0, 400.0);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    checkText(bytes);
    const PortBytes own{key, outport};
    FUZZ_CHECK(readPortText(portText(own)).input == key &&
                   readPortText(portText(own)).output == outport,
               "any two bytes survive a write and a read");

    // The clipboard holds text, or the beginning of a longer one (cut), which no port text is.
    const std::string seen = cut ? std::string() : bytes;
    const bool valid = isValidPortText(seen);
    const std::string deviceHalf = valid ? seen.substr(0, 8) : "00000000";
    const std::string simulatorHalf = valid ? seen.substr(8, 8) : "00000000";

    // The simulator's tick.
    const PortTickResult tick = portTickRule(seen, swbits, outport);
    FUZZ_CHECK(isValidPortText(tick.reply), "the simulator writes a valid text");
    FUZZ_CHECK(tick.reply.substr(0, 8) == deviceHalf, "the device's half goes back as read");
    FUZZ_CHECK(tick.reply.substr(8) == bitsText(outport), "the simulator's half is its output port");
    FUZZ_CHECK(tick.inport == (valueOfBits(deviceHalf) | swbits),
               "Inport is the device's byte with the switches");

    // The pad on the same text, then the simulator on the pad's answer.
    const PadExchange pad = padExchange(seen, key);
    FUZZ_CHECK(isValidPortText(pad.text), "the pad writes a valid text");
    FUZZ_CHECK(pad.text == bitsText(key) + simulatorHalf, "the pad keeps the simulator's half");
    FUZZ_CHECK(pad.displayByte == valueOfBits(simulatorHalf), "the pad shows the output port");
    const PortTickResult next = portTickRule(pad.text, swbits, outport);
    FUZZ_CHECK(next.reply == bitsText(key) + bitsText(outport),
               "a pad's key and the output port pass each other unchanged");
    FUZZ_CHECK(next.inport == (key | swbits), "the key reaches Inport");

    // The plant on the same text, at a temperature the fuzz input chose.
    PlantModel plant;
    plant.T = static_cast<float>(temperature);
    const auto answer = plant.exchange(seen);
    FUZZ_CHECK(plant.heater == valueOfBits(simulatorHalf), "the plant heats with the output port");
    if (answer) {
        FUZZ_CHECK(isValidPortText(*answer), "the plant writes a valid text");
        FUZZ_CHECK(answer->substr(8) == simulatorHalf, "the plant keeps the simulator's half");
        FUZZ_CHECK(answer->substr(0, 8) == bitsText(plant.sensor), "its half is the sensor byte");
    } else {
        FUZZ_CHECK(plant.T < 0, "only a temperature below zero has no sensor byte");
    }
    return 0;
}
