// Run control without a window: the engine draws on a recording display and the clock lamp is
// a line in the same record, so the order of redraws, pulses and waits can be read off.

#include "common/ui/message_sink.h"
#include "core/machine/recording_display.h"
#include "core/workbench/workbench.h"
#include "simulator/run/run_controller.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace zanto;

namespace {

struct Rig {
    explicit Rig(double ckperiod)
    {
        run = std::make_unique<RunController>(bench, messages, nullptr, [this](bool on) {
            display.calls.push_back(on ? "lamp on" : "lamp off");
        });
        run->setCkperiod(ckperiod);
        messages.autoClose = false;
    }

    // The redraws and lamp changes only, in order.
    QStringList pulses() const
    {
        QStringList out;
        for (const std::string &call : display.calls)
            if (call == "refresh" || call.starts_with("lamp"))
                out << QString::fromStdString(call);
        return out;
    }
    std::size_t calls() const { return display.calls.size(); }
    QString lastCall() const { return QString::fromStdString(display.calls.back()); }

    ProgramStore store;
    RecordingDisplay display;
    Workbench bench{store, display};
    Memory &mem = store.Mem;
    MachineState &state = bench.machine();
    Engine &engine = bench.engine();
    RecordingMessageSink messages;
    std::unique_ptr<RunController> run;
};

const QStringList kTwoPulses{"refresh", "lamp on", "lamp off", "refresh", "lamp on", "lamp off"};

} // namespace

class RunControllerTest : public QObject {
    Q_OBJECT
private slots:
    void fastestRunsThePhaseStraightThrough();
    void aClockWaitReturnsToTheEventLoop();
    void aRequestWhileAPhaseRunsIsDropped();
    void theMessageIsAStepOfThePhase();
    void abandonLeavesNothingToRun_data();
    void abandonLeavesNothingToRun();
    void timer1RunsPhasesOnlyInAutomaticMode();
    void timer1SleepsWhileAPhaseWaits();
    void switchingModeLeavesThePhaseAlone();
    void aHaltedMachineRunsNothing();
    void thePhaseCheckSeesPhasesOfTwoWindowsOverlap();
    void thePhaseCheckLetsPhasesFollowOneAnother();
    void thePhaseCheckSeesAnEngineLeftInAPhase();
    void theFeedSetsInportForEachLdOfThePort();
};

void RunControllerTest::fastestRunsThePhaseStraightThrough()
{
    Rig rig(0);
    QSignalSpy started(rig.run.get(), &RunController::phaseStarted);
    QSignalSpy pulsed(rig.run.get(), &RunController::clockPulse);
    QSignalSpy ended(rig.run.get(), &RunController::phaseEnded);
    rig.run->runphase();
    QVERIFY(!rig.run->phaseRunning());
    QCOMPARE(rig.pulses(), kTwoPulses);
    QCOMPARE(rig.lastCall(), QStringLiteral("dark PC-increment"));
    QCOMPARE(started.count(), 1);
    QCOMPARE(pulsed.count(), 2);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!rig.state.fetchphase);
    QCOMPARE(rig.state.pc, 1);
}

void RunControllerTest::aClockWaitReturnsToTheEventLoop()
{
    Rig rig(0.05);
    rig.run->runphase();
    // Back from the request at the first pulse: the lamp is on and the phase waits.
    QVERIFY(rig.run->phaseRunning());
    QCOMPARE(rig.lastCall(), QStringLiteral("lamp on"));
    QCOMPARE(rig.state.pc, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.run->phaseRunning(), 10000);
    QCOMPARE(rig.pulses(), kTwoPulses);
    QCOMPARE(rig.state.pc, 1);
}

void RunControllerTest::aRequestWhileAPhaseRunsIsDropped()
{
    Rig rig(0.02);
    QSignalSpy started(rig.run.get(), &RunController::phaseStarted);
    rig.run->runphase();
    const std::size_t before = rig.calls();
    rig.run->runphase();
    rig.run->runphase();
    QCOMPARE(rig.calls(), before);
    QCOMPARE(started.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.run->phaseRunning(), 10000);
    QCOMPARE(rig.pulses(), kTwoPulses);
    // The next request after the end runs the execute.
    rig.run->runphase();
    QCOMPARE(started.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.run->phaseRunning(), 10000);
    QVERIFY(rig.state.fetchphase);
}

void RunControllerTest::theMessageIsAStepOfThePhase()
{
    Rig rig(0);
    rig.state.pc = 0x1D; // the fetch from 1DH wraps PC
    QSignalSpy started(rig.run.get(), &RunController::phaseStarted);
    rig.run->runphase();
    QVERIFY(rig.run->phaseRunning());
    QCOMPARE(rig.messages.openCount(), 1);
    QCOMPARE(rig.messages.records.front().text, QStringLiteral("PCの値がメモリ領域を越えました．"));
    QCOMPARE(rig.state.pc, 0);
    QVERIFY(rig.state.fetchphase); // the fetch has not finished
    const std::size_t before = rig.calls();

    rig.run->runphase();
    rig.run->setStepmode(false);
    QTest::qWait(50); // about ten Timer1 ticks
    QCOMPARE(started.count(), 1);
    QCOMPARE(rig.calls(), before);

    rig.run->setStepmode(true);
    QVERIFY(rig.messages.closeNext());
    QVERIFY(!rig.run->phaseRunning());
    QVERIFY(!rig.state.fetchphase);
    QCOMPARE(rig.lastCall(), QStringLiteral("dark PC-increment"));
}

