#include "simulator/exercise/exercise_session.h"

#include "grading/exercise_file.h"
#include "grading/exercise_view.h"
#include "simulator/exercise/grading_job.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace zanto {

ExerciseSession::ExerciseSession(QObject *parent) : QObject(parent) {}

// Every job's thread ends (each is stopped) before the members it reports to go.
ExerciseSession::~ExerciseSession() = default;

QString ExerciseSession::open(const QString &path)
{
    const ExerciseRead read = readExercise(path);
    if (!read.exercise)
        return QString::fromStdString(read.error);
    cancel();
    m_exercise = *read.exercise;
    m_path = path;
    m_openedBytes = readExerciseBytes(path).bytes;
    m_result.reset();
    emit opened();
    return {};
}

QString ExerciseSession::fileName() const
{
    return QFileInfo(m_path).fileName();
}

void ExerciseSession::grade(const Memory &mem, const std::string &comment)
{
    if (!m_exercise)
        return;
    retire(); // a grading in progress is stopped and left to end on its own
    m_result.reset();
    LoadedProgram program;
    program.image = imageOfMemory(mem, comment);
    const unsigned serial = ++m_serial;
    QPointer<ExerciseSession> self(this);
    m_job = std::make_unique<GradingJob>(
        std::move(program), *m_exercise, "Mem", [self, serial](SubmissionResult result) {
            // On the job's thread: the result goes to the window's thread as an event, which
            // is dropped should the session be gone by then.
            QMetaObject::invokeMethod(
                self.data(),
                [self, serial, result = std::move(result)]() mutable {
                    if (self)
                        self->finished(serial, std::move(result));
                },
                Qt::QueuedConnection);
        });
    emit gradingStarted();
}

void ExerciseSession::finished(unsigned serial, SubmissionResult result)
{
    if (serial != m_serial || !m_job)
        return; // a grading stopped or replaced since
    // Its thread is ending as this runs; it is joined with the next retired ones.
    m_retired.push_back(std::move(m_job));
    m_result = std::move(result);
    emit graded();
}

void ExerciseSession::retire()
{
    std::erase_if(m_retired, [](const std::unique_ptr<GradingJob> &job) { return job->ended(); });
    if (!m_job)
        return;
    ++m_serial;
    m_job->requestStop();
    m_retired.push_back(std::move(m_job));
}

bool ExerciseSession::stopping() const
{
    return std::any_of(m_retired.begin(), m_retired.end(),
                       [](const std::unique_ptr<GradingJob> &job) { return !job->ended(); });
}

void ExerciseSession::cancel()
{
    if (!m_job)
        return;
    retire();
    emit gradingCancelled();
}

double ExerciseSession::progress() const
{
    return m_job ? m_job->progress() : 0.0;
}

QString ExerciseSession::scoreText() const
{
    if (!m_result)
        return {};
    return QString::fromStdString(scoreOfMaxText(m_result->score, m_result->max));
}

QString ExerciseSession::caption() const
{
    return QString::fromStdString(
        exerciseCaption(fileName().toStdString(), m_result ? &*m_result : nullptr));
}

} // namespace zanto
