// Both main windows with their port controllers, as the program wires them: left alone they run
// no timer at all, the input port still follows the switches or the typed input, and at the
// fastest clock each changed control is painted about once per phase instead of at every display
// step; at a slower clock every display step still reaches the screen.

#include "common/ui/lamp.h"
#include "common/ui/message_sink.h"
#include "common/ui/path_canvas.h"
#include "core/machine/program_store.h"
#include "simulator/ports/port_controller.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/main_window.h"
#include "simulator/windows/main_window_style.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace zanto;

namespace {

// Every timer event of the process's main thread, whatever object it is for: QTimer, QBasicTimer
// and startTimer() all arrive as one.
class TimerEvents : public QObject {
public:
    TimerEvents() { qApp->installEventFilter(this); }
    ~TimerEvents() override { qApp->removeEventFilter(this); }
    int count = 0;
    QStringList receivers;
    void clear()
    {
        count = 0;
        receivers.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            ++count;
            receivers << QStringLiteral("%1 %2").arg(
                QLatin1String(watched->metaObject()->className()), watched->objectName());
        }
        return false;
    }
};

// Paint events of one widget, and what the diagram showed lit at each of them.
class Paints : public QObject {
public:
    Paints(QWidget *widget, const PathCanvas *canvas = nullptr) : m_canvas(canvas)
    {
        widget->installEventFilter(this);
    }
    int count = 0;
    QList<QStringList> litLines;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            if (m_canvas)
                litLines << m_canvas->litLines();
        }
        return false;
    }

private:
    const PathCanvas *m_canvas;
};

enum class Kind { Full, Compact };

// One main window of either kind with its port controller on the process's clipboard.
struct Simulator {
    explicit Simulator(Kind kind)
    {
        messages.autoClose = true;
        if (kind == Kind::Full) {
            auto *full = new MainWindow(store, messages);
            ports = attachPorts(*full);
            window.reset(full);
            run = &full->run();
            machine = &full->machine();
        } else {
            auto *compact = new CompactWindow(store, messages);
            ports = attachPorts(*compact);
            window.reset(compact);
            run = &compact->run();
            machine = &compact->machine();
        }
        // LD 10H, ADD 11H, ST 1FH, JPNZ 00H: every kind of step, without end.
        const int words[] = {0x90, 0x11, 0xBF, 0xE0};
        for (int i = 0; i < 4; ++i)
            store.Mem[i] = static_cast<std::uint8_t>(words[i]);
        store.Mem[0x10] = 1;
        store.Mem[0x11] = 1;
        window->show();
    }

    template <typename T> T *child(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    void click(const char *button) const
    {
        QTest::mouseClick(child<QPushButton>(QLatin1String(button)), Qt::LeftButton);
    }
    void trigger(const char *item) const { child<QAction>(QLatin1String(item))->trigger(); }
    // The widget whose paints are counted: a trace box paints in its viewport.
    QWidget *painted(const QString &name) const
    {
        if (auto *trace = child<QPlainTextEdit>(name))
            return trace->viewport();
        return child<QWidget>(name);
    }
    // Waits until the port tick that the start (or the last change) asked for has run, and a
    // paint held back at the fastest clock has been made.
    bool settle() const
    {
        QTest::qWait(kFastestClockPaintMs + 30);
        return QTest::qWaitFor([this] { return !ports->ticking(); }, 2000);
    }

    ProgramStore store;
    RecordingMessageSink messages;
    std::unique_ptr<QWidget> window;
    PortController *ports = nullptr;
    RunController *run = nullptr;
    MachineState *machine = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class RestAndFastestTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void leftAloneNoTimerFires_data();
    void leftAloneNoTimerFires();
    void inportFollowsWithNoTimerRunningBefore_data();
    void inportFollowsWithNoTimerRunningBefore();
    void haltedAutomaticRunRestsUntilReset_data();
    void haltedAutomaticRunRestsUntilReset();
    void externalIoKeepsTheTenMillisecondTick();
    void fastestClockPaintsEachControlAboutOncePerPhase_data();
    void fastestClockPaintsEachControlAboutOncePerPhase();
    void slowerClockPaintsEveryDisplayStep();
    void fastestRunLeavesTheControlsToThePicture_data();
    void fastestRunLeavesTheControlsToThePicture();
};

// The caret of a box with the focus blinks by Qt's own timer, in this program as in any other, and
// whether the compact window's input box has the focus depends on when the X server makes the
// window active. The timers counted here are the program's own.
void RestAndFastestTest::initTestCase()
{
    QApplication::setCursorFlashTime(0);
}

void RestAndFastestTest::leftAloneNoTimerFires_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("before");
    QTest::newRow("full window after start") << Kind::Full << "";
    QTest::newRow("compact window after start") << Kind::Compact << "";
    QTest::newRow("full window after a phase at the fastest clock") << Kind::Full << "O_0";
    QTest::newRow("full window after external I/O on and off") << Kind::Full << "O_en";
    QTest::newRow("compact window after external I/O on and off") << Kind::Compact << "O_en";
    QTest::newRow("full window after automatic mode and back") << Kind::Full << "Command7";
}