void RunControllerTest::abandonLeavesNothingToRun_data()
{
    QTest::addColumn<int>("pausesBefore"); // lamp changes to wait for before abandoning
    QTest::addColumn<bool>("atMessage");
    QTest::newRow("lamp on") << 1 << false;
    QTest::newRow("lamp off") << 2 << false;
    QTest::newRow("second pulse") << 3 << false;
    QTest::newRow("message box") << 0 << true;
}

void RunControllerTest::abandonLeavesNothingToRun()
{
    QFETCH(int, pausesBefore);
    QFETCH(bool, atMessage);
    Rig rig(atMessage ? 0 : 0.2);
    if (atMessage)
        rig.state.pc = 0x1D;
    QSignalSpy ended(rig.run.get(), &RunController::phaseEnded);
    rig.run->runphase();
    auto lampChanges = [&rig] {
        return std::count_if(rig.display.calls.begin(), rig.display.calls.end(),
                             [](const std::string &c) { return c.starts_with("lamp"); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(lampChanges() >= pausesBefore, 10000);
    QVERIFY(rig.run->phaseRunning());

    rig.run->abandon();
    QVERIFY(!rig.run->phaseRunning());
    QVERIFY(!rig.engine.inPhase());
    const std::size_t before = rig.calls();
    const MachineState state = rig.state;
    if (atMessage)
        QVERIFY(rig.messages.closeNext()); // the answer of a box of a dropped phase
    QTest::qWait(500);
    QCOMPARE(rig.calls(), before);
    QCOMPARE(rig.state.pc, state.pc);
    QCOMPARE(rig.state.fetchphase, state.fetchphase);
    QCOMPARE(ended.count(), 0);

    // A new request starts a phase of its own.
    rig.run->setCkperiod(0);
    rig.run->runphase();
    QVERIFY(!rig.run->phaseRunning());
    QCOMPARE(ended.count(), 1);
}

void RunControllerTest::timer1RunsPhasesOnlyInAutomaticMode()
{
    Rig rig(0);
    QTimer &timer = rig.run->timer1();
    QCOMPARE(timer.objectName(), QStringLiteral("Timer1"));
    QVERIFY(timer.isSingleShot()); // set to the moment the workbench next needs
    QCOMPARE(timer.timerType(), Qt::PreciseTimer);
    QVERIFY(rig.run->stepmode());

    QSignalSpy started(rig.run.get(), &RunController::phaseStarted);
    QTest::qWait(50);
    QCOMPARE(started.count(), 0);

    QSignalSpy modes(rig.run.get(), &RunController::stepmodeChanged);
    rig.run->setStepmode(false);
    QCOMPARE(modes.count(), 1);
    QCOMPARE(modes.front().front().toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 4, 10000);
    QVERIFY(timer.isActive()); // at the fastest clock a phase runs inside its tick

    rig.run->setStepmode(true);
    const qsizetype count = started.count();
    QTest::qWait(50);
    QCOMPARE(started.count(), count);
}

// During a clock wait Timer1 wakes only when the wait ends, not for each 5 ms tick; the automatic
// run goes on as soon as the phase has ended, and also after a phase is dropped.
void RunControllerTest::timer1SleepsWhileAPhaseWaits()
{
    Rig rig(0.05);
    QTimer &timer = rig.run->timer1();
    QSignalSpy started(rig.run.get(), &RunController::phaseStarted);
    QSignalSpy ended(rig.run.get(), &RunController::phaseEnded);
    int shortestWait = 1000;
    connect(rig.run.get(), &RunController::clockPulse, this, [&] {
        QTimer::singleShot(0, this, [&] {
            if (rig.run->phaseRunning() && timer.isActive())
                shortestWait = std::min(shortestWait, timer.remainingTime());
        });
    });
    rig.run->setStepmode(false);
    QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 2, 10000);
    QVERIFY2(shortestWait > 20, qPrintable(QString::number(shortestWait)));
    QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 3, 10000);

    QVERIFY(rig.run->phaseRunning());
    rig.run->abandon();
    QVERIFY(timer.isActive());
    QVERIFY(timer.remainingTime() <= 6); // Timer1's next tick
    rig.run->shutDown();
    QVERIFY(!timer.isActive());
    rig.run->setStepmode(false);
    QVERIFY(!timer.isActive());
}

void RunControllerTest::switchingModeLeavesThePhaseAlone()
{
    Rig rig(0.02);
    rig.run->runphase();
    rig.run->setStepmode(false);
    rig.run->setStepmode(true);
    QVERIFY(rig.run->phaseRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.run->phaseRunning(), 10000);
    QCOMPARE(rig.pulses(), kTwoPulses);
    QCOMPARE(rig.state.pc, 1);
}

void RunControllerTest::aHaltedMachineRunsNothing()
{
    Rig rig(0);
    rig.state.halted = true;
    QSignalSpy started(rig.run.get(), &RunController::phaseStarted);
    rig.run->runphase();
    QVERIFY(!rig.run->phaseRunning());
    QVERIFY(rig.display.calls.empty());
    QCOMPARE(started.count(), 0);
}

namespace {

// Records what the phase check reports while it lives, and switches the check off again.
struct PhaseCheckRecorder {
    PhaseCheckRecorder()
    {
        RunController::setPhaseCheck([this](const char *what) { seen << QString::fromUtf8(what); });
    }
    ~PhaseCheckRecorder() { RunController::setPhaseCheck({}); }
    QStringList seen;
};

} // namespace

void RunControllerTest::thePhaseCheckSeesPhasesOfTwoWindowsOverlap()
{
    PhaseCheckRecorder check;
    Rig full(0.5), compact(0.5);
    full.run->runphase(); // waits for its first clock wait
    QVERIFY(full.run->phaseRunning());
    compact.run->runphase();
    QCOMPARE(check.seen.size(), 1);
    QVERIFY2(check.seen.front().contains("another window"), qPrintable(check.seen.front()));
}

void RunControllerTest::thePhaseCheckLetsPhasesFollowOneAnother()
{
    PhaseCheckRecorder check;
    Rig full(0.5), compact(0);
    full.run->runphase();
    full.run->abandon(); // as a reset or a size switch does
    compact.run->runphase();
    compact.run->runphase();
    full.run->runphase();
    full.run->runphase(); // dropped: its own phase is still running
    QVERIFY(full.run->phaseRunning());
    full.run.reset(); // a window closed in the middle of a phase
    compact.run->runphase();
    QCOMPARE(check.seen, QStringList());
    QCOMPARE(compact.state.pc, 2); // fetch, execute, fetch: every request ran
}

void RunControllerTest::thePhaseCheckSeesAnEngineLeftInAPhase()
{
    PhaseCheckRecorder check;
    Rig rig(0);
    QCOMPARE(rig.engine.runphase(), Pause::Pulse); // behind the controller's back
    rig.run->runphase();
    QCOMPARE(check.seen.size(), 1);
    QVERIFY2(check.seen.front().contains("engine"), qPrintable(check.seen.front()));
}

QTEST_GUILESS_MAIN(RunControllerTest)
// LD 1EH, ST 1FH, LD 1EH, ST 1FH, FF with the values 5 and 6: each execute of LD 1EH reads the
// next value, which the window is told of before the phase runs; a step back over that execute
// takes the value back, so the run reads it again.
void RunControllerTest::theFeedSetsInportForEachLdOfThePort()
{
    Rig rig(0);
    rig.mem = {0x9E, 0xBF, 0x9E, 0xBF, 0xFF};
    rig.state.inport = 0x11;
    rig.run->setInputFeed(InputFeed({5, 6}));
    std::vector<int> fedAtPhase; // the phase number at which each value was fed, and the value
    int phases = 0;
    QObject::connect(rig.run.get(), &RunController::inportFed, [&](std::uint8_t value) {
        QVERIFY(!rig.engine.inPhase()); // before the phase starts
        fedAtPhase.push_back(phases * 256 + value);
    });
    QObject::connect(rig.run.get(), &RunController::phaseEnded, [&] { ++phases; });
    QSignalSpy back(rig.run.get(), &RunController::steppedBack);

    for (int i = 0; i < 4; ++i) // up to the ST after the first LD
        rig.run->runphase();
    QCOMPARE(rig.state.outport, 5);
    rig.run->stepBack(); // ST
    rig.run->stepBack(); // fetch of ST
    rig.run->stepBack(); // LD 1EH: the 5 is taken back
    QCOMPARE(back.count(), 3);
    phases -= 3;
    while (!rig.state.halted)
        rig.run->runphase();
    QCOMPARE(rig.state.outport, 6);
    QCOMPARE(rig.run->inputFeed()->read(), 2u);
    // Phase 1 is the execute of the first LD, phase 5 that of the second.
    QCOMPARE(fedAtPhase, (std::vector<int>{1 * 256 + 5, 1 * 256 + 5, 5 * 256 + 6}));

    // Without a feed the port is left to the port tick.
    QSignalSpy fed(rig.run.get(), &RunController::inportFed);
    rig.run->setInputFeed(std::nullopt);
    QVERIFY(!rig.run->inputFeed());
    rig.state = MachineState{};
    // The switches agree with Inport, so a port tick that comes due meanwhile on a slow machine
    // leaves it as it is.
    rig.bench.setSwitch(1, true);
    rig.bench.setSwitch(5, true);
    rig.state.inport = 0x22;
    for (int i = 0; i < 4; ++i)
        rig.run->runphase();
    QCOMPARE(rig.state.outport, 0x22);
    QCOMPARE(fed.count(), 0);
}

#include "run_controller_test.moc"
