#include "core/workbench/port_rule.h"

#include "common/hextext.h"
#include "common/porttext.h"

namespace zanto {

PortTickResult portTickRule(std::string_view read, std::uint8_t swbits, std::uint8_t outport)
{
    const std::string_view text = isValidPortText(read) ? read : kZeroPortText;
    PortTickResult result;
    result.deviceByte = readPortText(text).input;
    result.inport = static_cast<std::uint8_t>(result.deviceByte | swbits);
    result.reply = std::string(text.substr(0, 8)) + bitsText(outport);
    return result;
}

std::string unansweredPortReply(std::uint8_t lastDeviceByte, std::uint8_t outport)
{
    return bitsText(lastDeviceByte) + bitsText(outport);
}

std::optional<std::uint8_t> typedInport(std::string_view text)
{
    const std::uint32_t value = Hexvalue(text);
    if (value > 0xFF)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace zanto
