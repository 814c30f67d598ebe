#pragma once

#include "grading/grading.h"

#include <atomic>
#include <functional>
#include <thread>

namespace zanto {

// One grading on a thread of its own, so that a long one (a test of 10^9 phases takes about half
// a minute) never holds up a window. done gets the result on that thread, unless the job was
// stopped first; the job can be asked how far it has come at any time.
class GradingJob {
public:
    GradingJob(LoadedProgram program, Exercise exercise, std::string file,
               std::function<void(SubmissionResult)> done);
    // Stops the grading and waits for its thread.
    ~GradingJob();
    GradingJob(const GradingJob &) = delete;
    GradingJob &operator=(const GradingJob &) = delete;

    // Asks the grading to end where it stands and returns at once; its thread ends within
    // kWatchSteps steps of a run (a fraction of a millisecond when it gets the processor), and
    // done is not called. The memory and machine of the windows are never touched by a grading,
    // so there is nothing to put back.
    void requestStop() { m_stop = true; }
    // True once the thread has nothing left to do: joining it then does not wait.
    bool ended() const { return m_ended.load(); }

    // The part of the grading done, 0 to 1, counted in steps of 5 ms of the tests' runs.
    double progress() const;

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    std::atomic<long long> m_steps{0};
    long long m_total = 0;
    std::thread m_thread;
};

} // namespace zanto
