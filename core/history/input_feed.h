#pragma once

#include "core/machine/machine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zanto {

// The phase that starts from this state is the execute of LD 1EH: it reads the input port.
bool readsInputPort(const MachineState &before);

// A list of input values given one LD 1EH at a time: the n-th execute of LD 1EH reads the n-th
// value, and once all have been read the last one stays. The grader feeds a test's "inputs" this
// way, and so does the simulator while a student watches that test.
class InputFeed {
public:
    explicit InputFeed(std::vector<std::uint8_t> values = {}) : m_values(std::move(values)) {}

    bool empty() const { return m_values.empty(); }
    // How many LD 1EH have read a value so far.
    std::size_t read() const { return m_read; }

    // Just before a phase runs from this state: the value Inport must hold for it, when it is the
    // execute of LD 1EH; nothing otherwise, or when the list is empty.
    std::optional<std::uint8_t> next(const MachineState &before)
    {
        if (m_values.empty() || !readsInputPort(before))
            return std::nullopt;
        const std::uint8_t value =
            m_values[m_read < m_values.size() ? m_read : m_values.size() - 1];
        ++m_read;
        return value;
    }

    // A step back put the machine back to this state, before the phase it undid: when that phase
    // read the input port, the next LD 1EH reads the same value again.
    void steppedBack(const MachineState &before)
    {
        if (m_read > 0 && !m_values.empty() && readsInputPort(before))
            --m_read;
    }

private:
    std::vector<std::uint8_t> m_values;
    std::size_t m_read = 0;
};

} // namespace zanto
