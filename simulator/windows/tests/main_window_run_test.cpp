// Running a program in the main window: step and automatic mode, the clock speeds, reset and
// quit in the middle of a phase, and the program-counter message as a step of its phase.

#include "main_window_fixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace zanto;
using namespace zanto::test;

namespace {

QColor buttonColour(const MainWindowFixture &f, const char *name)
{
    return f.child<QPushButton>(name)->palette().color(QPalette::Button);
}

} // namespace

class MainWindowRunTest : public QObject {
    Q_OBJECT
private slots:
    void modeButtonsTouchNoMachineState();
    void automaticModeRunsToTheForcedStop();
    void haltedMachineWaitsForReset();
    void functionKeys();
    void pcLimitMessageHoldsThePhase();
    void resetDuringASlowPhase_data();
    void resetDuringASlowPhase();
    void speedChoiceResetsAndKeepsMemory_data();
    void speedChoiceResetsAndKeepsMemory();
    void timer1NeverNestsAPhase();
    void quitInTheMiddleOfATenSecondWait_data();
    void quitInTheMiddleOfATenSecondWait();
};

void MainWindowRunTest::modeButtonsTouchNoMachineState()
{
    MainWindowFixture f{0x83, 0, 0, 0x42};
    f.form->run().setCkperiod(0);
    f.click("Command14");
    f.click("Command14");
    const QString before = f.snapshot();
    const MachineState state = f.form->machine();

    f.click("Command7");
    QCOMPARE(buttonColour(f, "Command7"), QColor(0, 255, 0));
    QCOMPARE(buttonColour(f, "Command6"), QColor(192, 192, 192));
    QVERIFY(!f.form->run().stepmode());
    f.action("R_step")->trigger();
    QCOMPARE(buttonColour(f, "Command6"), QColor(0, 255, 0));
    QCOMPARE(buttonColour(f, "Command7"), QColor(192, 192, 192));
    QVERIFY(f.form->run().stepmode());
    f.action("R_auto")->trigger();
    QVERIFY(!f.form->run().stepmode());
    f.click("Command6");

    // Any phase the timer ran in between shows up as changed state.
    QTRY_VERIFY(!f.form->run().phaseRunning());
    QCOMPARE(f.form->machine().pc, state.pc);
    QCOMPARE(f.form->machine().acc, state.acc);
    QCOMPARE(f.form->machine().fetchphase, state.fetchphase);
    QCOMPARE(f.snapshot(), before);
}

// LD 05, ADD 06, ST 1FH, then the stop word: the whole program at the fastest clock.
void MainWindowRunTest::automaticModeRunsToTheForcedStop()
{
    MainWindowFixture f{0x85, 0x06, 0xBF, 0xFF, 0, 0x30, 0x12};
    f.action("O_0")->trigger();
    QSignalSpy started(&f.form->run(), &RunController::phaseStarted);
    f.click("Command7");
    QTRY_VERIFY(f.form->machine().halted);
    QCOMPARE(started.count(), 7); // three fetch-execute pairs, then the fetch of FFH
    QCOMPARE(f.box("Text19"), QStringLiteral("42"));
    QCOMPARE(f.lampValue("Shape5"), 0x42u);
    QCOMPARE(f.traceShown(), QStringLiteral("[強制停止]"));
    QVERIFY(f.lit(QStringLiteral("Shape10_0")));
    QCOMPARE(f.form->machine().pc, 4);
    QTest::qWait(60);
    QCOMPARE(started.count(), 7);                 // Timer1 ticks on a halted machine start nothing
    QCOMPARE(f.pulses.size(), 4 * 2 + 1 + 2 + 2); // fetches 2 each; LD 1, ADD and ST 2 each
    QVERIFY2(f.lampFaults.isEmpty(), qPrintable(f.lampFaults.join(QLatin1Char('\n'))));
}

void MainWindowRunTest::haltedMachineWaitsForReset()
{
    MainWindowFixture f{0xFF};
    f.action("O_0")->trigger();
    f.click("Command14");
    QVERIFY(f.form->machine().halted);
    const qsizetype pulses = f.pulses.size();
    f.click("Command7");
    f.click("Command14");
    QTest::qWait(60);
    QCOMPARE(f.pulses.size(), pulses);
    QCOMPARE(f.form->machine().pc, 1);

    // After the reset the automatic run starts again from address 0 and stops there again.
    f.click("Command3");
    QTRY_COMPARE(f.pulses.size(), pulses + 2);
    QTRY_VERIFY(f.form->machine().halted);
    QCOMPARE(f.pulses.last().left(6), QStringLiteral("PC=0 I"));
}

