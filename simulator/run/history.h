#pragma once

#include "simulator/machine/machine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zanto {

// What a main window shows between two phases, enough to show it again: the registers as its
// last Regrefresh drew them (a fetch ends before the advanced PC is drawn, so this is not the
// machine as it stands), the word in the memory access data box, which keeps its text at the
// port addresses, the status and decoder lamps, and the trace and mnemonic texts by their number
// in the window's TextPool. Every data path is dark between phases. Inport's lamps and box are
// the port tick's and are not part of it.
struct ShownRecord {
    MachineState drawn;
    std::uint8_t accessWord = 0;
    std::uint8_t statusLamps = 0;  // bit i: Shape10 element i
    std::uint8_t decoderLamps = 0; // bit i: Shape7 element i
    std::uint16_t trace = 0;
    std::uint16_t mnemonic = 0;
};

// A window that can say what it shows and show a record of it again.
class ShownDisplay {
public:
    virtual ~ShownDisplay() = default;
    virtual ShownRecord shown() const = 0;
    virtual void reshow(const ShownRecord &record) = 0;
};

// One phase as it found things: the machine before it, the word at its operand address (the only
// word a phase can write is an ST's), and what the window showed.
struct PhaseRecord {
    MachineState before;
    std::uint8_t word = 0;
    ShownRecord shown;
};

// The last phases run, newest last, at most depth of them: the oldest are dropped. Kept apart
// from the engine, which knows nothing of it: the run control records each phase before it
// starts, and a step back puts the machine as the record found it.
class History {
public:
    static constexpr std::size_t kDepth = 10000;

    explicit History(std::size_t depth = kDepth);

    // Before a phase runs. Inline: it is on the path of every phase.
    void record(const MachineState &before, const Memory &mem, const ShownRecord &shown = {})
    {
        const PhaseRecord r{before, mem[before.irAddress & 0x1F], shown};
        // The storage grows to depth once, then the oldest record is overwritten.
        if (m_next == m_ring.size())
            m_ring.push_back(r);
        else
            m_ring[m_next] = r;
        if (++m_next == m_depth)
            m_next = 0;
        if (m_size < m_depth)
            ++m_size;
    }

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    std::size_t depth() const { return m_depth; }
    // The newest record; the history must not be empty.
    const PhaseRecord &last() const;

    // Puts the machine back as it stood before the newest recorded phase and drops that record:
    // registers, flags and Outport from the record, and the word an ST stored back into memory.
    // Inport is left as it is: the switches and devices that drive it are outside the machine.
    // The history must not be empty.
    PhaseRecord stepBack(MachineState &state, Memory &mem);

    void clear();

    // What the records take in memory.
    std::size_t bytes() const { return m_ring.capacity() * sizeof(PhaseRecord); }

private:
    std::vector<PhaseRecord> m_ring;
    std::size_t m_depth;
    std::size_t m_next = 0; // where the next record goes
    std::size_t m_size = 0;
};

} // namespace zanto
