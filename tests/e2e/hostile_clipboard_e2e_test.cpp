// End-to-end: a third program that takes the clipboard every millisecond, with foreign text or
// never answering at all, while ZANTO, Lunip and Kesmo exchange through it. No window may stall
// and no program may end; once the hostile owner is gone, the exchange comes back by itself.
//
// A window's port tick runs on its user-interface thread, so the time between two lines of its
// port trace is the time that thread was away: the measure of a stall.
#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_main.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace zanto::e2e;

namespace {

constexpr QPoint kPadAt{700, 0};
constexpr QPoint kPadKeyA{12 + 22, 12 + 44 + 20}; // column 0, row 1
constexpr QPoint kPlantAt{680, 380};
constexpr QPoint kPlantUse{260 + 20 + 8, 128 + 24 + 9}; // Option1 "使用する"
constexpr int kHostileMs = 4000;

struct Gaps {
    int ticks = 0;
    QMap<QString, int> events; // how many lines of each event
    double largestMs = 0;
    double medianMs = 0;
};

// The gaps between consecutive trace lines within [from, until].
Gaps gapsOf(const std::vector<TraceLine> &lines, long long from, long long until)
{
    std::vector<long long> gaps;
    Gaps result;
    long long previous = 0;
    int ticks = 0;
    for (const TraceLine &line : lines) {
        if (line.us < from || line.us > until)
            continue;
        ++ticks;
        ++result.events[line.event];
        if (previous)
            gaps.push_back(line.us - previous);
        previous = line.us;
    }
    result.ticks = ticks;
    if (gaps.empty())
        return result;
    std::sort(gaps.begin(), gaps.end());
    result.largestMs = gaps.back() / 1000.0;
    result.medianMs = gaps[gaps.size() / 2] / 1000.0;
    return result;
}

} // namespace

class HostileClipboardE2eTest : public QObject {
    Q_OBJECT

private slots:
    void hostileOwner_data();
    void hostileOwner();
    void silentOwnerIsTakenBack();
};

void HostileClipboardE2eTest::hostileOwner_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("flood") << QStringLiteral("flood"); // foreign text, taken every ms
    QTest::newRow("mute") << QStringLiteral("mute");   // taken every ms, never answered
}

void HostileClipboardE2eTest::hostileOwner()
{
    QFETCH(QString, mode);
    Desktop desktop;
    QProcess *pad = desktop.start(QStringLiteral("IOparts/Lunip"), QStringLiteral("lunip"));
    const QString padWindow = desktop.waitForWindow(QStringLiteral("^I/O パッド$"));
    QVERIFY(!padWindow.isEmpty());
    desktop.moveWindow(padWindow, kPadAt.x(), kPadAt.y());
    QProcess *plant = desktop.start(QStringLiteral("IOparts/Kesmo"), QStringLiteral("kesmo"));
    const QString plantWindow = desktop.waitForWindow(QStringLiteral("^油温コントロール$"));
    QVERIFY(!plantWindow.isEmpty());
    desktop.moveWindow(plantWindow, kPlantAt.x(), kPlantAt.y());
    desktop.click(kPlantAt.x() + kPlantUse.x(), kPlantAt.y() + kPlantUse.y());
    const Desktop::Zanto zanto = desktop.startZanto(false);
    QVERIFY2(zanto.process, "ZANTO did not start exchanging");
    const auto exchanged = [](const TraceLine &l) { return l.event == "exchanged"; };
    QVERIFY2(desktop.waitForTrace(QStringLiteral("kesmo"), exchanged, 5000).us,
             "the plant did not start exchanging");

    QProcess hostile;
    hostile.start(qEnvironmentVariable("HOSTILE_OWNER"), {mode});
    QVERIFY2(hostile.waitForStarted(5000), qPrintable(hostile.errorString()));
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += hostile.readAllStandardOutput()).contains("ready"), 10000);
    const long long from = nowUs();
    // The flooding owner must really hold the clipboard: xclip, a fourth program, sees its text.
    // (Asking the mute one would only make xclip wait.)
    int foreign = 0;
    while (nowUs() - from < kHostileMs * 1000LL) {
        if (mode == "flood") {
            const std::optional<QString> text = desktop.clipboard();
            foreign += text && text->startsWith(QStringLiteral("foreign text"));
        }
        Desktop::wait(100);
    }
    const long long until = nowUs();
    const bool hostileRan = hostile.state() == QProcess::Running;
    hostile.kill();
    hostile.waitForFinished(5000);
    QVERIFY2(hostileRan, "the hostile owner ended early");
    std::printf("xclip saw the foreign text %d times\n", foreign);

    // Every program is still there and exchanges again.
    for (QProcess *program : {zanto.process, pad, plant})
        QVERIFY2(program->state() == QProcess::Running, qPrintable(program->program()));
    for (const char *trace : {"zanto", "lunip", "kesmo"})
        QVERIFY2(desktop.waitForTrace(QString::fromLatin1(trace), exchanged, 10000, until).us,
                 trace);

    if (mode == "flood")
        QVERIFY2(foreign > 0, "the flooding owner never held the clipboard");
    for (const char *trace : {"zanto", "lunip"}) {
        const Gaps gaps = gapsOf(desktop.trace(QString::fromLatin1(trace)), from, until);
        std::printf("%s under a %s owner: %d tick lines in %d ms, median gap %.1f ms, largest "
                    "%.1f ms\n",
                    trace, qPrintable(mode), gaps.ticks, kHostileMs, gaps.medianMs, gaps.largestMs);
        for (auto it = gaps.events.cbegin(); it != gaps.events.cend(); ++it)
            std::printf("  %s: %d\n", qPrintable(it.key()), it.value());
        // The ticks go on at their pace (a tick that waited for the clipboard in the window's
        // thread would stretch every gap to that wait) and no single wait is long: the first
        // bound holds on a loaded machine, the second leaves room for its scheduler.
        if (mode == "mute") // its reads went unanswered, and that cost the window nothing
            QVERIFY2(gaps.events.value(QStringLiteral("read-failed")) > 0, trace);
        QVERIFY2(gaps.ticks >= kHostileMs / 10 / 4, trace);
        QVERIFY2(gaps.medianMs < 30, trace);
        QVERIFY2(gaps.largestMs < kStallBoundMs, trace);
    }
}