void MainWindowRunTest::functionKeys()
{
    MainWindowFixture f{0x83, 0, 0, 0x42};
    f.form->run().setCkperiod(0);
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTest::keyClick(f.form.get(), Qt::Key_F3);
    QCOMPARE(f.pulses.size(), 2);
    QTest::keyClick(f.form.get(), Qt::Key_F3);
    QCOMPARE(f.box("Text18"), QStringLiteral("42"));
    QTest::keyClick(f.form.get(), Qt::Key_F2);
    QVERIFY(!f.form->run().stepmode());
    QTest::keyClick(f.form.get(), Qt::Key_F1);
    QVERIFY(f.form->run().stepmode());
    QTRY_VERIFY(!f.form->run().phaseRunning());
    QTest::keyClick(f.form.get(), Qt::Key_F4);
    QCOMPARE(f.box("Text18"), QStringLiteral("0"));
    QCOMPARE(f.form->machine().pc, 0);
}

// JPNZ 1DH, then the fetch from 1DH wraps PC: the box holds the phase until it is closed.
void MainWindowRunTest::pcLimitMessageHoldsThePhase()
{
    MainWindowFixture f{0xFD};
    f.messages.autoClose = false;
    f.action("O_0")->trigger();
    QSignalSpy started(&f.form->run(), &RunController::phaseStarted);
    QSignalSpy ended(&f.form->run(), &RunController::phaseEnded);
    f.click("Command14");
    f.click("Command14");
    QCOMPARE(f.form->machine().pc, 0x1D);
    f.click("Command14");
    QCOMPARE(f.messages.openCount(), 1);
    QCOMPARE(f.messages.records.back().text, QStringLiteral("PCの値がメモリ領域を越えました．"));
    QVERIFY(f.form->run().phaseRunning());
    QCOMPARE(ended.count(), 2);
    QVERIFY(f.form->canvas().isLit(QStringLiteral("Line2"))); // the PC-increment loop waits lit

    const qsizetype pulses = f.pulses.size();
    f.click("Command14");
    f.click("Command7");
    QTest::qWait(60);
    QCOMPARE(started.count(), 3);
    QCOMPARE(f.pulses.size(), pulses);

    f.click("Command6");
    QVERIFY(f.messages.closeNext());
    QVERIFY(!f.form->run().phaseRunning());
    QCOMPARE(ended.count(), 3);
    QVERIFY(f.form->canvas().litLines().isEmpty());
    QCOMPARE(f.form->machine().pc, 0);
    QVERIFY(!f.form->machine().fetchphase);
}

void MainWindowRunTest::resetDuringASlowPhase_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("lampOff"); // reset in the second half of the pulse
    QTest::newRow("0.5 s, lamp on") << "O_5" << 0.5 << false;
    QTest::newRow("2 s, lamp off") << "O_2" << 2.0 << true;
}

void MainWindowRunTest::resetDuringASlowPhase()
{
    QFETCH(QString, speed);
    QFETCH(double, seconds);
    QFETCH(bool, lampOff);
    MainWindowFixture f{0x83, 0, 0, 0x42};
    f.action(qPrintable(speed))->trigger();
    QCOMPARE(f.form->run().ckperiod(), seconds);
    QSignalSpy ended(&f.form->run(), &RunController::phaseEnded);
    f.click("Command14");
    QVERIFY(f.form->run().phaseRunning());
    QVERIFY(f.lit(QStringLiteral("Shape10_3")));
    QVERIFY(!f.form->canvas().litLines().isEmpty());
    if (lampOff)
        QTRY_VERIFY_WITH_TIMEOUT(!f.lit(QStringLiteral("Shape10_3")), 10000);
    QCOMPARE(f.box("Text22"), QStringLiteral("4"));

    f.click("Command3");
    const QString afterReset = f.snapshot();
    QVERIFY(!f.form->run().phaseRunning());
    QCOMPARE(afterReset,
             QStringLiteral("PC=0 IR=0:0 ACC=0 ALU=0 OUT=0 | M 0:83 | .... dec=- .. |  | "));
    const qsizetype pulses = f.pulses.size();

    // Longer than the rest of the dropped phase would have taken.
    QTest::qWait(static_cast<int>(seconds * 1000) + 400);
    QCOMPARE(f.pulses.size(), pulses);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(f.snapshot(), afterReset);
    QCOMPARE(f.form->machine().pc, 0);
    QVERIFY(f.form->machine().fetchphase);
    QCOMPARE(f.store.Mem[3], 0x42);
}

