#pragma once

#include "core/machine/machine.h"

namespace zanto {

// The address of the word the machine is fetching or executing, whose source line an editor
// lights: a fetch is of the word PC names when it starts; an execute runs the word its fetch
// read. Between phases (after one, a reset or a step back) it is the word in progress or next:
// after a fetch the word fetched (PC has moved on by one, wrapping from 1EH to 0), after an
// execute the word PC names. The faces tell it what their workbench does.
class RunningWord {
public:
    void phaseStarting(const MachineState &state)
    {
        if (state.fetchphase || m_address < 0)
            m_address = atRest(state);
    }
    void rest(const MachineState &state) { m_address = atRest(state); }
    int address() const { return m_address; }

    static int atRest(const MachineState &state)
    {
        if (state.fetchphase)
            return state.pc;
        return state.pc == 0 ? kProgramWords - 1 : state.pc - 1;
    }

private:
    int m_address = -1;
};

} // namespace zanto
