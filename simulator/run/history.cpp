#include "simulator/run/history.h"

#include "simulator/machine/instructions.h"

namespace zanto {

namespace {

// The phase that started from this state stored into memory: the execute of an ST, except to the
// output port, whose value is Outport and so part of the state.
bool storedToMemory(const MachineState &before)
{
    return !before.fetchphase && before.irOpcode == static_cast<std::uint8_t>(Opcode::St) &&
           before.irAddress != kOutputPortAddress;
}

} // namespace

History::History(std::size_t depth) : m_depth(depth > 0 ? depth : 1) {}

const PhaseRecord &History::last() const
{
    return m_ring[(m_next == 0 ? m_depth : m_next) - 1];
}

PhaseRecord History::stepBack(MachineState &state, Memory &mem)
{
    m_next = (m_next == 0 ? m_depth : m_next) - 1;
    --m_size;
    const PhaseRecord record = m_ring[m_next];
    const std::uint8_t inport = state.inport;
    state = record.before;
    state.inport = inport;
    if (storedToMemory(record.before))
        mem[record.before.irAddress] = record.word;
    return record;
}

void History::clear()
{
    m_next = 0;
    m_size = 0;
}

} // namespace zanto
