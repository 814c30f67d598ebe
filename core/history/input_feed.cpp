#include "core/history/input_feed.h"

#include "core/machine/instructions.h"

namespace zanto {

bool readsInputPort(const MachineState &before)
{
    return !before.fetchphase && before.irOpcode == static_cast<std::uint8_t>(Opcode::Ld) &&
           before.irAddress == kInputPortAddress;
}

} // namespace zanto
