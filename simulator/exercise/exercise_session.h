#pragma once

#include "common/machinecode.h"
#include "core/machine/machine.h"
#include "grading/grading.h"
#include "grading/watched_test.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zanto {

class GradingJob;

// The exercise open in the simulator and its last grading. It stays open across resets, loads
// and edits until another is opened. "採点" grades the words in memory as they stand, on a thread
// of its own: what it scores is what zanto-cli grade scores for a machine-code file of the same
// words. Grading takes a copy of the words; the machine and memory are never touched by it.
class ExerciseSession : public QObject {
    Q_OBJECT
public:
    explicit ExerciseSession(QObject *parent = nullptr);
    ~ExerciseSession() override;

    // Reads and checks the exercise file. On success it replaces the open exercise (a grading in
    // progress is stopped, the last result dropped) and returns an empty text; otherwise the open
    // exercise stays and the text is what zanto-cli grade prints for the file, after its own name.
    QString open(const QString &path);

    const Exercise *exercise() const { return m_exercise ? &*m_exercise : nullptr; }
    QString path() const { return m_path; }
    // The file's bytes as they were read when it was opened.
    const QByteArray &openedBytes() const { return m_openedBytes; }
    QString fileName() const;

    // Grades Mem[0..29] with the comment, as a machine-code file of those words would be graded.
    // A grading in progress is stopped first. graded() follows when the result is there.
    void grade(const Memory &mem, const std::string &comment);
    // "中止": stops the grading in progress at once, without waiting for its thread; the last
    // result stays dropped.
    void cancel();
    bool grading() const { return m_job != nullptr; }
    // A stopped grading's thread has not ended yet.
    bool stopping() const;
    // How far the grading in progress has come, 0 to 1.
    double progress() const;

    // The last grading's result; nothing while none has finished since the exercise was opened
    // or the last grading was started.
    const SubmissionResult *result() const { return m_result ? &*m_result : nullptr; }

    // "SCORE/MAX" as zanto-cli grade counts them, and the window's caption: "課題 — FILE —
    // SCORE/MAX", without the score while there is no result.
    QString scoreText() const;
    QString caption() const;

signals:
    void opened();
    void gradingStarted();
    void graded();
    void gradingCancelled();

private:
    void finished(unsigned serial, SubmissionResult result);

    std::optional<Exercise> m_exercise;
    QString m_path;
    QByteArray m_openedBytes;
    void retire();

    std::unique_ptr<GradingJob> m_job;
    // Stopped jobs whose threads may still be ending; each is joined once it has ended, and the
    // rest when the session goes.
    std::vector<std::unique_ptr<GradingJob>> m_retired;
    std::optional<SubmissionResult> m_result;
    // Tells a result posted by a job's thread whether its job is still the one wanted.
    unsigned m_serial = 0;
};

} // namespace zanto