// A program that takes the clipboard once and then answers nothing keeps it until somebody else
// takes it. ZANTO's read gets no answer; it writes its half anyway and so takes the clipboard
// back within two ticks, and a key held on the pad reaches its input port while that program
// still runs.
void HostileClipboardE2eTest::silentOwnerIsTakenBack()
{
    Desktop desktop;
    desktop.start(QStringLiteral("IOparts/Lunip"), QStringLiteral("lunip"));
    const QString padWindow = desktop.waitForWindow(QStringLiteral("^I/O パッド$"));
    QVERIFY(!padWindow.isEmpty());
    desktop.moveWindow(padWindow, kPadAt.x(), kPadAt.y());
    const Desktop::Zanto zanto = desktop.startZanto(false);
    QVERIFY2(zanto.process, "ZANTO did not start exchanging");
    const auto exchanged = [](const TraceLine &l) { return l.event == "exchanged"; };
    QVERIFY2(desktop.waitForTrace(QStringLiteral("lunip"), exchanged, 5000).us,
             "the pad did not start exchanging");

    QProcess silent;
    silent.start(qEnvironmentVariable("HOSTILE_OWNER"), {QStringLiteral("silent")});
    QVERIFY2(silent.waitForStarted(5000), qPrintable(silent.errorString()));
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += silent.readAllStandardOutput()).contains("ready"), 10000);
    const long long taken = nowUs();

    // ZANTO's reads fail from here until it owns the clipboard again; then it exchanges.
    const TraceLine failed = desktop.waitForTrace(
        QStringLiteral("zanto"), [](const TraceLine &l) { return l.event == "read-failed"; }, 5000,
        taken);
    QVERIFY2(failed.us, "ZANTO's reads never went unanswered: the silent owner did not hold it");
    const TraceLine back =
        desktop.waitForTrace(QStringLiteral("zanto"), exchanged, 5000, failed.us);
    QVERIFY2(back.us, "ZANTO never exchanged again while the silent owner ran");
    std::printf("the silent owner took the clipboard; ZANTO exchanged again %.1f ms after its "
                "read failed, %.1f ms after the owner took it\n",
                (back.us - failed.us) / 1000.0, (back.us - taken) / 1000.0);
    // Two ticks of 10 ms after the failed read, with room for a loaded machine.
    QVERIFY2(back.us - failed.us < kStallBoundMs * 1000, "the clipboard was not taken back soon");

    const long long pressed = nowUs();
    desktop.mouseDown(kPadAt.x() + kPadKeyA.x(), kPadAt.y() + kPadKeyA.y());
    const TraceLine inport = desktop.waitForTrace(
        QStringLiteral("zanto"), [](const TraceLine &l) { return l.fields.value("in") == "8A"; },
        3000, pressed);
    desktop.mouseUp();
    QVERIFY2(inport.us, "the key held on the pad never reached ZANTO's input port");
    std::printf("key held on the pad -> ZANTO's Inport in %.1f ms\n",
                (inport.us - pressed) / 1000.0);
    QVERIFY2(silent.state() == QProcess::Running, "the silent owner ended early");
    silent.kill();
    silent.waitForFinished(5000);
    QVERIFY(zanto.process->state() == QProcess::Running);
}

int main(int argc, char **argv)
{
    return runE2eTest<HostileClipboardE2eTest>(argc, argv);
}

#include "hostile_clipboard_e2e_test.moc"
