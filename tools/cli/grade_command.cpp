#include "tools/cli/grade_command.h"

#include "common/text/catalogue_lookup.h"

#include "common/text/textfile.h"
#include "grading/class_folder.h"
#include "grading/class_report.h"
#include "grading/csv_report.h"
#include "grading/exercise_file.h"
#include "grading/grade_report.h"
#include "grading/gradebook.h"
#include "grading/junit_report.h"
#include "grading/submission_file.h"
#include "grading/upload.h"
#include "tools/cli/plot_module.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTranslator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <system_error>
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
    std::string html;
    std::string csv;
    std::string moodle;
    std::string canvas;
    std::optional<QRegularExpression> idPattern;
    bool seedByName = false;
    std::string plotDir;
    unsigned jobs = 0; // 0: one per core
    bool english = false; // --lang en: the texts of the translator and the files in English
};

// The catalogue beside this program (translations/zanto_en.qm, as the windows find theirs).
bool useEnglishCatalogue()
{
    static QTranslator catalogue;
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (!catalogue.load(QStringLiteral("zanto_en"), folder + QStringLiteral("/translations")))
        return false;
    useCatalogueForPlainTexts(&catalogue);
    return true;
}

std::string parseOptions(const std::vector<std::string> &args, GradeOptions &options)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return std::nullopt;
            return args[++i];
        };
        if (optionsEnded) {
            (options.exercise.empty() ? options.exercise : options.submissions.emplace_back()) =
                arg;
        } else if (arg == "--") {
            // After it every argument is a file, even one whose name starts with "-".
            optionsEnded = true;
        } else if (arg == "--lang") {
            const auto code = value();
            if (!code || (*code != "en" && *code != "ja"))
                return "--lang needs en or ja";
            options.english = *code == "en";
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--gradescope") {
            options.gradescope = true;
        } else if (arg == "--junit") {
            const auto file = value();
            if (!file)
                return "--junit needs a FILE";
            options.junit = *file;
        } else if (arg == "--html" || arg == "--csv" || arg == "--moodle" || arg == "--canvas") {
            const auto file = value();
            if (!file)
                return arg + " needs a FILE";
            (arg == "--html"     ? options.html
             : arg == "--csv"    ? options.csv
             : arg == "--moodle" ? options.moodle
                                 : options.canvas) = *file;
        } else if (arg == "--seed-by-name") {
            options.seedByName = true;
        } else if (arg == "--id-pattern") {
            const auto text = value();
            if (!text)
                return "--id-pattern needs a REGEX";
            QRegularExpression pattern(QString::fromStdString(*text));
            if (!pattern.isValid())
                return "--id-pattern " + *text +
                       ": not a regular expression: " + pattern.errorString().toStdString() +
                       " at offset " + std::to_string(pattern.patternErrorOffset());
            options.idPattern = std::move(pattern);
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
    if (options.idPattern && options.moodle.empty() && options.canvas.empty())
        return "--id-pattern names the ids of --moodle and --canvas; neither is given";
    return {};
}

// Every submission the arguments name, refused entries of a folder scan included.
std::vector<SubmissionEntry> expand(const std::vector<std::string> &arguments, std::ostream &err)
{
    std::vector<SubmissionEntry> entries;
    for (const std::string &argument : arguments) {
        std::vector<SubmissionEntry> found = findSubmissions(argument);
        if (found.empty())
            err << "zanto-cli grade: no .asm or .hex file in " << visibleText(validUtf8(argument))
                << '\n';
        for (SubmissionEntry &entry : found)
            entries.push_back(std::move(entry));
    }
    return entries;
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

// A message of several lines, each written out as the reports write names.
std::string visibleLines(const std::string &text)
{
    std::string shown;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        shown += (at ? "\n" : "") + visibleText(std::string_view(text).substr(at, end - at));
        at = end + 1;
    }
    return shown;
}

struct Job {
    SubmissionResult result;
    std::vector<std::string> plots; // PNG bytes per test, for the class report
    std::vector<std::string> plotErrors;
};

// "2024-05-01 14:03": when the class was graded, in local time.
std::string localDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local);
    return buffer;
}

// The line on standard error that tells how far a long run has come; it is rubbed out before
// each row is printed and drawn again after, so that rows and line do not mix on one terminal.
class Progress {
public:
    Progress(std::ostream &err, const GradeConsole &console, std::size_t total)
        : m_err(err), m_on(console.errorIsTerminal), m_after(console.progressAfter), m_total(total),
          m_start(std::chrono::steady_clock::now())
    {
    }

