#include "simulator/exercise/run_recorder.h"

#include "core/machine/instructions.h"
#include "simulator/run/run_controller.h"

namespace zanto {

namespace {

bool executes(const MachineState &s, Opcode opcode, int address)
{
    return !s.fetchphase && s.irOpcode == static_cast<std::uint8_t>(opcode) &&
           s.irAddress == address;
}

} // namespace

RunRecorder::RunRecorder(const MainWindowHandle &window, QObject *parent)
    : QObject(parent), m_window(window)
{
    connect(window.run, &RunController::phaseStarted, this, &RunRecorder::phaseStarted);
    connect(window.run, &RunController::phaseEnded, this, &RunRecorder::phaseEnded);
    connect(window.run, &RunController::steppedBack, this, &RunRecorder::steppedBack);
    connect(window.run, &RunController::machineWasReset, this, &RunRecorder::reset);
}

RecordedRun RunRecorder::run() const
{
    RecordedRun run;
    run.inputs = m_inputs;
    run.outputs = m_outputs;
    const MachineState &s = *m_window.machine;
    run.halted = s.halted;
    run.acc = s.acc;
    run.carry = s.carry;
    run.z = s.z;
    return run;
}

// The machine stands as the phase starts: an LD 1EH reads the input port as it is now.
void RunRecorder::phaseStarted()
{
    const MachineState &s = *m_window.machine;
    ++m_phases;
    m_storing = executes(s, Opcode::St, kOutputPortAddress);
    if (executes(s, Opcode::Ld, kInputPortAddress)) {
        if (m_inputs.size() < kMostValues)
            m_inputs.push_back(s.inport);
        else
            m_tooLong = true;
    }
}

void RunRecorder::phaseEnded()
{
    if (!m_storing)
        return;
    m_storing = false;
    if (m_outputs.size() < kMostValues)
        m_outputs.push_back(m_window.machine->outport);
    else
        m_tooLong = true;
}

// The machine stands as the phase taken back started.
void RunRecorder::steppedBack()
{
    const MachineState &s = *m_window.machine;
    if (m_phases > 0)
        --m_phases;
    if (executes(s, Opcode::Ld, kInputPortAddress) && !m_inputs.empty())
        m_inputs.pop_back();
    if (executes(s, Opcode::St, kOutputPortAddress) && !m_outputs.empty())
        m_outputs.pop_back();
}

void RunRecorder::reset()
{
    m_inputs.clear();
    m_outputs.clear();
    m_phases = 0;
    m_storing = false;
    m_tooLong = false;
}

} // namespace zanto
