#pragma once

#include "grading/exercise.h"
#include "grading/grading.h"
#include "simulator/exercise/main_window_handle.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zanto {

class RunController;
struct ProgramStore;

// A test of the exercise, watched in a main window: the machine is reset, memory holds the
// program's words with the test's changes, the input port is set as the test says, and the
// window is in step mode at the clock speed it has. The student then steps, runs, steps back and
// sets breakpoints as always; for a test with input values, each LD 1EH takes the next one
// through the run control's feed. When the run stops at FFH or has run as many phases as the
// grader would, the watch judges it by the grader's own rules. A pad test plays the test's keys
// through the same feed: each LD 1EH reads the key that the grader's run read there, and the
// output port stands for the pad's digits. A plant test runs with external I/O on and the plant
// program the student starts; its temperature is the plant program's to show, so only the
// machine's part of it is judged here. A reset of the window ends the watch.
class TestWatch : public QObject {
    Q_OBJECT
public:
    enum class State {
        Running, // phases run and not yet at the end
        Met,     // stopped or at the limit, and the expectations held
        NotMet,
        Ended, // the window was reset
    };

    // Sets the machine and memory up at once. store is the memory both windows share. With
    // firstDifference (the phase where the graded run first went wrong, numbered from 0), the
    // machine runs at once, without clock waits, up to the phase before it and stops there in step
    // mode, so that the next step is the mistake.
    TestWatch(const MainWindowHandle &target, ProgramStore &store, const ExerciseTest &test,
              long long maxPhases, const MachineCodeImage &words,
              std::optional<long long> firstDifference = std::nullopt, QObject *parent = nullptr);
    ~TestWatch() override;

    State state() const { return m_state; }
    long long phases() const { return m_phases; }
    // The judgement of the machine's part when the run reached its end.
    const TestResult &verdict() const { return m_verdict; }
    // True when the test has expectations of the plant alone, which a watch cannot judge.
    bool judgesDeviceOnly() const { return m_deviceOnly; }
    // True for a pad test, whose keys the watch plays on the input port.
    bool playsPad() const { return m_playsPad; }
    // The keys of the first phases are played, 200,000 at most (1000 s of the grader's clock,
    // over 16 minutes of an automatic run at the fastest clock); later reads keep the last key
    // read. Working them out before the first phase takes some 35 ms (exercise_grading_bench).
    static constexpr long long kMostPlayed = 200000;

    // The phases run when the watch stopped before the first difference (the difference's own
    // number); it stays set while the student steps on from there.
    std::optional<long long> stoppedBeforeDifference() const { return m_stoppedAt; }

    // The main window in which the test runs.
    const MainWindowHandle &target() const { return m_target; }

signals:
    void changed();

private:
    void phaseStarted();
    void phaseEnded();
    void steppedBack();
    void ended();
    void judgeIfAtEnd();
    void endFastForward();

    MainWindowHandle m_target;
    QPointer<RunController> m_run; // gone with its window
    ProgramStore &m_store;
    ExerciseTest m_test; // with the device's own expectations left out
    long long m_limit = 0;
    bool m_deviceOnly = false;
    bool m_playsPad = false;
    State m_state = State::Running;
    long long m_phases = 0;
    std::vector<std::uint8_t> m_outputs;
    std::vector<long long> m_outputPhases;
    std::optional<long long> m_runTo;     // the phases to run before the stop, while running
    std::optional<long long> m_stoppedAt; // where it stopped
    double m_ckperiod = 0;                // the window's clock wait, put back at the stop
    bool m_storingOutput = false; // the phase in progress is the execute of ST 1FH
    TestResult m_verdict;
};

// The device program watching a test needs in the folder IOparts ("Kesmo" for the plant), or
// nothing: a pad test's keys are played by the watch itself.
QString deviceProgram(const ExerciseTest &test);

} // namespace zanto