    void show(std::size_t done)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!m_on || now - m_start < m_after || (m_shown && now - m_last < kEvery))
            return;
        m_err << "\r\x1b[Kgrading: " << done << " of " << m_total << " submissions done"
              << std::flush;
        m_shown = true;
        m_last = now;
    }
    void hide()
    {
        if (m_shown)
            m_err << "\r\x1b[K" << std::flush;
        m_shown = false;
    }

private:
    static constexpr std::chrono::milliseconds kEvery{100};
    std::ostream &m_err;
    bool m_on;
    std::chrono::milliseconds m_after;
    std::size_t m_total;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_last;
    bool m_shown = false;
};

// A report file, written whole or not at all; false (and a message naming it) when it failed.
bool writeReport(const std::string &path, const QByteArray &bytes, std::ostream &err)
{
    const WriteError error = writeBytesAtomically(QString::fromStdString(path), bytes);
    if (!error.failed())
        return true;
    err << "zanto-cli grade: cannot write " << path << ": " << error.englishMessage.toStdString()
        << '\n';
    return false;
}

QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

int gradeCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                 const GradeConsole &console)
{
    GradeOptions options;
    if (const std::string error = parseOptions(args, options); !error.empty()) {
        err << "zanto-cli grade: " << error << '\n' << kGradeUsage << '\n';
        return BadInput;
    }
    if (options.english && !useEnglishCatalogue())
        err << "zanto-cli grade: the English catalogue translations/zanto_en.qm is not beside "
               "zanto-cli; the translator's and the files' texts stay Japanese\n";
    const ExerciseRead read = readExercise(QString::fromStdString(options.exercise));
    if (!read.exercise) {
        // The message quotes the file, which may hold any bytes.
        err << "zanto-cli grade: " << visibleLines(read.error) << '\n';
        return BadInput;
    }
    const Exercise &exercise = *read.exercise;
    if (options.seedByName && !exercise.generate) {
        err << "zanto-cli grade: " << visibleText(validUtf8(options.exercise))
            << ": --seed-by-name draws generated tests, and the exercise has none (key generate)\n";
        return BadInput;
    }
    if (exercise.studentCopy) {
        // Its hidden tests are not in it: every score would be short of the class's real one.
        err << "zanto-cli grade: " << visibleText(validUtf8(options.exercise))
            << ": a students' copy (student_copy: its hidden tests are left out); grade with the "
               "teacher's exercise file\n";
        return BadInput;
    }

    std::vector<SubmissionEntry> files;
    if (options.gradescope) {
        // One student's upload: what it holds is said once, in words for the student.
        std::vector<SubmissionEntry> found;
        for (const std::string &argument : options.submissions)
            for (SubmissionEntry &entry : findSubmissions(argument, FolderOf::Upload))
                found.push_back(std::move(entry));
        const UploadChoice upload = chooseUpload(found);
        if (!upload.graded) {
            err << "zanto-cli grade: " << visibleLines(upload.error) << '\n';
            return BadInput;
        }
        files = {*upload.graded};
    } else {
        files = expand(options.submissions, err);
        if (files.empty()) {
            err << "zanto-cli grade: no submission to grade\n";
            return BadInput;
        }
    }

    bool plantTests = false;
    for (const ExerciseTest &test : exercise.tests)
        plantTests = plantTests || test.plant;
    const bool reportPlots = !options.html.empty() && plantTests;

    // Plot paths are fixed before anything runs, so that they do not depend on which thread
    // finishes first.
    std::vector<std::vector<QString>> plotPaths(files.size());
    if (!options.plotDir.empty()) {
        const QString dir = QString::fromStdString(options.plotDir);
        if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) {
            err << "zanto-cli grade: cannot make the plot folder " << options.plotDir << '\n';
            return BadInput;
        }
        PlotNames names{QDir(dir)};
        for (std::size_t i = 0; i < files.size(); ++i)
            for (const ExerciseTest &test : exercise.tests)
                plotPaths[i].push_back(test.plant ? names.next(files[i].name, test.name)
                                                  : QString());
    }
    std::unique_ptr<PlotDrawer> drawer;
    if (!options.plotDir.empty() || reportPlots) {
        std::string error;
        const std::string module =
            console.plotModule.empty() ? plotModuleBesideProgram() : console.plotModule;
        drawer = loadPlotDrawer(module, error);
        if (!drawer) {
            err << "zanto-cli grade: cannot draw plant plots: " << error << '\n';
            return BadInput;
        }
    }

    // Each worker takes the next file by number and fills only that file's slot.
    std::vector<std::optional<Job>> done(files.size());
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<std::size_t> nextFile{0};
    std::atomic<std::size_t> finished{0};
    auto work = [&] {
        for (std::size_t i = nextFile++; i < files.size(); i = nextFile++) {
            Job job;
            // With --seed-by-name each file draws its own inputs: outputs copied from another
            // student's run do not fit them.
            job.result =
                options.seedByName
                    ? gradeSubmission(
                          files[i],
                          withSeed(exercise, seedForName(exercise.generate->seed, files[i].name)))
                    : gradeSubmission(files[i], exercise);
            for (std::size_t t = 0; t < job.result.tests.size(); ++t) {
                TestResult &test = job.result.tests[t];
                const std::optional<TemperatureExpect> &band = exercise.tests[t].expect.temperature;
                const std::string title = job.result.file + ": " + test.name;
                if (!plotPaths[i].empty() && !plotPaths[i][t].isEmpty() && !test.plant.empty()) {
                    const std::string path = plotPaths[i][t].toStdString();
                    const std::string error = drawer->write(path, title, test.plant, band);
                    if (!error.empty())
                        job.plotErrors.push_back(path + ": " + error);
                }
                if (reportPlots && i < kMostPlottedSubmissions) {
                    job.plots.resize(job.result.tests.size());
                    if (!test.plant.empty())
                        job.plots[t] = drawer->png(title, test.plant, band);
                }
                test.plant = {}; // the series is not reported; do not hold it for every file
            }
            std::lock_guard lock(mutex);
            done[i] = std::move(job);
            ++finished;
            ready.notify_all();
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers =
        std::min<std::size_t>(options.jobs ? options.jobs : cores, files.size());
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back(work);

    std::vector<std::string> names;
    for (const SubmissionEntry &file : files)
        names.push_back(file.name);
    const std::size_t fileWidth = fileColumnWidth(names);
    if (!options.json && !options.gradescope)
        out << tableHeader(exercise.title, exercise.tests.size(), exercise.maxScore(), fileWidth);

    // Results are printed in the order given, each as soon as it and all before it are done.
    Progress progress(err, console, files.size());
    bool allFull = true;
    bool reportFailed = false;
    int outError = 0; // why standard output first failed
    const bool keepResults = !options.junit.empty() || !options.html.empty() ||
                             !options.csv.empty() || !options.moodle.empty() ||
                             !options.canvas.empty();
    std::vector<SubmissionResult> results;
    ClassReportExtras extras;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Job job;
        {
            std::unique_lock lock(mutex);
            while (!ready.wait_for(lock, std::chrono::milliseconds(100),
                                   [&] { return done[i].has_value(); })) {
                lock.unlock();
                progress.show(finished);
                lock.lock();
            }
            job = std::move(*done[i]);
            done[i].reset();
        }
        progress.hide();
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
        errno = 0;
        out.flush();
        if (!out && !outError)
            outError = errno ? errno : EIO;
        progress.show(finished);
        if (keepResults)
            results.push_back(std::move(job.result));
        if (reportPlots)
            extras.plots.push_back(std::move(job.plots));
    }
    progress.hide();
    for (std::thread &thread : threads)
        thread.join();

    if (!options.junit.empty())
        reportFailed =
            !writeReport(options.junit, bytesOf(junitXml(exercise.title, results)), err) ||
            reportFailed;
    if (!options.csv.empty())
        reportFailed =
            !writeReport(options.csv, bytesOf(csvReport(exercise, results)), err) || reportFailed;
    if (!options.moodle.empty() || !options.canvas.empty()) {
        std::vector<StudentId> ids;
        for (const SubmissionEntry &file : files)
            ids.push_back(studentIdOf(file.name, options.idPattern));
        if (!options.moodle.empty())
            reportFailed =
                !writeReport(options.moodle, bytesOf(moodleCsv(exercise, results, ids)), err) ||
                reportFailed;
        if (!options.canvas.empty())
            reportFailed =
                !writeReport(options.canvas, bytesOf(canvasCsv(exercise, results, ids)), err) ||
                reportFailed;
    }
    if (!options.html.empty()) {
        extras.date = localDate();
        reportFailed =
            !writeReport(options.html, bytesOf(classReportHtml(exercise, results, extras)), err) ||
            reportFailed;
    }
    // What went to standard output counts only once it has reached its file: a full disk or
    // a closed pipe is a failure, not full marks.
    errno = 0;
    out.flush();
    if (!out) {
        const int error = outError ? outError : errno;
        err << "zanto-cli grade: cannot write the standard output"
            << (error ? ": " + std::error_code(error, std::generic_category()).message() : "")
            << '\n';
        return BadInput;
    }
    if (reportFailed)
        return BadInput;
    return allFull ? FullMarks : PointsLost;
}

} // namespace zanto
