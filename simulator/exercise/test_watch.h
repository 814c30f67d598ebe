#pragma once

#include "grading/exercise.h"
#include "grading/grading.h"
#include "grading/watched_test.h"
#include "simulator/exercise/main_window_handle.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace zanto {

class RunController;
struct ProgramStore;

// A test of the exercise, watched in a main window: the machine is reset, memory holds the
// program's words with the test's changes, the input port is set as the test says, and the
// window is in step mode at the clock speed it has. The student then steps, runs, steps back and
// sets breakpoints as always. What the watch feeds, judges and stops is WatchedTest's; this
// drives the window's run control by it. A plant test runs with external I/O on and the plant
// program the student starts.
class TestWatch : public QObject {
    Q_OBJECT
public:
    using State = WatchedTest::State;
    static constexpr long long kMostPlayed = WatchedTest::kMostPlayed;

    // Sets the machine and memory up at once. store is the memory both windows share. With
    // firstDifference, the machine runs at once without clock waits up to the phase before it
    // and stops there in step mode, so that the next step is the mistake.
    TestWatch(const MainWindowHandle &target, ProgramStore &store, const ExerciseTest &test,
              long long maxPhases, const MachineCodeImage &words,
              std::optional<long long> firstDifference = std::nullopt, QObject *parent = nullptr);
    ~TestWatch() override;

    const WatchedTest &watched() const { return m_watched; }
    State state() const { return m_watched.state(); }
    long long phases() const { return m_watched.phases(); }
    const TestResult &verdict() const { return m_watched.verdict(); }
    bool judgesDeviceOnly() const { return m_watched.judgesDeviceOnly(); }
    bool playsPad() const { return m_watched.playsPad(); }
    std::optional<long long> stoppedBeforeDifference() const
    {
        return m_watched.stoppedBeforeDifference();
    }

    // The main window in which the test runs.
    const MainWindowHandle &target() const { return m_target; }

signals:
    void changed();

private:
    void apply(WatchedTest::Stop stop);
    void ended();

    MainWindowHandle m_target;
    QPointer<RunController> m_run; // gone with its window
    ProgramStore &m_store;
    WatchedTest m_watched;
    double m_ckperiod = 0; // the window's clock wait, put back at the stop
};

// The device program watching a test needs in the folder IOparts ("Kesmo" for the plant), or
// nothing: a pad test's keys are played by the watch itself.
QString deviceProgram(const ExerciseTest &test);

} // namespace zanto
