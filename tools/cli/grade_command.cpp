#include "tools/cli/grade_command.h"

#include "common/text/textfile.h"
#include "grading/exercise_file.h"
#include "grading/grade_report.h"
#include "grading/junit_report.h"
#include "grading/plant_plot.h"
#include "grading/submission_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

namespace zanto {

namespace {

enum ExitStatus { FullMarks = 0, PointsLost = 1, BadInput = 2 };

struct GradeOptions {
    std::string exercise;
    std::vector<std::string> submissions;
    bool json = false;
    bool gradescope = false;
    std::string junit;
    std::string plotDir;
    unsigned jobs = 0; // 0: one per core
};

std::string parseOptions(const std::vector<std::string> &args, GradeOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return std::nullopt;
            return args[++i];
        };
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--gradescope") {
            options.gradescope = true;
        } else if (arg == "--junit") {
            const auto file = value();
            if (!file)
                return "--junit needs a FILE";
            options.junit = *file;
        } else if (arg == "--plot") {
            const auto dir = value();
            if (!dir)
                return "--plot needs a folder";
            options.plotDir = *dir;
        } else if (arg == "--jobs") {
            const auto text = value();
            unsigned jobs = 0;
            const char *end = text ? text->data() + text->size() : nullptr;
            if (!text || std::from_chars(text->data(), end, jobs).ptr != end || jobs < 1 ||
                jobs > 1024)
                return "--jobs needs a whole number from 1 to 1024";
            options.jobs = jobs;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (options.exercise.empty()) {
            options.exercise = arg;
        } else {
            options.submissions.push_back(arg);
        }
    }
    if (options.exercise.empty())
        return "no EXERCISE.json given";
    if (options.submissions.empty())
        return "no SUBMISSION given";
    if (options.json && options.gradescope)
        return "--json and --gradescope both write to standard output; choose one";
    return {};
}

bool isSubmissionName(const QString &name)
{
    return name.endsWith(QLatin1String(".asm"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".hex"), Qt::CaseInsensitive);
}

// Files stay as given, refused or not: their row tells why. A folder gives its .asm and .hex
// files, those of its subfolders too, in the order of their paths.
std::vector<std::string> expand(const std::vector<std::string> &arguments, std::ostream &err)
{
    std::vector<std::string> files;
    for (const std::string &argument : arguments) {
        const QString path = QString::fromStdString(argument);
        if (!QFileInfo(path).isDir()) {
            files.push_back(argument);
            continue;
        }
        std::vector<QString> found;
        QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (isSubmissionName(QFileInfo(file).fileName()))
                found.push_back(file);
        }
        std::sort(found.begin(), found.end());
        if (found.empty())
            err << "zanto-cli grade: no .asm or .hex file in " << argument << '\n';
        for (const QString &file : found)
            files.push_back(QDir::cleanPath(file).toStdString());
    }
    return files;
}

// Plot files named after the submission and the test, kept to characters every file system
// takes; two submissions of one name (from two students' folders) get -2, -3, ...
class PlotNames {
public:
    explicit PlotNames(QDir dir) : m_dir(std::move(dir)) {}

    QString next(const std::string &file, const std::string &test)
    {
        QString stem = safe(QFileInfo(QString::fromStdString(file)).fileName()) + QLatin1Char('-') +
                       safe(QString::fromStdString(test));
        int &count = m_used[stem];
        ++count;
        if (count > 1)
            stem += QStringLiteral("-%1").arg(count);
        return m_dir.filePath(stem + QStringLiteral(".png"));
    }

private:
    static QString safe(const QString &text)
    {
        QString name;
        for (QChar c : text)
            name += (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                     c == QLatin1Char('_'))
                        ? c
                        : QLatin1Char('_');
        return name.left(80);
    }

    QDir m_dir;
    std::map<QString, int> m_used;
};

// Plots need fonts for their labels, and fonts need a QGuiApplication; without a display the
// offscreen platform serves.
// Qt's note that it made up a runtime folder says nothing about grading; other messages pass.
void quietRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

