#include "grading/watched_test.h"

#include "core/machine/instructions.h"

namespace zanto {

namespace {

bool storesToOutport(const MachineState &s)
{
    return !s.fetchphase && s.irOpcode == static_cast<std::uint8_t>(Opcode::St) &&
           s.irAddress == kOutputPortAddress;
}

} // namespace

MachineCodeImage imageOfMemory(const Memory &mem, const std::string &comment)
{
    MachineCodeImage image;
    image.comment = comment;
    image.words.assign(mem.begin(), mem.begin() + kMachineCodeWords);
    return image;
}

WatchedTest::WatchedTest(const ExerciseTest &test, long long maxPhases,
                         const MachineCodeImage &words, std::optional<long long> firstDifference)
    : m_test(test), m_setup(testSetup(words, test, maxPhases))
{
    m_limit = runSteps(m_setup); // a phase every 5 ms, as the grader's simulated clock runs them
    if (m_setup.plant) {
        const bool devicesExpected = m_test.expect.temperature.has_value();
        m_test.expect.temperature.reset();
        const Expect &e = m_test.expect;
        m_deviceOnly = devicesExpected && !e.halted && !e.outputs && !e.acc && !e.carry && !e.z &&
                       e.mem.empty() && !e.maxPhasesUsed && !e.display;
    }
    // The pad needs no device: the keys the grader's run read are fed to the same words one LD
    // 1EH at a time, which plays the test's presses at the moments of the grader's clock.
    m_playsPad = m_setup.pad.has_value();
    if (m_playsPad)
        m_feed = padKeysRead(words, test, maxPhases, kMostPlayed);
    else
        m_feed = m_setup.inputs;
    if (firstDifference && *firstDifference > 0)
        m_runTo = *firstDifference;
}

std::optional<InputFeed> WatchedTest::inputFeed() const
{
    if (m_setup.plant)
        return std::nullopt;
    return InputFeed(m_feed);
}

void WatchedTest::phaseStarting(const MachineState &before)
{
    m_storingOutput = storesToOutport(before);
}

WatchedTest::Stop WatchedTest::phaseEnded(const MachineState &after, const Memory &mem)
{
    if (m_state == State::Ended)
        return {};
    ++m_phases;
    if (m_storingOutput) {
        m_outputs.push_back(after.outport);
        m_outputPhases.push_back(m_phases - 1);
    }
    m_storingOutput = false;
    Stop stop;
    if (m_runTo && m_phases >= *m_runTo) {
        m_stoppedAt = m_phases;
        stop = endFastForward();
    }
    const Stop atEnd = judgeIfAtEnd(after, mem);
    return {stop.stepmode || atEnd.stepmode, stop.restoreClock || atEnd.restoreClock};
}

void WatchedTest::steppedBack(const MachineState &now)
{
    if (m_state == State::Ended)
        return;
    if (m_phases > 0)
        --m_phases;
    if (storesToOutport(now) && !m_outputs.empty()) {
        m_outputs.pop_back();
        m_outputPhases.pop_back();
    }
    // Back before the end: the run goes on and is judged again when it gets there.
    m_state = State::Running;
}

WatchedTest::Stop WatchedTest::endFastForward()
{
    if (!m_runTo)
        return {};
    m_runTo.reset();
    return {true, true};
}

WatchedTest::Stop WatchedTest::judgeIfAtEnd(const MachineState &after, const Memory &mem)
{
    if (!after.halted && m_phases < m_limit)
        return {};
    Stop stop = endFastForward();
    // The grader ends the run here; so does the watch, as a breakpoint would.
    if (!after.halted)
        stop.stepmode = true;
    RunResult run;
    run.state = after;
    run.mem = mem;
    run.phases = m_phases;
    run.outputs = m_outputs;
    run.outputPhases = m_outputPhases;
    run.outputCount = static_cast<long long>(m_outputs.size());
    run.end = after.halted ? RunEnd::Halt : RunEnd::Limit;
    if (m_playsPad)
        run.padDisplay = after.outport;
    m_verdict = judgeRun(m_test, run);
    m_state = m_verdict.passed ? State::Met : State::NotMet;
    return stop;
}

WatchedTest::Stop WatchedTest::ended()
{
    if (m_state == State::Ended)
        return {};
    m_state = State::Ended;
    return endFastForward();
}

void WatchedWords::remember(const Memory &mem, const std::string &comment)
{
    m_program = imageOfMemory(mem, comment);
    settled(mem);
}

void WatchedWords::settled(const Memory &mem)
{
    m_remembered = mem;
    m_written.reset();
}

void WatchedWords::phaseStarting(const MachineState &before)
{
    if (!before.fetchphase && before.irOpcode == static_cast<std::uint8_t>(Opcode::St))
        m_written.set(before.irAddress & 0x1F);
}

bool WatchedWords::editedSince(const Memory &mem) const
{
    if (!m_program)
        return false;
    for (int i = 0; i < kMachineCodeWords; ++i)
        if (mem[i] != m_remembered[i] && !m_written.test(i))
            return true;
    return false;
}

} // namespace zanto