void MainWindowRunTest::speedChoiceResetsAndKeepsMemory_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<double>("seconds");
    QTest::newRow("最速") << "O_0" << 0.0;
    QTest::newRow("0.5 秒, already checked") << "O_5" << 0.5;
    QTest::newRow("2 秒") << "O_2" << 2.0;
    QTest::newRow("10 秒") << "O_10" << 10.0;
}

void MainWindowRunTest::speedChoiceResetsAndKeepsMemory()
{
    QFETCH(QString, speed);
    QFETCH(double, seconds);
    MainWindowFixture f{0x83, 0xA4, 0, 0x42};
    const Memory memory = f.store.Mem;
    f.form->run().setCkperiod(0);
    f.click("Command14");
    f.click("Command14");
    f.click("Command14");
    QCOMPARE(f.box("Text18"), QStringLiteral("42"));
    QVERIFY(!f.traceShown().isEmpty());

    f.action(qPrintable(speed))->trigger();
    QCOMPARE(f.form->run().ckperiod(), seconds);
    for (const char *item : {"O_0", "O_5", "O_2", "O_10"})
        QCOMPARE(f.action(item)->isChecked(), speed == QLatin1String(item));
    QCOMPARE(f.form->machine().pc, 0);
    QCOMPARE(f.form->machine().acc, 0);
    QVERIFY(f.form->machine().fetchphase);
    QCOMPARE(f.box("Text18"), QStringLiteral("0"));
    QCOMPARE(f.box("Text20"), QStringLiteral("0"));
    QVERIFY(f.traceShown().isEmpty());
    QVERIFY(f.box("Text8").isEmpty());
    QCOMPARE(f.statusLamps(), QStringLiteral("...."));
    QVERIFY(f.store.Mem == memory);
}

// At a short clock wait Timer1 comes due many times inside each phase; phases still follow one
// another and alternate fetch and execute.
void MainWindowRunTest::timer1NeverNestsAPhase()
{
    MainWindowFixture f; // memory all ADD 00H
    f.form->run().setCkperiod(0.01);
    int depth = 0;
    int deepest = 0;
    QList<bool> fetches;
    QObject::connect(&f.form->run(), &RunController::phaseStarted, f.form.get(), [&] {
        deepest = qMax(deepest, ++depth);
        fetches << f.form->machine().fetchphase;
    });
    QObject::connect(&f.form->run(), &RunController::phaseEnded, f.form.get(), [&] { --depth; });
    f.click("Command7");
    QTRY_VERIFY_WITH_TIMEOUT(fetches.size() >= 8, 20000);
    f.click("Command6");
    QTRY_VERIFY(!f.form->run().phaseRunning());
    QCOMPARE(deepest, 1);
    QCOMPARE(depth, 0);
    for (qsizetype i = 0; i < fetches.size(); ++i)
        QCOMPARE(fetches[i], i % 2 == 0);
    QCOMPARE(f.pulses.size(), 2 * fetches.size());
}

void MainWindowRunTest::quitInTheMiddleOfATenSecondWait_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("終了") << true;
    QTest::newRow("close box") << false;
}

void MainWindowRunTest::quitInTheMiddleOfATenSecondWait()
{
    QFETCH(bool, menu);
    MainWindowFixture f{0x83};
    QWidget other; // stands for another window of the simulator
    other.show();
    f.action("O_10")->trigger();
    f.click("Command7");
    QTRY_VERIFY(f.lit(QStringLiteral("Shape10_3")));
    QVERIFY(f.form->run().phaseRunning());
    const qsizetype pulses = f.pulses.size();

    if (menu)
        f.action("M_quit")->trigger();
    else
        QVERIFY(f.form->close());
    QVERIFY(!f.form->isVisible());
    QVERIFY(!other.isVisible());
    QVERIFY(!f.form->run().phaseRunning());
    QVERIFY(!f.form->run().timer1().isActive());
    QTest::qWait(100);
    QCOMPARE(f.pulses.size(), pulses);
}

QTEST_MAIN(MainWindowRunTest)
#include "main_window_run_test.moc"