std::unique_ptr<QGuiApplication> guiForPlots()
{
    if (QCoreApplication::instance())
        return nullptr;
    qInstallMessageHandler(quietRuntimeFolderNote);
    static int argc = 3;
    static char arg0[] = "zanto-cli", arg1[] = "-platform", arg2[] = "offscreen";
    static char *argv[] = {arg0, arg1, arg2, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

struct Job {
    SubmissionResult result;
    std::vector<std::string> plotErrors;
};

} // namespace

int gradeCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    GradeOptions options;
    if (const std::string error = parseOptions(args, options); !error.empty()) {
        err << "zanto-cli grade: " << error << '\n' << kGradeUsage << '\n';
        return BadInput;
    }
    const ExerciseRead read = readExercise(QString::fromStdString(options.exercise));
    if (!read.exercise) {
        err << "zanto-cli grade: " << read.error << '\n';
        return BadInput;
    }
    const Exercise &exercise = *read.exercise;

    const std::vector<std::string> files = expand(options.submissions, err);
    if (files.empty()) {
        err << "zanto-cli grade: no submission to grade\n";
        return BadInput;
    }
    if (options.gradescope && files.size() != 1) {
        err << "zanto-cli grade: --gradescope reports one submission; " << files.size()
            << " were given\n";
        return BadInput;
    }

    // Plot paths are fixed before anything runs, so that they do not depend on which thread
    // finishes first.
    std::vector<std::vector<QString>> plotPaths(files.size());
    std::unique_ptr<QGuiApplication> gui;
    if (!options.plotDir.empty()) {
        const QString dir = QString::fromStdString(options.plotDir);
        if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) {
            err << "zanto-cli grade: cannot make the plot folder " << options.plotDir << '\n';
            return BadInput;
        }
        PlotNames names{QDir(dir)};
        for (std::size_t i = 0; i < files.size(); ++i)
            for (const ExerciseTest &test : exercise.tests)
                plotPaths[i].push_back(test.plant ? names.next(files[i], test.name) : QString());
        gui = guiForPlots();
    }

    // Each worker takes the next file by number and fills only that file's slot.
    std::vector<std::optional<Job>> done(files.size());
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<std::size_t> nextFile{0};
    auto work = [&] {
        for (std::size_t i = nextFile++; i < files.size(); i = nextFile++) {
            Job job;
            job.result = gradeSubmission(files[i], exercise);
            for (std::size_t t = 0; t < job.result.tests.size(); ++t) {
                TestResult &test = job.result.tests[t];
                if (!plotPaths[i].empty() && !plotPaths[i][t].isEmpty() && !test.plant.empty()) {
                    const std::string title = files[i] + ": " + test.name;
                    const QString error = writePlantPlot(plotPaths[i][t], title, test.plant,
                                                         exercise.tests[t].expect.temperature);
                    if (!error.isEmpty())
                        job.plotErrors.push_back(plotPaths[i][t].toStdString() + ": " +
                                                 error.toStdString());
                }
                test.plant = {}; // the series is not reported; do not hold it for every file
            }
            std::lock_guard lock(mutex);
            done[i] = std::move(job);
            ready.notify_all();
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers =
        std::min<std::size_t>(options.jobs ? options.jobs : cores, files.size());
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back(work);

    std::size_t fileWidth = displayWidth("FILE");
    for (const std::string &file : files)
        fileWidth = std::max(fileWidth, displayWidth(file));
    if (!options.json && !options.gradescope)
        out << tableHeader(exercise.title, exercise.tests.size(), exercise.maxScore(), fileWidth);

    // Results are printed in the order given, each as soon as it and all before it are done.
    bool allFull = true;
    bool reportFailed = false;
    std::vector<SubmissionResult> results;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Job job;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return done[i].has_value(); });
            job = std::move(*done[i]);
            done[i].reset();
        }
        allFull = allFull && job.result.fullMarks();
        for (const std::string &error : job.plotErrors) {
            err << "zanto-cli grade: cannot write the plot " << error << '\n';
            reportFailed = true;
        }
        if (options.gradescope)
            out << gradescopeJson(job.result);
        else if (options.json)
            out << jsonLine(job.result);
        else
            out << tableRow(job.result, fileWidth);
        out.flush();
        if (!options.junit.empty())
            results.push_back(std::move(job.result));
    }
    for (std::thread &thread : threads)
        thread.join();

    if (!options.junit.empty()) {
        const WriteError error = writeFileAtomically(QString::fromStdString(options.junit),
                                                     junitXml(exercise.title, results));
        if (error.failed()) {
            err << "zanto-cli grade: cannot write " << options.junit << ": "
                << error.englishMessage.toStdString() << '\n';
            reportFailed = true;
        }
    }
    if (reportFailed)
        return BadInput;
    return allFull ? FullMarks : PointsLost;
}

} // namespace zanto
