// The clipboard port exchange between the real programs on an X server: latency from a key held
// on the pad (Lunip) to the simulator's Inport, and the CPU each program uses while exchanging.
// Run it under an X server of its own, for instance:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/port_exchange_bench [presses]
// The figures come from the programs' port traces (ZANTO_PORT_LOG), on the system's monotonic
// clock; the traces cost the programs one buffered line per tick.
#include "tests/e2e/desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace zanto::e2e;

namespace {

constexpr QPoint kPadAt{700, 0};
constexpr QPoint kPadKeyA{700 + 12 + 22, 12 + 44 + 20};
constexpr QPoint kPlantAt{680, 380};
constexpr QPoint kPlantUse{680 + 260 + 28, 380 + 128 + 33};

// CPU time of all threads of a process so far, in seconds (the scheduler's nanosecond count).
double cpuSeconds(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            total += QString::fromLatin1(schedstat.readAll()).section(QLatin1Char(' '), 0, 0).toDouble();
    }
    return total / 1e9;
}

struct Load {
    QString name;
    QProcess *process;
    double start = 0;
};

void printCpu(std::vector<Load> &loads, int seconds, const char *what)
{
    for (Load &load : loads)
        load.start = cpuSeconds(load.process->processId());
    const long long from = nowUs();
    Desktop::wait(seconds * 1000);
    const double wall = (nowUs() - from) / 1e6;
    for (const Load &load : loads)
        std::printf("CPU %-6s %s: %.2f %% of a core over %.1f s\n", qPrintable(load.name), what,
                    100.0 * (cpuSeconds(load.process->processId()) - load.start) / wall, wall);
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1,
                                       static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return values[index];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("port_exchange_bench needs an X server: run it under xvfb-run");
        return 1;
    }
    QCoreApplication app(argc, argv);
    if (Desktop::binDir().isEmpty())
        qputenv("ZANTO_BIN", ZANTO_BIN_DIR);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", ZANTO_XDG_DIR);
    const int presses = argc > 1 ? std::max(10, atoi(argv[1])) : 200;

    Desktop desktop;
    const Desktop::Zanto zanto = desktop.startZanto(false);
    if (!zanto.process) {
        std::puts("ZANTO did not start exchanging");
        return 1;
    }
    QProcess *pad = desktop.start(QStringLiteral("IOparts/Lunip"), QStringLiteral("lunip"));
    const QString padWindow = desktop.waitForWindow(QStringLiteral("^I/O パッド$"));
    if (padWindow.isEmpty()) {
        std::puts("Lunip did not open");
        return 1;
    }
    desktop.moveWindow(padWindow, kPadAt.x(), kPadAt.y());
    Desktop::wait(500);

    std::vector<Load> pair{{QStringLiteral("ZANTO"), zanto.process}, {QStringLiteral("Lunip"), pad}};
    printCpu(pair, 10, "exchanging with the pad, no key");

    // Presses at random moments of the two 10 ms cycles.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(30, 60);
    std::vector<double> latencies;
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        const long long before = nowUs();
        desktop.mouseDown(kPadKeyA.x(), kPadKeyA.y());
        const TraceLine key = desktop.waitForTrace(
            QStringLiteral("lunip"), [](const TraceLine &l) { return l.event == "key" && l.fields.value("key") == "8AH"; },
            2000, before);
        const TraceLine in = key.us ? desktop.waitForTrace(
                                          QStringLiteral("zanto"),
                                          [](const TraceLine &l) { return l.fields.value("in") == "8A"; },
                                          2000, key.us)
                                    : TraceLine{};
        desktop.mouseUp();
        if (key.us && in.us)
            latencies.push_back((in.us - key.us) / 1000.0);
        else
            ++missed;
        const long long released = nowUs();
        desktop.waitForTrace(
            QStringLiteral("zanto"), [](const TraceLine &l) { return l.fields.value("in") == "0"; },
            2000, released);
        Desktop::wait(pause(random));
    }
    if (latencies.empty()) {
        std::puts("no key press reached ZANTO");
        return 1;
    }
    std::printf("key held on the pad -> ZANTO's Inport, %zu presses (%d missed):\n"
                "  median %.1f ms, p90 %.1f ms, p99 %.1f ms, max %.1f ms\n",
                latencies.size(), missed, percentile(latencies, 0.5), percentile(latencies, 0.9),
                percentile(latencies, 0.99), percentile(latencies, 1.0));

    pad->kill();
    pad->waitForFinished(3000);
    QProcess *plant = desktop.start(QStringLiteral("IOparts/Kesmo"), QStringLiteral("kesmo"));
    const QString plantWindow = desktop.waitForWindow(QStringLiteral("^油温コントロール$"));
    if (!plantWindow.isEmpty()) {
        desktop.moveWindow(plantWindow, kPlantAt.x(), kPlantAt.y());
        desktop.click(kPlantUse.x(), kPlantUse.y()); // 使用する
        Desktop::wait(500);
        std::vector<Load> plantPair{{QStringLiteral("ZANTO"), zanto.process},
                                    {QStringLiteral("Kesmo"), plant}};
        printCpu(plantPair, 10, "exchanging with the plant");
    }
    return 0;
}
