#pragma once

#include "core/machine/machine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

// The last phases run, newest last: depth of them; the oldest are dropped. Kept apart from the
// engine, which knows nothing of it: the run control records each phase before it starts, and a
// step back puts the machine as the record found it.
//
// The machine's part of a record and the window's are held apart, so that a run without a window
// (zanto-cli) writes thirteen bytes a phase and nothing else. The records lie in blocks of
// kBlockRecords, added one at a time as the run goes: a deep history (zanto-cli run --back) holds
// little more than it ran, and growing never copies what it holds, which a doubling vector would
// (the old and the new storage at once, three times the records at the peak).
class History {
public:
    static constexpr std::size_t kDepth = 10000;
    // The bytes of a record: the machine before the phase and the word at its operand address;
    // with a window, what the window showed too.
    static constexpr std::size_t kMachineRecordBytes = sizeof(MachineState) + 1;
    static constexpr std::size_t kShownRecordBytes = sizeof(ShownRecord);
    static constexpr std::size_t kBlockShift = 12;
    static constexpr std::size_t kBlockRecords = std::size_t(1) << kBlockShift;

    explicit History(std::size_t depth = kDepth);

    // Before a phase runs. Inline and with one predictable branch besides the wrap once the
    // storage is there: it is on the path of every phase.
    void record(const MachineState &before, const Memory &mem)
    {
        if (m_next == m_held) [[unlikely]]
            grow();
        Machine &r = machineAt(m_next);
        r.before = before;
        r.word = mem[before.irAddress & 0x1F];
        m_next = m_next + 1 == m_capacity ? 0 : m_next + 1; // the oldest record goes next
        ++m_recorded;
    }
    // The same with what the window shows.
    void record(const MachineState &before, const Memory &mem, const ShownRecord &shown)
    {
        const std::size_t at = m_next;
        record(before, mem);
        if ((at >> kBlockShift) >= m_shown.size()) [[unlikely]]
            growShown(at);
        m_shown[at >> kBlockShift][at & (kBlockRecords - 1)] = shown;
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

    // What the records take in memory, with the tables of their blocks.
    std::size_t bytes() const
    {
        return m_held * sizeof(Machine) + m_shownHeld * sizeof(ShownRecord) +
               (m_machine.capacity() + m_shown.capacity()) * sizeof(void *);
    }

private:
    struct Machine {
        MachineState before;
        std::uint8_t word;
    };
    static_assert(sizeof(Machine) == kMachineRecordBytes, "a record without padding");

    Machine &machineAt(std::size_t i)
    {
        return m_machine[i >> kBlockShift][i & (kBlockRecords - 1)];
    }
    const Machine &machineAt(std::size_t i) const
    {
        return m_machine[i >> kBlockShift][i & (kBlockRecords - 1)];
    }
    // The records of block b: kBlockRecords, or what the capacity leaves for the last one.
    std::size_t blockRecords(std::size_t b) const;
    void grow();
    void growShown(std::size_t at);
    PhaseRecord at(std::size_t i) const;

    std::vector<std::unique_ptr<Machine[]>> m_machine;
    std::vector<std::unique_ptr<ShownRecord[]>> m_shown; // empty without a window
    std::size_t m_capacity;
    std::size_t m_held = 0;      // records the blocks hold, until it reaches the capacity
    std::size_t m_shownHeld = 0; // the same of the window's part
    std::size_t m_next = 0;      // where the next record goes
    // Phases recorded and not stepped back over, also those whose records have been dropped.
    std::size_t m_recorded = 0;
};

} // namespace zanto
