#pragma once

#include <span>
#include <string_view>

namespace zanto {

// The data paths of the block diagram that a display step can light.
enum class Path {
    PcToAddressBus,
    AddressBusToDecoder,
    DecoderToMemory,
    MemoryToDataBus,
    DataBusToMemory,
    DataBusToIr,
    IrOpcodeToController,
    IrAddressToAddressBus,
    IrAddressToPc,
    DataBusToAlu,
    AccToAlu,
    AluToFlags,
    AluToDataBus,
    DataBusToAcc,
    FlagsToController,
    DecoderToIoPort,
    InputPortToDataBus,
    DataBusToOutputPort,
    PcIncrement,
};
inline constexpr int kPathCount = static_cast<int>(Path::PcIncrement) + 1;

// "PC-to-address-bus", "data-bus-to-IR", ...
std::string_view pathName(Path path);

// The paths of display step k (1..7); empty for any other k.
std::span<const Path> lineGroup(int k);

} // namespace zanto
