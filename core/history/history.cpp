#include "core/history/history.h"

#include "core/machine/instructions.h"

#include <algorithm>
#include <bit>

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

History::History(std::size_t depth)
    : m_capacity(std::bit_ceil(std::max<std::size_t>(depth, 1))), m_mask(m_capacity - 1)
{
}

PhaseRecord History::at(std::size_t i) const
{
    return {m_machine[i].before, m_machine[i].word,
            i < m_shown.size() ? m_shown[i] : ShownRecord{}};
}

PhaseRecord History::last() const
{
    return at((m_next - 1) & m_mask);
}

PhaseRecord History::stepBack(MachineState &state, Memory &mem)
{
    m_next = (m_next - 1) & m_mask;
    m_recorded = size() - 1;
    const PhaseRecord record = at(m_next);
    const std::uint8_t inport = state.inport;
    state = record.before;
    state.inport = inport;
    if (storedToMemory(record.before))
        mem[record.before.irAddress] = record.word;
    return record;
}

// A window's history takes its whole capacity at its first phase; a deeper one (zanto-cli run
// --back) doubles as the run goes, holding little more than it ran. Until the capacity is
// reached, records are only ever added at the end of what is held.
void History::grow()
{
    m_held = std::min(m_capacity, std::max(std::bit_ceil(kDepth), 2 * m_held));
    m_machine.resize(m_held);
}

void History::clear()
{
    m_next = 0;
    m_recorded = 0;
}

} // namespace zanto