void RestAndFastestTest::leftAloneNoTimerFires()
{
    QFETCH(Kind, kind);
    QFETCH(QString, before);
    Simulator s(kind);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    if (before == QLatin1String("O_0")) {
        s.trigger("O_0");
        s.click("Command14");
    } else if (before == QLatin1String("O_en")) {
        s.trigger("O_en");
        QTest::qWait(50);
        s.trigger("O_disen");
    } else if (before == QLatin1String("Command7")) {
        s.trigger("O_0");
        s.click("Command7");
        QTRY_VERIFY(s.machine->pc > 3);
        s.click("Command6");
    }
    QVERIFY(s.settle());

    TimerEvents timers;
    QTest::qWait(300);
    QVERIFY2(timers.count == 0, qPrintable(timers.receivers.join(QLatin1String(", "))));
    QVERIFY(!s.run->timer1().isActive());
}

void RestAndFastestTest::inportFollowsWithNoTimerRunningBefore_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("shown"); // Text16 afterwards
    QTest::newRow("full window: switches 7 and 0") << Kind::Full << "81";
    QTest::newRow("compact window: typed 3C") << Kind::Compact << "3C";
}

// With external I/O off nothing polls the switches or the typed box: the change itself starts the
// one port tick that copies it into Inport, within the 10 ms a polling tick would take.
void RestAndFastestTest::inportFollowsWithNoTimerRunningBefore()
{
    QFETCH(Kind, kind);
    QFETCH(QString, shown);
    Simulator s(kind);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    QVERIFY(s.settle());
    TimerEvents timers;
    QTest::qWait(100);
    QVERIFY2(timers.count == 0, qPrintable(timers.receivers.join(QLatin1String(", "))));

    const std::uint8_t expected = static_cast<std::uint8_t>(shown.toUInt(nullptr, 16));
    if (kind == Kind::Full) {
        for (int bit : {7, 0})
            QTest::mouseClick(s.child<QCheckBox>(QStringLiteral("Check1_%1").arg(bit)),
                              Qt::LeftButton);
    } else {
        QLineEdit *box = s.child<QLineEdit>(QStringLiteral("Text16"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, shown);
    }
    // The change starts the one port tick that copies it; on a slow build that tick may have
    // come due and run before this line is reached.
    QVERIFY(s.ports->ticking() || int(s.machine->inport) == int(expected));
    QTRY_COMPARE_WITH_TIMEOUT(int(s.machine->inport), int(expected), 2000);
    QCOMPARE(s.child<QLineEdit>(QStringLiteral("Text16"))->text(), shown);
    if (kind == Kind::Full) {
        for (int bit = 0; bit < 8; ++bit)
            QCOMPARE(s.child<Lamp>(QStringLiteral("Shape6_%1").arg(bit))->isLit(),
                     ((expected >> bit) & 1) != 0);
    }

    // One tick did it; then everything rests again.
    QVERIFY(s.settle());
    timers.clear();
    QTest::qWait(100);
    QVERIFY2(timers.count == 0, qPrintable(timers.receivers.join(QLatin1String(", "))));
    QCOMPARE(int(s.machine->inport), int(expected));
}

void RestAndFastestTest::haltedAutomaticRunRestsUntilReset_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("full window") << Kind::Full;
    QTest::newRow("compact window") << Kind::Compact;
}

