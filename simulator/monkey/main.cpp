// The monkey test: one program of the workbench under thousands of random clicks, keys and texts
// in a scratch folder of its own, on an X server of its own.
//
//   monkey PROGRAM        PROGRAM: ZANTO asm CONTROL MEMORY ALU REG TRAVI GELBO Lunip Kesmo
//
// ZANTO_MONKEY_SEED replays a run (the seed is printed at the start), ZANTO_MONKEY_EVENTS sets
// the number of events (3000), ZANTO_MONKEY_TRACE=1 prints each event, ZANTO_MONKEY_ANSWER_MS
// allows a slower answer (1000; 4000 in the sanitizer build) for a run under valgrind, and
// ZANTO_MONKEY_KEEP_PIXMAP_CACHE=1 reads memory with Qt's pixmap cache as it stands. Fails on a
// crash, on an event left without an answer for a second, on an event loop nested in the current
// one that holds the run for five answer times, on memory that keeps growing, on a
// phase of the simulator started inside another one, and on any file written, or program
// started, outside the scratch folder.

#include "common/sanitized_heap.h"
#include "common/ui/message_sink.h"
#include "common/ui/qt_japanese.h"
#include "simulator/monkey/confinement.h"
#include "simulator/monkey/monkey.h"
#include "simulator/monkey/private_display.h"
#include "simulator/monkey/watchdog.h"
#include "simulator/run/run_controller.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <unistd.h>

using namespace zanto;
using namespace zanto::monkey;

