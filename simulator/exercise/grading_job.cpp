#include "simulator/exercise/grading_job.h"

#include <algorithm>

namespace zanto {

GradingJob::GradingJob(LoadedProgram program, Exercise exercise, std::string file,
                       std::function<void(SubmissionResult)> done)
    : m_total(gradingSteps(exercise))
{
    m_thread = std::thread([this, program = std::move(program), exercise = std::move(exercise),
                            file = std::move(file), done = std::move(done)] {
        SubmissionResult result = gradeProgram(program, exercise, file, {&m_stop, &m_steps});
        if (!m_stop.load())
            done(std::move(result));
        m_ended = true;
    });
}

GradingJob::~GradingJob()
{
    requestStop();
    m_thread.join();
}

double GradingJob::progress() const
{
    if (m_total <= 0)
        return 1.0;
    return std::clamp(double(m_steps.load(std::memory_order_relaxed)) / double(m_total), 0.0, 1.0);
}

} // namespace zanto