// A machine stopped by FFH in automatic mode can run nothing until a reset: Timer1 rests, and the
// reset starts it again, so the run goes on from address 0 at once.
void RestAndFastestTest::haltedAutomaticRunRestsUntilReset()
{
    QFETCH(Kind, kind);
    Simulator s(kind);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    s.store.Mem[2] = 0xFF; // LD 10H, ADD 11H, stop
    s.trigger("O_0");
    s.trigger("R_auto");
    QTRY_VERIFY(s.machine->halted);
    QVERIFY(s.settle());

    TimerEvents timers;
    QTest::qWait(300);
    QVERIFY2(timers.count == 0, qPrintable(timers.receivers.join(QLatin1String(", "))));
    QVERIFY(!s.run->timer1().isActive());

    s.trigger("R_reset");
    QVERIFY(!s.machine->halted);
    QTRY_VERIFY(s.machine->halted && s.machine->pc == 3);
    QVERIFY(!s.run->stepmode());
}

void RestAndFastestTest::externalIoKeepsTheTenMillisecondTick()
{
    Simulator s(Kind::Full);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    QTest::mouseClick(s.child<QCheckBox>(QStringLiteral("Check1_2")), Qt::LeftButton);
    QGuiApplication::clipboard()->setText(QStringLiteral("1000000000000000"));
    s.trigger("O_en");
    QTRY_COMPARE_WITH_TIMEOUT(int(s.machine->inport), 0x84, 2000);
    // Ticks every 10 ms: about 30 in 300 ms, not the 60 of a 5 ms timer nor a few of a rest.
    const int first = s.ports->ticks();
    QTest::qWait(300);
    const int ticks = s.ports->ticks() - first;
    QVERIFY2(ticks >= 20 && ticks <= 35, qPrintable(QString::number(ticks)));
    QVERIFY(s.ports->ticking());

    // Off again: one more tick leaves the switches alone in Inport, then the tick rests.
    s.trigger("O_disen");
    QVERIFY(s.settle());
    QCOMPARE(int(s.machine->inport), 0x04);
    QCOMPARE(s.child<QLineEdit>(QStringLiteral("Text16"))->text(), QStringLiteral("4"));
}

void RestAndFastestTest::fastestClockPaintsEachControlAboutOncePerPhase_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("automatic");
    // Whether the control changes between two pictures. The clock lamp is lit and cleared within
    // one pulse: an automatic run need not paint it at all.
    QTest::addColumn<bool>("changes");
    QTest::newRow("full: diagram, automatic") << Kind::Full << "Diagram" << true << true;
    QTest::newRow("full: diagram, phase by phase") << Kind::Full << "Diagram" << false << true;
    QTest::newRow("full: clock lamp") << Kind::Full << "Shape10_3" << true << false;
    QTest::newRow("full: trace box") << Kind::Full << "Text3" << true << true;
    QTest::newRow("full: mnemonic box") << Kind::Full << "Text8" << true << true;
    QTest::newRow("compact: client area") << Kind::Compact << "Client" << true << true;
    QTest::newRow("compact: clock lamp") << Kind::Compact << "Shape10_3" << true << false;
    QTest::newRow("compact: mnemonic box") << Kind::Compact << "Text8" << false << true;
}

// At the fastest clock no display step is on the screen for any time, so the drawing of a phase
// is left to the one paint after it. Counted over 100 phases: at most two paints per phase of
// each control (a paint of the window system may fall between), and none of a control that only
// changed within a phase.
void RestAndFastestTest::fastestClockPaintsEachControlAboutOncePerPhase()
{
    QFETCH(Kind, kind);
    QFETCH(QString, control);
    QFETCH(bool, automatic);
    QFETCH(bool, changes);
    constexpr int kPhases = 100;
    Simulator s(kind);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    s.trigger("O_0");
    QTest::qWait(50);

    int phases = 0;
    QObject::connect(s.run, &RunController::phaseEnded, s.window.get(), [&] {
        if (++phases == kPhases)
            s.run->setStepmode(true);
    });
    QWidget *widget = s.painted(control);
    QVERIFY(widget);
    Paints paints(widget);
    if (automatic) {
        s.click("Command7");
        QTRY_VERIFY_WITH_TIMEOUT(phases >= kPhases, 20000);
    } else {
        // F3 pressed again and again: each phase, then whatever the event loop does. (The menu
        // item rather than Command14, whose own press and release would paint the diagram under
        // the button twice more.)
        for (int i = 0; i < kPhases; ++i) {
            s.trigger("R_fe");
            QCoreApplication::processEvents();
        }
    }
    QTest::qWait(50);
    QCOMPARE(phases, kPhases);
    if (changes)
        QVERIFY2(paints.count >= 1, "the control was never painted");
    else
        QCOMPARE(paints.count, 0);
    QVERIFY2(paints.count <= 2 * kPhases,
             qPrintable(QStringLiteral("%1 paints in %2 phases").arg(paints.count).arg(kPhases)));
}