namespace {

constexpr int kSkipped = 77;
constexpr double kTrainerWaitScale = 0.05;
// The longest an event may go without an answer: a second, which the sanitizer build, several
// times slower, stretches as the end-to-end tests do.
#ifdef ZANTO_SANITIZED_BUILD
constexpr int kAnswerMs = 4000;
#else
constexpr int kAnswerMs = 1000;
#endif
// Growth of the lowest reading of the last quarter over the highest of the second quarter.
constexpr std::size_t kResidentTolerance = 4u << 20;
constexpr std::size_t kHeapTolerance = 2u << 20;

long envNumber(const char *name, long fallback)
{
    const QByteArray text = qgetenv(name);
    bool ok = false;
    const long value = text.toLong(&ok);
    return ok ? value : fallback;
}

// The folders a stray write would most likely land in: the root and /opt (where a walk through
// the folder list as root once saved files), the home and current folder the run was started
// from, the programs of the build and the sources. Temporary folders are left out: other
// programs write there all the time, so a change says nothing about the monkey.
FolderSnapshot snapshotOutside(const QStringList &startFolders, const QStringList &skipped)
{
    FolderSnapshot snapshot;
    snapshot.add(QStringLiteral("/"), 0, skipped);
    snapshot.add(QStringLiteral("/opt"), 2, skipped);
    for (const QString &folder : startFolders)
        snapshot.add(folder, 1, skipped);
    if (qEnvironmentVariableIsSet("ZANTO_BIN"))
        snapshot.add(qEnvironmentVariable("ZANTO_BIN"), 2, skipped);
    const QString sources = QStringLiteral(ZANTO_SOURCE_DIR);
    QStringList sourceSkips = skipped;
    for (const QString &build : QDir(sources).entryList({QStringLiteral("build*"), QStringLiteral(".git")},
                                                         QDir::Dirs | QDir::Hidden))
        sourceSkips << QDir(sources).filePath(build);
    snapshot.add(sources, 8, sourceSkips);
    return snapshot;
}

QString megabytes(std::size_t bytes)
{
    return QString::number(bytes / 1048576.0, 'f', 1);
}

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "monkey: fatal: %s\n", qPrintable(message));
        std::abort();
    }
    if (type >= QtWarningMsg && !g_warnings.contains(message)) {
        g_warnings << message;
        std::fprintf(stderr, "monkey: Qt says: %s\n", qPrintable(message));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Lines as they come, so that a run killed by ctest's time limit still shows how far it got.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const ProgramKind *kind = programKind(name);
    if (!kind) {
        std::fprintf(stderr, "usage: monkey PROGRAM (ZANTO asm CONTROL MEMORY ALU REG TRAVI GELBO Lunip Kesmo)\n");
        return 2;
    }
    Monkey::Options options;
    options.events = envNumber("ZANTO_MONKEY_EVENTS", 3000);
    options.seed = qEnvironmentVariableIsSet("ZANTO_MONKEY_SEED")
                       ? qgetenv("ZANTO_MONKEY_SEED").toULongLong()
                       : std::random_device{}() % 1000000;
    options.answerMs = static_cast<int>(envNumber("ZANTO_MONKEY_ANSWER_MS", kAnswerMs));
    options.trace = envNumber("ZANTO_MONKEY_TRACE", 0) != 0;
    options.keepPixmapCache = envNumber("ZANTO_MONKEY_KEEP_PIXMAP_CACHE", 0) != 0;
    std::printf("monkey: %s, seed %llu, %ld events, user %u (replay with ZANTO_MONKEY_SEED=%llu)\n",
                qPrintable(name), static_cast<unsigned long long>(options.seed), options.events,
                static_cast<unsigned>(getuid()), static_cast<unsigned long long>(options.seed));
    std::fflush(stdout);

    // The scratch folder becomes the home and the current folder: the ones to watch are those
    // the run was started in.
    const QStringList startFolders{QDir::homePath(), QDir::currentPath()};
    const QStringList temporary{QStringLiteral("/tmp"), QStringLiteral("/var/tmp"),
                                QStringLiteral("/dev/shm"), QDir::tempPath()};
    setContext("starting: the first look at the folders outside");
    limitStage(60);
    const FolderSnapshot before = snapshotOutside(startFolders, temporary);

    Scratch scratch;
    if (scratch.path().isEmpty()) {
        std::fprintf(stderr, "monkey: no scratch folder\n");
        return 1;
    }
    setContext("starting the X server");
    PrivateDisplay display;
    if (display.name().empty()) {
        std::printf("monkey: skipped: %s\n", display.error().c_str());
        return kSkipped;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("ZANTO_PORT_LOG");
    unsetenv("ZANTO_EDITOR");
    unsetenv("SESSION_MANAGER");

    reportCrashes();
    qInstallMessageHandler(collectWarnings);
    setContext("starting the application");
    QApplication app(argc, argv);
    QApplication::setApplicationName(name);
    zanto::useJapaneseQtTexts();
    QApplication::setQuitOnLastWindowClosed(false);
    scratch.populate();

    RunController::setPhaseCheck([](const char *what) {
        std::fprintf(stderr, "monkey: PHASE CHECK: %s\n", what);
        std::abort();
    });

    BoxMessageSink messages;
    std::vector<Launched> launched;
    ProgramEnvironment environment{messages, launched, kTrainerWaitScale};
    Monkey monkey(*kind, environment, scratch, options);
    limitStage(0); // from here on the watchdog looks at every event
    const Monkey::Report report = monkey.run();
    setContext("checking after the run");
    limitStage(60);

    bool failed = false;
    std::printf("monkey: %s: %ld events, %d times built again after a close, %d boxes answered, "
                "%d nested loops left, %d folder lists put back into the scratch folder, "
                "%zu launches recorded, longest answer %ld ms\n",
                qPrintable(name), report.events, report.restarts, report.boxesAnswered,
                report.nestedLoopsLeft, report.folderReturns, launched.size(), report.longestAnswerMs);
    if (name == QLatin1String("ZANTO"))
        std::printf("monkey: %ld phases run, none of them inside another\n", report.phases);
    std::printf("monkey: resident memory %s, heap in use %s\n", report.resident.summary().c_str(),
                report.heap.summary().c_str());
    // Figures to compare between runs: what stays held, apart from the windows open at one
    // reading; a grower shows as a rise from one to the next.
    if (const std::string figures = report.heap.figures({10000, 30000, 60000, 150000});
        !figures.empty())
        std::printf("monkey: heap in use %s\n", figures.c_str());
    if (kSanitizedHeap) {
        std::printf("monkey: memory not judged: AddressSanitizer holds freed memory back\n");
    } else if (report.resident.keepsGrowing(kResidentTolerance) ||
               report.heap.keepsGrowing(kHeapTolerance)) {
        std::printf("monkey: FAIL: memory keeps growing: last quarter at least %s MB resident "
                    "(%s MB heap), second quarter at most %s MB (%s MB)\n",
                    qPrintable(megabytes(report.resident.lastQuarterLow())),
                    qPrintable(megabytes(report.heap.lastQuarterLow())),
                    qPrintable(megabytes(report.resident.secondQuarterHigh())),
                    qPrintable(megabytes(report.heap.secondQuarterHigh())));
        failed = true;
    }

    for (const Launched &launch : launched) {
        const bool standIn = launch.program == QLatin1String("monkey-editor") ||
                             launch.program == QLatin1String("xdg-open");
        bool inside = standIn || scratch.contains(launch.program);
        for (const QString &argument : launch.arguments)
            inside = inside && scratch.contains(argument);
        if (!inside) {
            std::printf("monkey: FAIL: started outside the scratch folder: %s %s\n",
                        qPrintable(launch.program), qPrintable(launch.arguments.join(QLatin1Char(' '))));
            failed = true;
        }
    }

    const FolderSnapshot after = snapshotOutside(startFolders, temporary + QStringList{scratch.path()});
    QStringList written = after.differencesFrom(before);
    // In the sources, a change counts only in the kinds of file the programs write: the files a
    // developer edits while the tests run are not the monkey's doing.
    const QString sources = QStringLiteral(ZANTO_SOURCE_DIR "/");
    written.removeIf([&](const QString &line) {
        static const QRegularExpression written(QStringLiteral(R"(\.(hex|asm|log|txt)$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QString path = line.mid(2).section(QLatin1String(" ("), 0, 0);
        return line.startsWith(QLatin1Char('~')) && path.startsWith(sources) &&
               !written.match(path).hasMatch();
    });
    for (const QString &line : written)
        std::printf("monkey: FAIL: written outside the scratch folder: %s\n", qPrintable(line));
    failed = failed || !written.isEmpty();
    std::printf("monkey: %d entries outside the scratch folder compared before and after\n",
                after.size());

    if (failed) {
        scratch.keep();
        std::printf("monkey: the scratch folder is kept: %s\n", qPrintable(scratch.path()));
    }
    std::printf("monkey: %s: %s\n", qPrintable(name), failed ? "FAIL" : "pass");
    setContext("closing the application and the X server");
    return failed ? 1 : 0;
}
