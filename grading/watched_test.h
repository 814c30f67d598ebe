#pragma once

#include "common/machinecode.h"
#include "core/history/input_feed.h"
#include "core/machine/machine.h"
#include "grading/exercise.h"
#include "grading/grading.h"
#include "grading/machine_run.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

namespace zanto {

// A test of an exercise watched in a main window, judged by the grader's own rules. The face
// sets its machine up from setup() (reset, memory, input port, external I/O for a plant test,
// the input feed), then tells of every phase; the answers say when the run must stop.
//
// For a test with input values each LD 1EH takes the next one through the feed. A pad test plays
// the test's keys through the same feed: each LD 1EH reads the key the grader's run read there,
// and the output port stands for the pad's digits. A plant test runs with external I/O on and the
// plant the student shows; its temperature is the plant's to show, so only the machine's part of
// it is judged here. When the run stops at FFH or has run as many phases as the grader would, it
// is judged. A reset of the window ends the watch.
class WatchedTest {
public:
    enum class State {
        Running, // phases run and not yet at the end
        Met,     // stopped or at the limit, and the expectations held
        NotMet,
        Ended, // the window was reset
    };

    // With firstDifference (the phase where the graded run first went wrong, numbered from 0),
    // the face runs the machine at once, without clock waits (fastForwarding()), up to the phase
    // before it, and the watch stops it there, so that the next step is the mistake.
    WatchedTest(const ExerciseTest &test, long long maxPhases, const MachineCodeImage &words,
                std::optional<long long> firstDifference = std::nullopt);

    // What the machine starts from: memory, input port, plant.
    const RunSetup &setup() const { return m_setup; }
    bool externalIo() const { return m_setup.plant.has_value(); }
    // The values LD 1EH reads in turn; nothing for a plant test, whose input is the plant's.
    std::optional<InputFeed> inputFeed() const;

    // The keys of the first phases are played, 200,000 at most (1000 s of the grader's clock,
    // over 16 minutes of an automatic run at the fastest clock); later reads keep the last key
    // read. Working them out before the first phase takes some 35 ms (exercise_grading_bench).
    static constexpr long long kMostPlayed = 200000;

    // What the face does after a phase or at the start.
    struct Stop {
        bool stepmode = false;     // return to step mode: the run is at its end or its stop
        bool restoreClock = false; // the fast run to the difference ended: the clock as it was
    };
    bool fastForwarding() const { return m_runTo.has_value(); }

    void phaseStarting(const MachineState &before);
    Stop phaseEnded(const MachineState &after, const Memory &mem);
    void steppedBack(const MachineState &now);
    // The window was reset (or is gone).
    Stop ended();

    State state() const { return m_state; }
    long long phases() const { return m_phases; }
    // The judgement of the machine's part when the run reached its end.
    const TestResult &verdict() const { return m_verdict; }
    // True when the test has expectations of the plant alone, which a watch cannot judge.
    bool judgesDeviceOnly() const { return m_deviceOnly; }
    // True for a pad test, whose keys the watch plays on the input port.
    bool playsPad() const { return m_playsPad; }
    // The phases run when the watch stopped before the first difference (the difference's own
    // number); it stays set while the student steps on from there.
    std::optional<long long> stoppedBeforeDifference() const { return m_stoppedAt; }
    // True while the watch waits at the phase before the first difference.
    bool atDifference() const { return m_stoppedAt && *m_stoppedAt == m_phases; }

private:
    Stop judgeIfAtEnd(const MachineState &after, const Memory &mem);
    Stop endFastForward();

    ExerciseTest m_test; // with the device's own expectations left out
    RunSetup m_setup;
    std::vector<std::uint8_t> m_feed;
    long long m_limit = 0;
    bool m_deviceOnly = false;
    bool m_playsPad = false;
    State m_state = State::Running;
    long long m_phases = 0;
    std::vector<std::uint8_t> m_outputs;
    std::vector<long long> m_outputPhases;
    std::optional<long long> m_runTo;     // the phases to run before the stop, while running
    std::optional<long long> m_stoppedAt; // where it stopped
    bool m_storingOutput = false;         // the phase in progress is the execute of ST 1FH
    TestResult m_verdict;
};

// A watch puts the words of the last grading back into memory with the test's changes, as a load
// would, so it must not throw away words typed or loaded since: it is refused while a word of 00H
// to 1DH differs from what the last grading or watch left there and no ST of a run wrote it.
class WatchedWords {
public:
    // "採点" or a watch: the words it takes (the first time, those of memory now).
    void remember(const Memory &mem, const std::string &comment);
    bool known() const { return m_program.has_value(); }
    // The words a watch loads: those of the last grading, or of memory at the first watch.
    const MachineCodeImage &program() const { return *m_program; }
    // Memory as a watch left it: what later edits are measured against.
    void settled(const Memory &mem);
    // Just before a phase of either main window: a ST stores the program's own doing.
    void phaseStarting(const MachineState &before);
    bool editedSince(const Memory &mem) const;

private:
    std::optional<MachineCodeImage> m_program;
    Memory m_remembered{};
    std::bitset<kMemoryWords> m_written;
};

// The program area (00H to 1DH) with the comment, as a machine-code file of them holds.
MachineCodeImage imageOfMemory(const Memory &mem, const std::string &comment);

} // namespace zanto