// At any other clock each display step is painted while its clock wait runs: the diagram with
// the step's lines lit, in the order of the steps.
void RestAndFastestTest::slowerClockPaintsEveryDisplayStep()
{
    Simulator s(Kind::Full);
    auto &full = static_cast<MainWindow &>(*s.window);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    s.run->setCkperiod(0.02);
    QList<QStringList> atPulses;
    QObject::connect(s.run, &RunController::clockPulse, s.window.get(),
                     [&] { atPulses << full.canvas().litLines(); });
    Paints diagram(&full.canvas(), &full.canvas());
    Lamp *clockLamp = s.child<Lamp>(QStringLiteral("Shape10_3"));
    int clockLampPaintedLit = 0;
    struct LitPaints : QObject {
        Lamp *lamp;
        int *count;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && lamp->isLit())
                ++*count;
            return false;
        }
    } lampPaints;
    lampPaints.lamp = clockLamp;
    lampPaints.count = &clockLampPaintedLit;
    clockLamp->installEventFilter(&lampPaints);

    for (int phase = 0; phase < 4; ++phase) { // LD 10H and ADD 11H, fetch and execute each
        s.click("Command14");
        QTRY_VERIFY_WITH_TIMEOUT(!s.run->phaseRunning(), 5000);
    }
    QVERIFY(atPulses.size() >= 6);
    QVERIFY(clockLampPaintedLit >= atPulses.size());
    qsizetype at = 0;
    for (const QStringList &lit : atPulses) {
        while (at < diagram.litLines.size() && diagram.litLines[at] != lit)
            ++at;
        QVERIFY2(at < diagram.litLines.size(),
                 qPrintable(QStringLiteral("never painted: ") + lit.join(QLatin1Char(' '))));
        ++at;
    }
}

void RestAndFastestTest::fastestRunLeavesTheControlsToThePicture_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("full window") << Kind::Full;
    QTest::newRow("compact window") << Kind::Compact;
}

// In an automatic run at the fastest clock the controls take what the window shows with the
// next picture, not at every phase: read as they stand after a phase, they mostly show an earlier
// one. present() brings them to the current phase for whoever reads in the middle of the run,
// and the run's stop does so by itself.
void RestAndFastestTest::fastestRunLeavesTheControlsToThePicture()
{
    QFETCH(Kind, kind);
    Simulator s(kind);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    s.trigger("O_0");
    // What a reader of the controls sees: the boxes of the registers and the texts.
    const QStringList names = kind == Kind::Full
                                  ? QStringList{"Text20", "Text18", "Text17", "Text23", "Text8"}
                                  : QStringList{"Text20", "Text18", "Text23", "Text8"};
    auto shown = [&s, &names] {
        QString text;
        for (const QString &name : names)
            text += s.child<QLineEdit>(name)->text() + QLatin1Char(' ');
        if (auto *trace = s.child<QPlainTextEdit>(QStringLiteral("Text3")))
            text += trace->toPlainText();
        return text;
    };
    auto present = [&s, kind] {
        if (kind == Kind::Full)
            static_cast<MainWindow &>(*s.window).present();
        else
            static_cast<CompactWindow &>(*s.window).present();
    };
    constexpr int kPhases = 100;
    int phases = 0;
    int lagging = 0;
    QObject::connect(s.run, &RunController::phaseEnded, s.window.get(), [&] {
        if (++phases > kPhases)
            return;
        const QString before = shown();
        present();
        const QString now = shown();
        lagging += before != now;
        // Presenting twice changes nothing more: it shows the current phase.
        present();
        QCOMPARE(shown(), now);
        if (phases == kPhases)
            s.run->setStepmode(true);
    });
    s.click("Command7");
    QTRY_VERIFY_WITH_TIMEOUT(phases >= kPhases, 20000);
    QVERIFY2(
        lagging > kPhases / 2,
        qPrintable(
            QStringLiteral("%1 of %2 phases showed at once").arg(kPhases - lagging).arg(kPhases)));

    // Stopped, the controls are up to date without being asked.
    const QString stopped = shown();
    present();
    QCOMPARE(shown(), stopped);
}

QTEST_MAIN(RestAndFastestTest)
#include "rest_and_fastest_test.moc"
