#include "core/machine/paths.h"

#include <array>

namespace zanto {

std::string_view pathName(Path path)
{
    static constexpr std::array<std::string_view, kPathCount> names = {
        "PC-to-address-bus",      "address-bus-to-decoder",    "decoder-to-memory",
        "memory-to-data-bus",     "data-bus-to-memory",        "data-bus-to-IR",
        "IR-opcode-to-controller", "IR-address-to-address-bus", "IR-address-to-PC",
        "data-bus-to-ALU",        "ACC-to-ALU",                "ALU-to-flags",
        "ALU-to-data-bus",        "data-bus-to-ACC",           "flags-to-controller",
        "decoder-to-I/O-port",    "input-port-to-data-bus",    "data-bus-to-output-port",
        "PC-increment",
    };
    return names[static_cast<std::size_t>(path)];
}

std::span<const Path> lineGroup(int k)
{
    using enum Path;
    static constexpr Path g1[] = {PcToAddressBus, AddressBusToDecoder, DecoderToMemory,
                                  MemoryToDataBus, DataBusToIr, IrOpcodeToController};
    static constexpr Path g2[] = {AddressBusToDecoder, IrAddressToAddressBus, DecoderToMemory,
                                  MemoryToDataBus, DataBusToAlu, AccToAlu, AluToFlags};
    static constexpr Path g3[] = {AluToDataBus, DataBusToAcc};
    static constexpr Path g4[] = {AddressBusToDecoder, IrAddressToAddressBus, DataBusToAcc};
    static constexpr Path g5[] = {AccToAlu};
    static constexpr Path g6[] = {AluToDataBus, IrAddressToAddressBus, AddressBusToDecoder};
    static constexpr Path g7[] = {FlagsToController};
    switch (k) {
    case 1: return g1;
    case 2: return g2;
    case 3: return g3;
    case 4: return g4;
    case 5: return g5;
    case 6: return g6;
    case 7: return g7;
    default: return {};
    }
}

} // namespace zanto
