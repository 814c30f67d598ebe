#pragma once

#include "core/machine/machine.h"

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

// The last phases run, newest last: at least depth of them, as many as the power of two at or
// above depth (the index then wraps by a mask); the oldest are dropped. Kept apart
// from the engine, which knows nothing of it: the run control records each phase before it
// starts, and a step back puts the machine as the record found it.
//
// The machine's part of a record and the window's are held apart, so that a run without a window
// (zanto-cli) writes sixteen bytes a phase and nothing else.
class History {
public:
    static constexpr std::size_t kDepth = 10000;

    explicit History(std::size_t depth = kDepth);

    // Before a phase runs. Inline and without branches once the storage is there: it is on the
    // path of every phase.
    void record(const MachineState &before, const Memory &mem)
    {
        if (m_next == m_held) [[unlikely]]
            grow();
        Machine &r = m_machine[m_next];
        r.before = before;
        r.word = mem[before.irAddress & 0x1F];
        m_next = (m_next + 1) & m_mask; // the oldest record goes next
        ++m_recorded;
    }
    // The same with what the window shows.
    void record(const MachineState &before, const Memory &mem, const ShownRecord &shown)
    {
        const std::size_t at = m_next;
        record(before, mem);
        if (m_shown.size() < m_held) [[unlikely]]
            m_shown.resize(m_held);
        m_shown[at] = shown;
    }

    bool empty() const { return m_recorded == 0; }
    std::size_t size() const { return m_recorded < m_capacity ? m_recorded : m_capacity; }
    // How many records it keeps.
    std::size_t capacity() const { return m_capacity; }
    // The newest record; the history must not be empty.
    PhaseRecord last() const;

    // Puts the machine back as it stood before the newest recorded phase and drops that record:
    // registers, flags and Outport from the record, and the word an ST stored back into memory.
    // Inport is left as it is: the switches and devices that drive it are outside the machine.
    // The history must not be empty.
    PhaseRecord stepBack(MachineState &state, Memory &mem);

    void clear();

    // What the records take in memory.
    std::size_t bytes() const
    {
        return m_machine.capacity() * sizeof(Machine) + m_shown.capacity() * sizeof(ShownRecord);
    }

private:
    struct alignas(16) Machine {
        MachineState before;
        std::uint8_t word;
    };

    void grow();
    PhaseRecord at(std::size_t i) const;

    std::vector<Machine> m_machine;
    std::vector<ShownRecord> m_shown; // empty without a window
    std::size_t m_capacity;
    std::size_t m_mask;
    std::size_t m_held = 0; // records the storage holds, until it reaches the capacity
    std::size_t m_next = 0; // where the next record goes
    // Phases recorded and not stepped back over, also those whose records have been dropped.
    std::size_t m_recorded = 0;
};

} // namespace zanto
