#include "simulator/exercise/test_watch.h"

#include "core/machine/instructions.h"
#include "core/machine/program_store.h"
#include "simulator/run/run_controller.h"

#include <QMainWindow>

namespace zanto {

namespace {

bool storesToOutport(const MachineState &s)
{
    return !s.fetchphase && s.irOpcode == static_cast<std::uint8_t>(Opcode::St) &&
           s.irAddress == kOutputPortAddress;
}

} // namespace

QString deviceProgram(const ExerciseTest &test)
{
    if (test.plant)
        return QStringLiteral("Kesmo");
    return {};
}

TestWatch::TestWatch(const MainWindowHandle &target, ProgramStore &store, const ExerciseTest &test,
                     long long maxPhases, const MachineCodeImage &words,
                     std::optional<long long> firstDifference, QObject *parent)
    : QObject(parent), m_target(target), m_run(target.run), m_store(store), m_test(test)
{
    const RunSetup setup = testSetup(words, test, maxPhases);
    m_limit = runSteps(setup); // a phase every 5 ms, as the grader's simulated clock runs them
    // The plant is the plant program's, through external I/O. The pad needs no program: the keys
    // the grader's run read are fed to the same words one LD 1EH at a time, which plays the
    // test's presses at the moments of the grader's clock, and the output port is what the pad's
    // digits show.
    const bool plant = setup.plant.has_value();
    if (plant) {
        const bool devicesExpected = m_test.expect.temperature.has_value();
        m_test.expect.temperature.reset();
        const Expect &e = m_test.expect;
        m_deviceOnly = devicesExpected && !e.halted && !e.outputs && !e.acc && !e.carry && !e.z &&
                       e.mem.empty() && !e.maxPhasesUsed && !e.display;
    }
    m_playsPad = setup.pad.has_value();

    RunController &run = *m_target.run;
    // Step mode first: every action below catches up with the time passed, and an automatic
    // run left going would run its next phase on the words being replaced.
    run.setStepmode(true);
    if (plant != externalIoOn(m_target))
        chooseExternalIo(m_target, plant);
    m_target.machreset();
    m_store.Mem = setup.mem;
    setInputPort(m_target, setup.input);
    if (plant)
        run.setInputFeed(std::nullopt);
    else
        run.setInputFeed(InputFeed(m_playsPad ? padKeysRead(words, test, maxPhases, kMostPlayed)
                                              : setup.inputs));
    run.setStepmode(true);

    connect(&run, &RunController::phaseStarted, this, &TestWatch::phaseStarted);
    connect(&run, &RunController::phaseEnded, this, &TestWatch::phaseEnded);
    connect(&run, &RunController::steppedBack, this, &TestWatch::steppedBack);
    connect(&run, &RunController::machineWasReset, this, &TestWatch::ended);
    connect(&run, &RunController::inportFed, this,
            [this](std::uint8_t value) { setInputPort(m_target, value); });
    connect(&run, &QObject::destroyed, this, &TestWatch::ended);

    if (firstDifference && *firstDifference > 0) {
        m_runTo = *firstDifference;
        m_ckperiod = run.ckperiod();
        run.setCkperiod(0);
        run.setStepmode(false);
    }
}

void TestWatch::endFastForward()
{
    if (!m_runTo)
        return;
    m_runTo.reset();
    if (m_run) {
        m_run->setStepmode(true);
        // Unless the student chose another speed meanwhile.
        if (m_run->ckperiod() == 0)
            m_run->setCkperiod(m_ckperiod);
    }
}

TestWatch::~TestWatch()
{
    if (m_run)
        m_run->setInputFeed(std::nullopt);
}

void TestWatch::phaseStarted()
{
    m_storingOutput = storesToOutport(*m_target.machine);
}

void TestWatch::phaseEnded()
{
    ++m_phases;
    if (m_storingOutput) {
        m_outputs.push_back(m_target.machine->outport);
        m_outputPhases.push_back(m_phases - 1);
    }
    m_storingOutput = false;
    if (m_runTo && m_phases >= *m_runTo) {
        m_stoppedAt = m_phases;
        endFastForward();
    }
    judgeIfAtEnd();
    emit changed();
}

void TestWatch::steppedBack()
{
    if (m_phases > 0)
        --m_phases;
    if (storesToOutport(*m_target.machine) && !m_outputs.empty()) {
        m_outputs.pop_back();
        m_outputPhases.pop_back();
    }
    // Back before the end: the run goes on and is judged again when it gets there.
    m_state = State::Running;
    emit changed();
}

void TestWatch::judgeIfAtEnd()
{
    const MachineState &machine = *m_target.machine;
    if (!machine.halted && m_phases < m_limit)
        return;
    endFastForward();
    // The grader ends the run here; so does the watch, as a breakpoint would.
    if (!machine.halted && m_run)
        m_run->setStepmode(true);
    RunResult run;
    run.state = machine;
    run.mem = m_store.Mem;
    run.phases = m_phases;
    run.outputs = m_outputs;
    run.outputPhases = m_outputPhases;
    run.outputCount = static_cast<long long>(m_outputs.size());
    run.end = machine.halted ? RunEnd::Halt : RunEnd::Limit;
    if (m_playsPad)
        run.padDisplay = machine.outport;
    m_verdict = judgeRun(m_test, run);
    m_state = m_verdict.passed ? State::Met : State::NotMet;
}

void TestWatch::ended()
{
    if (m_state == State::Ended)
        return;
    m_state = State::Ended;
    endFastForward();
    if (m_run) {
        m_run->setInputFeed(std::nullopt);
        disconnect(m_run, nullptr, this, nullptr);
    }
    emit changed();
}

} // namespace zanto
