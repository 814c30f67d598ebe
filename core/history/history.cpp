#include "core/history/history.h"

#include "core/machine/instructions.h"

#include <algorithm>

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

History::History(std::size_t depth) : m_capacity(std::max<std::size_t>(depth, 1)) {}

PhaseRecord History::at(std::size_t i) const
{
    const Machine &machine = machineAt(i);
    const std::size_t block = i >> kBlockShift;
    return {machine.before, machine.word,
            block < m_shown.size() ? m_shown[block][i & (kBlockRecords - 1)] : ShownRecord{}};
}

PhaseRecord History::last() const
{
    return at(m_next == 0 ? m_capacity - 1 : m_next - 1);
}

PhaseRecord History::stepBack(MachineState &state, Memory &mem)
{
    m_next = m_next == 0 ? m_capacity - 1 : m_next - 1;
    m_recorded = size() - 1;
    const PhaseRecord record = at(m_next);
    const std::uint8_t inport = state.inport;
    state = record.before;
    state.inport = inport;
    if (storedToMemory(record.before))
        mem[record.before.irAddress] = record.word;
    return record;
}

std::size_t History::blockRecords(std::size_t b) const
{
    return std::min(kBlockRecords, m_capacity - b * kBlockRecords);
}

// Until the capacity is reached, records are only ever added at the end of what is held, so a
// block is added when the next record would go just past it.
void History::grow()
{
    const std::size_t block = m_machine.size();
    const std::size_t records = blockRecords(block);
    // Left uninitialised, as a record is written before it is read.
    m_machine.push_back(std::unique_ptr<Machine[]>(new Machine[records]));
    m_held += records;
}

// The window's part follows the machine's, block for block.
void History::growShown(std::size_t at)
{
    while (m_shown.size() <= (at >> kBlockShift)) {
        const std::size_t records = blockRecords(m_shown.size());
        m_shown.push_back(std::make_unique<ShownRecord[]>(records));
        m_shownHeld += records;
    }
}

void History::clear()
{
    m_next = 0;
    m_recorded = 0;
}

} // namespace zanto
