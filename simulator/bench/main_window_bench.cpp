// Figures of the real main windows on the platform they are started on (run it under Xvfb):
//   rate    - phases per second of the full window in automatic mode at the fastest clock,
//             against the 200 per second that the 5 ms Timer1 allows, the pictures painted, the
//             wake-ups (timer events) and the CPU it all takes;
//   compact - the same for the compact window;
//   wait    - CPU time the process uses while a phase waits out a 10-second clock pulse.
// Each window carries its port controller (Timer2, the 10 ms port tick) as in the program.
// Usage: main_window_bench [rate|compact|wait|all] [seconds]; ZANTO_LANG=en measures the English
// face (the trace shown line by line from the catalogue).
#include "common/ui/language.h"
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/ports/port_controller.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zanto;

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop for a while. (Quitting the application's loop would close the window.)
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts paint events of a widget.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Counts the timer events of the whole process, whatever object they are for: each is a wake-up
// of the main thread for a timer.
class WakeCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

// LD 10H, ADD 11H, ST 1FH, JPNZ 00H: a loop of every kind of step that never stops nor wraps.
void loadLoop(ProgramStore &store)
{
    const std::uint8_t words[] = {0x90, 0x11, 0xBF, 0xE0};
    std::copy(std::begin(words), std::end(words), store.Mem.begin());
    store.Mem[0x10] = 1;
    store.Mem[0x11] = 1;
}

// name: how the lines are headed; traceBox: the full window's trace box, whose paints are
// counted apart (null for the compact window).
void measureRate(QMainWindow &form, RunController &run, const char *name, int seconds)
{
    form.findChild<QAction *>(QStringLiteral("O_0"))->trigger();

    PaintCounter canvasPaints, tracePaints;
    WakeCounter wakes;
    QCoreApplication::instance()->installEventFilter(&wakes);
    form.centralWidget()->installEventFilter(&canvasPaints);
    if (auto *trace = form.findChild<QPlainTextEdit *>(QStringLiteral("Text3")))
        trace->viewport()->installEventFilter(&tracePaints);

    int phases = 0;
    QElapsedTimer phaseClock;
    std::vector<double> phaseMs;
    // The counting ends with this function, whose variables it writes.
    QObject counting;
    QObject::connect(&run, &RunController::phaseStarted, &counting, [&] { phaseClock.start(); });
    QObject::connect(&run, &RunController::phaseEnded, &counting, [&] {
        ++phases;
        phaseMs.push_back(phaseClock.nsecsElapsed() / 1e6);
    });

    form.findChild<QPushButton *>(QStringLiteral("Command7"))->click();
    runFor(500); // warm up
    phases = 0;
    phaseMs.clear();
    canvasPaints.count = tracePaints.count = wakes.count = 0;
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    runFor(seconds * 1000);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    const int wakeUps = wakes.count;
    QCoreApplication::instance()->removeEventFilter(&wakes);
    form.findChild<QPushButton *>(QStringLiteral("Command6"))->click();

    std::sort(phaseMs.begin(), phaseMs.end());
    const double rate = phases / elapsed;
    const double allowed = 1000.0 / kTimer1Ms;
    std::printf("%s: %d phases in %.2f s = %.1f phases/s, %.1f %% of the %.0f/s Timer1 allows\n",
                name, phases, elapsed, rate, 100.0 * rate / allowed, allowed);
    if (!phaseMs.empty())
        std::printf(
            "%s: one phase with its drawing takes median %.3f ms, 99th %.3f ms, max %.3f ms\n",
            name, phaseMs[phaseMs.size() / 2], phaseMs[phaseMs.size() * 99 / 100], phaseMs.back());
    std::printf("%s: repaints per second: client area %.1f, trace box %.1f; CPU %.1f %% of one "
                "core\n",
                name, canvasPaints.count / elapsed, tracePaints.count / elapsed,
                100.0 * cpu / elapsed);
    std::printf("%s: wake-ups per second (timer events of the process): %.1f\n", name,
                wakeUps / elapsed);
}

void measureWait(MainWindow &form, int seconds)
{
    form.findChild<QAction *>(QStringLiteral("O_10"))->trigger();
    // Automatic mode, so that Timer1 keeps ticking through the wait as it does for a student.
    form.findChild<QPushButton *>(QStringLiteral("Command7"))->click();
    runFor(300);
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(std::min(seconds, 9) * 1000);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    std::printf(
        "wait: in a 10 s clock wait (phase running: %s) the process used %.3f s CPU in %.2f s"
        " = %.2f %% of one core\n",
        form.run().phaseRunning() ? "yes" : "no", cpu, elapsed, 100.0 * cpu / elapsed);
    form.findChild<QPushButton *>(QStringLiteral("Command6"))->click();
    form.Machreset();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZANTO"));
    zanto::installLanguage(zanto::chooseLanguage({}), {QStringLiteral(ZANTO_CATALOGUE_DIR)});
    std::printf("language: %s\n", qPrintable(zanto::languageCode(zanto::currentLanguage())));
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("all");
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    ProgramStore store;
    store.clearProgramArea();
    loadLoop(store);
    BoxMessageSink messages;
    MainWindow form(store, messages);
    attachPorts(form);
    form.show();
    runFor(300);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    if (mode == QLatin1String("rate") || mode == QLatin1String("all"))
        measureRate(form, form.run(), "rate", seconds);
    if (mode == QLatin1String("compact") || mode == QLatin1String("all")) {
        // Made as the first switch to it makes it: on the memory, which it clears.
        CompactWindow compact(store, messages);
        attachPorts(compact);
        loadLoop(store);
        form.hide();
        compact.show();
        runFor(300);
        measureRate(compact, compact.run(), "compact", seconds);
        compact.hide();
        form.show();
        runFor(300);
    }
    if (mode == QLatin1String("wait") || mode == QLatin1String("all"))
        measureWait(form, seconds);
    return 0;
}
