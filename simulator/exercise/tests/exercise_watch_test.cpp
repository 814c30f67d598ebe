// Watching a test in a main window: the machine set up as the test says, the input values fed
// one LD 1EH at a time, stepping forward and back, the row's word on the run, device tests, and
// the words typed since the grading kept safe.

#include "exercise_fixture.h"

#include "common/ui/launch.h"
#include "grading/plant_plot.h"
#include "simulator/exercise/test_watch.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace zanto;
using namespace zanto::test;

namespace {

// Three times LD 1EH, ST 1FH, then FF.
const std::vector<std::uint8_t> kEchoThrice{0x9E, 0xBF, 0x9E, 0xBF, 0x9E, 0xBF, 0xFF};

constexpr const char *kEchoExercise = R"({"title": "echo", "tests": [
    {"name": "three values", "inputs": [1, "2", "3"], "expect": {"halted": true, "outputs": [1, 2, 3]}},
    {"name": "one value", "input": "7", "expect": {"outputs": [7, 7, 8]}}]})";

// The switches Check1_7..0 of the full window as a byte.
int switches(QMainWindow &window)
{
    int value = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (auto *box = window.findChild<QCheckBox *>(QStringLiteral("Check1_%1").arg(bit)))
            value |= box->isChecked() << bit;
        else
            return -1;
    return value;
}

QString inputBox(QMainWindow &window)
{
    return window.findChild<QLineEdit *>(QStringLiteral("Text16"))->text();
}

} // namespace

class ExerciseWatchTest : public QObject {
    Q_OBJECT
private slots:
    void inputsAreFedInOrder_data();
    void inputsAreFedInOrder();
    void aFailedTestIsSteppedThrough();
    void aWatchStopsBeforeTheFirstDifference();
    void aWatchKeepsWordsTypedSinceTheGrading();
    void aNewGradingEndsTheWatch();
    void aPadTestPlaysItsKeys_data();
    void aPadTestPlaysItsKeys();
    void deviceTests();
    void plantCurveAndPadDisplay();
};

void ExerciseWatchTest::inputsAreFedInOrder_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("enter"); // Enter on the row instead of a double click
    QTest::newRow("full window, double click") << false << false;
    QTest::newRow("compact window, Enter") << true << true;
}

// Each executed LD 1EH takes the next value, shown in the window's input port (the switches of
// the full window, the input box of the compact one) before the phase reads it; a step back over
// the read gives the same value again; the row says whether the run met the test.
void ExerciseWatchTest::inputsAreFedInOrder()
{
    QFETCH(bool, compact);
    QFETCH(bool, enter);
    ExerciseFixture f;
    QMainWindow *window = &f.app.mainWindow();
    MachineState *machine = &f.app.mainWindow().machine();
    if (compact) {
        f.action(nullptr, "R_size")->trigger();
        CompactWindow *c = f.app.sizeSwitch().compact();
        QVERIFY(c && c->isVisible());
        ExerciseFixture::fastest(*c);
        window = c;
        machine = &c->machine();
    }
    f.type(kEchoThrice);
    QVERIFY(f.open(f.file(QStringLiteral("echo.json"), kEchoExercise)));
    QVERIFY(f.grade(window));
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — echo.json — 1/2"));

    // Something else on the input port and in the machine before the watch.
    if (compact)
        window->findChild<QLineEdit *>(QStringLiteral("Text16"))->setText(QStringLiteral("55"));
    else
        window->findChild<QCheckBox *>(QStringLiteral("Check1_6"))->setChecked(true);
    f.action(window, "R_auto")->trigger();
    f.action(window, "R_fe")->trigger();

    if (enter) {
        f.list().setCurrentItem(f.list().topLevelItem(0));
        f.list().setFocus();
        QTest::keyClick(f.list().viewport(), Qt::Key_Return);
    } else {
        f.doubleClick(0);
    }
    QVERIFY(f.menu().watching());
    RunController &run = *f.menu().watching()->target().run;
    QCOMPARE(f.menu().watching()->target().window.data(), window);
    QVERIFY(run.stepmode());
    QCOMPARE(machine->pc, 0);
    QVERIFY(machine->fetchphase);
    QCOMPARE(machine->inport, 0); // no "input": 0, as the grader has it
    QTRY_COMPARE(inputBox(*window), QStringLiteral("0"));
    for (std::size_t i = 0; i < kEchoThrice.size(); ++i)
        QCOMPARE(f.store().Mem[i], kEchoThrice[i]);
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QStringLiteral("実行中 (0 フェーズ)"));

    // F3 phase by phase: the value read by each LD 1EH, as the window shows it when its execute
    // starts, and the output port after each ST.
    QStringList shown;
    auto step = [&] {
        const bool reads =
            !machine->fetchphase && machine->irOpcode == 4 && machine->irAddress == 0x1E;
        f.action(window, "R_fe")->trigger();
        if (reads)
            shown << (compact ? inputBox(*window) : QString::number(switches(*window), 16));
    };
    for (int i = 0; i < 8; ++i) // LD, ST, LD, ST
        step();
    QCOMPARE(shown, (QStringList{"1", "2"}));
    QCOMPARE(machine->outport, 2);
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QStringLiteral("実行中 (8 フェーズ)"));

    // Back over the second ST and the second LD 1EH: it reads 2 again.
    for (int i = 0; i < 3; ++i)
        f.action(window, "R_back")->trigger();
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QStringLiteral("実行中 (5 フェーズ)"));
    while (!machine->halted)
        step();
    QCOMPARE(shown, (QStringList{"1", "2", "2", "3"}));
    QCOMPARE(machine->outport, 3);
    QCOMPARE(machine->inport, 3);
    QTRY_COMPARE(inputBox(*window), QStringLiteral("3")); // the port tick keeps it
    QCOMPARE(f.menu().watching()->state(), TestWatch::State::Met);
    QCOMPARE(f.cell(0, ExerciseWindow::Watched),
             QStringLiteral("この実行は期待どおりです (13 フェーズ)"));

    // The second test sets the input port once; its run does not meet the test.
    f.doubleClick(1);
    QCOMPARE(machine->inport, 7);
    if (!compact)
        QCOMPARE(switches(*window), 7);
    QTRY_COMPARE(inputBox(*window), QStringLiteral("7"));
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QString());
    while (!machine->halted)
        step();
    QCOMPARE(f.cell(1, ExerciseWindow::Watched),
             QStringLiteral("この実行は期待と違います: outputs 7H 7H 7H; "
                            "3 番目の出力: 期待 08H, 結果 07H (フェーズ 11)"));

    // A reset ends the watch; the feed is gone with it.
    f.doubleClick(0);
    QVERIFY(run.inputFeed());
    f.action(window, "R_reset")->trigger();
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QStringLiteral("リセットで見るのを終えました"));
    QVERIFY(!run.inputFeed());
}

// add.hex against the count down: a failed test watched from its row, run to its end with F3;
// the row then says what the grader said of it.
void ExerciseWatchTest::aFailedTestIsSteppedThrough()
{
    ExerciseFixture f;
    QVERIFY(f.app.files().loadAtStart(example("add.hex")));
    QVERIFY(f.open(example("countdown-exercise.json")));
    QVERIFY(f.grade());
    QCOMPARE(f.cell(1, ExerciseWindow::Lamp), QStringLiteral("不合格"));
    MainWindow &form = f.app.mainWindow();

    // "counts down from COUNT" puts 3 at 06H; the memory map shows it, as after a load. Its
    // first output differs (phase 7, the execute of ST 1FH): the watch runs to just before it.
    f.doubleClick(1);
    QCOMPARE(f.store().Mem[6], 3);
    QCOMPARE(f.app.files().memoryMap()->wordBox(6)->text(), QStringLiteral("3"));
    QCOMPARE(f.app.files().memoryMap()->wordBox(0)->text(), QStringLiteral("85"));
    QTRY_COMPARE(f.menu().watching()->stoppedBeforeDifference(), std::optional<long long>(7));
    QVERIFY(form.run().stepmode());
    QCOMPARE(
        f.cell(1, ExerciseWindow::Watched),
        QStringLiteral("フェーズ 6 まで実行して止めました．次のフェーズ 7 (F3) が最初の違いです"));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    int phases = 7;
    QStringList traces;
    while (!form.machine().halted && phases < 100) {
        QTest::keyClick(&form, Qt::Key_F3);
        ++phases;
        traces << QString::fromStdString(form.trace()).section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    QCOMPARE(phases, 9); // LD, ADD, ST, ST 1FH and the fetch of FF
    QCOMPARE(traces.first(), QStringLiteral("[ST命令実行]")); // the difference itself
    QCOMPARE(traces.last(), QStringLiteral("[強制停止]"));
    QCOMPARE(form.machine().outport, 0x1C);
    const QString found =
        QStringLiteral("outputs 1CH; 1 番目の出力: 期待 03H, 結果 1CH (フェーズ 7)");
    QCOMPARE(f.cell(1, ExerciseWindow::Watched),
             QStringLiteral("この実行は期待と違います: ") + found);
    QCOMPARE(f.cell(1, ExerciseWindow::Found), found);

    // Back to the stop and on again: judged anew at the end.
    QTest::keyClick(&form, Qt::Key_F7);
    QCOMPARE(f.menu().watching()->state(), TestWatch::State::Running);
    QTest::keyClick(&form, Qt::Key_F3);
    QCOMPARE(f.menu().watching()->state(), TestWatch::State::NotMet);

    // A passing test watched runs to the grader's verdict too.
    f.doubleClick(2);
    QCOMPARE(f.store().Mem[6], 0xC8);
    form.run().setStepmode(false); // F2: runs on Timer1 until the stop
    QTRY_VERIFY(form.machine().halted);
    QCOMPARE(f.cell(2, ExerciseWindow::Watched),
             QStringLiteral("この実行は期待どおりです (9 フェーズ)"));
}

// A program that writes 1, 2 and then 4 where 3 is due, at phase 57: the watch runs at once
// through phase 56 at the clock speed's back, stops in step mode, and the next step writes the 4.
void ExerciseWatchTest::aWatchStopsBeforeTheFirstDifference()
{
    ExerciseFixture f;
    // LD ONE, ST 1FH, LD TWO, ST 1FH, LD N; LOOP: SUB ONE, JPNZ LOOP; LD FOUR, ST 1FH, FF;
    // ONE 1, TWO 2, FOUR 4, N 11.
    f.type({0x8A, 0xBF, 0x8B, 0xBF, 0x8D, 0x2A, 0xE5, 0x8C, 0xBF, 0xFF, 1, 2, 4, 11});
    QVERIFY(f.open(f.file(QStringLiteral("third.json"),
                          R"({"tests": [{"name": "1 2 3", "expect": {"outputs": [1, 2, 3]}}]})")));
    QVERIFY(f.grade());
    const QString found =
        QStringLiteral("outputs 1H 2H 4H; 3 番目の出力: 期待 03H, 結果 04H (フェーズ 57)");
    QCOMPARE(f.cell(0, ExerciseWindow::Found), found);

    MainWindow &form = f.app.mainWindow();
    form.findChild<QAction *>(QStringLiteral("O_2"))->trigger(); // 2 s a pulse
    f.doubleClick(0);
    QTRY_COMPARE(f.menu().watching()->stoppedBeforeDifference(), std::optional<long long>(57));
    QCOMPARE(f.menu().watching()->phases(), 57);
    QVERIFY(form.run().stepmode());
    QCOMPARE(form.run().ckperiod(), 2.0); // the student's clock speed is back
    QCOMPARE(form.machine().outport, 2);
    QCOMPARE(f.cell(0, ExerciseWindow::Watched),
             QStringLiteral(
                 "フェーズ 56 まで実行して止めました．次のフェーズ 57 (F3) が最初の違いです"));

    f.fastest(form);
    // "最速" resets the machine and ends the watch; watched again, it stops at the same place.
    f.doubleClick(0);
    QTRY_COMPARE(f.menu().watching()->stoppedBeforeDifference(), std::optional<long long>(57));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F3);
    QCOMPARE(form.machine().outport, 4);
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QStringLiteral("実行中 (58 フェーズ)"));
}

// A watch puts the graded words back; a word typed since the grading must not be lost by it,
// while the words a run stored are the program's own doing.
void ExerciseWatchTest::aWatchKeepsWordsTypedSinceTheGrading()
{
    ExerciseFixture f;
    QVERIFY(f.app.files().loadAtStart(example("add.hex")));
    QVERIFY(f.open(example("countdown-exercise.json")));
    QVERIFY(f.grade());
    f.doubleClick(0);
    MainWindow &form = f.app.mainWindow();
    while (!form.machine().halted)
        f.action(nullptr, "R_fe")->trigger();
    QCOMPARE(f.store().Mem[7], 0x2A); // stored by the run: ST 07H
    f.doubleClick(3);                 // so another watch may start
    QCOMPARE(f.menu().watching()->state(), TestWatch::State::Running);
    QVERIFY(f.messages.records.empty());

    f.app.files().ensureMemoryMap().wordBox(5)->setText(QStringLiteral("20"));
    f.doubleClick(0);
    QCOMPARE(f.messages.records.size(), std::size_t(1));
    QVERIFY(f.messages.records[0].text.contains(QStringLiteral("もう一度「採点」(F8)")));
    QCOMPARE(f.store().Mem[5], 0x20);
    QCOMPARE(f.cell(3, ExerciseWindow::Watched), QStringLiteral("実行中 (0 フェーズ)"));

    // F8 grades the edit; from then on the watch loads it.
    QVERIFY(f.grade());
    f.doubleClick(0);
    QCOMPARE(f.messages.records.size(), std::size_t(1));
    QCOMPARE(f.store().Mem[5], 0x20);
}

// F8 grades the words now in memory; the watched run, of the words graded before, ends with it:
// an automatic run stops, the input values are no longer fed and the row's "この実行" is empty.
void ExerciseWatchTest::aNewGradingEndsTheWatch()
{
    ExerciseFixture f;
    MainWindow &form = f.app.mainWindow();
    f.type(kEchoThrice);
    QVERIFY(f.open(f.file(QStringLiteral("echo.json"), kEchoExercise)));
    QVERIFY(f.grade());
    f.doubleClick(0);
    for (int i = 0; i < 3; ++i)
        f.action(nullptr, "R_fe")->trigger();
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QStringLiteral("実行中 (3 フェーズ)"));
    QVERIFY(form.run().inputFeed());
    form.run().setCkperiod(0.02);
    f.action(nullptr, "R_auto")->trigger();
    QTRY_VERIFY(form.run().phaseRunning());

    // ST 1FH becomes ST 1EH, and the grading is of that.
    f.app.files().ensureMemoryMap().wordBox(1)->setText(QStringLiteral("BE"));
    QVERIFY(f.grade());
    QCOMPARE(f.menu().watching(), nullptr);
    QVERIFY(form.run().stepmode());
    QVERIFY(!form.run().inputFeed());
    for (int row = 0; row < f.list().topLevelItemCount(); ++row)
        QCOMPARE(f.cell(row, ExerciseWindow::Watched), QString());
    QCOMPARE(f.cell(0, ExerciseWindow::Lamp), QStringLiteral("不合格"));
    // The run goes no further than the phase it was in.
    QTRY_VERIFY(!form.run().phaseRunning());
    const long long phases = form.workbench().phases();
    QTest::qWait(100);
    QCOMPARE(form.workbench().phases(), phases);

    // Watching again works as before.
    f.doubleClick(0);
    QVERIFY(f.menu().watching());
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QStringLiteral("実行中 (0 フェーズ)"));
}

void ExerciseWatchTest::aPadTestPlaysItsKeys_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("full window") << false;
    QTest::newRow("compact window") << true;
}

// A pad test is watched without the pad program: "5" held at 0.5 s for 0.1 s reaches the input
// port when the program reads it there, as in the grader's run, and the output port shows what
// the pad's digits would. Nothing asks for Lunip, external I/O stays off, the run is judged whole.
void ExerciseWatchTest::aPadTestPlaysItsKeys()
{
    QFETCH(bool, compact);
    ExerciseFixture f;
    QMainWindow *window = &f.app.mainWindow();
    MachineState *machine = &f.app.mainWindow().machine();
    RunController *run = &f.app.mainWindow().run();
    if (compact) {
        f.action(nullptr, "R_size")->trigger();
        CompactWindow *c = f.app.sizeSwitch().compact();
        QVERIFY(c && c->isVisible());
        ExerciseFixture::fastest(*c);
        window = c;
        machine = &c->machine();
        run = &c->run();
    }
    QVERIFY(f.app.files().loadAtStart(example("pad_echo.hex")));
    QVERIFY(f.open(example("pad_echo-exercise.json")));
    QVERIFY(f.list().isColumnHidden(ExerciseWindow::Device));
    QCOMPARE(f.cell(0, ExerciseWindow::Watched), QString());
    QVERIFY(f.grade(window));
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — pad_echo-exercise.json — 5/5"));

    f.doubleClick(0); // "shows digit 5": 85H from 500 ms for 100 ms, 2 s in all
    QVERIFY(!f.action(window, "O_en")->isChecked());
    QVERIFY(f.launched.isEmpty());
    QVERIFY(f.messages.records.empty());
    auto *status = f.window().findChild<QLabel *>(QStringLiteral("Label2"));
    QVERIFY2(!status->text().contains(QStringLiteral("Lunip")), qPrintable(status->text()));
    QVERIFY(status->text().contains(QStringLiteral("入力ポート")));

    // The input port as the window shows it after each phase that read it, as changes.
    QStringList shown;
    auto inputShown = [&] {
        return compact ? inputBox(*window) : QString::number(switches(*window), 16).toUpper();
    };
    connect(run, &RunController::inportFed, this, [&] {
        if (shown.isEmpty() || shown.last() != inputShown())
            shown << inputShown();
    });
    int phases = 0;
    while (f.menu().watching()->state() == TestWatch::State::Running && phases < 1000) {
        f.action(window, "R_fe")->trigger();
        ++phases;
    }
    QCOMPARE(phases, 400);
    QCOMPARE(shown, QStringList({"0", "85", "0"}));
    QCOMPARE(machine->outport, 0x85);
    QCOMPARE(f.menu().watching()->state(), TestWatch::State::Met);
    QCOMPARE(f.cell(0, ExerciseWindow::Watched),
             QStringLiteral("この実行は期待どおりです (400 フェーズ)"));

    // Two keys, 83H and then 8CH: the digits keep the last.
    f.doubleClick(1);
    while (f.menu().watching()->state() == TestWatch::State::Running)
        f.action(window, "R_fe")->trigger();
    QCOMPARE(machine->outport, 0x8C);
    QCOMPARE(f.menu().watching()->state(), TestWatch::State::Met);
}

// A device test needs its device program and external I/O: the row says so, offers to start the
// program from IOparts, or says that IOparts lacks it. Watched, it runs with external I/O on; what
// the machine does is judged, the device's part is the device program's to show.
void ExerciseWatchTest::deviceTests()
{
    const QString before = QDir::currentPath();
    {
        // No IOparts here nor beside the test program.
        ExerciseFixture f;
        QVERIFY(QDir::setCurrent(f.dir.path()));
        QVERIFY(f.open(example("oil_control-exercise.json")));
        QCOMPARE(f.cell(0, ExerciseWindow::Device),
                 QStringLiteral("IOparts に Kesmo がありません"));
        QCOMPARE(f.cell(0, ExerciseWindow::Watched),
                 QStringLiteral("IOparts に Kesmo がないので見られません"));
        QVERIFY(!f.list().itemWidget(f.list().topLevelItem(0), ExerciseWindow::Device));
    }
    // The programs' own folder holds IOparts/Kesmo.
    QVERIFY(QDir::setCurrent(qEnvironmentVariable("ZANTO_BIN")));
    ExerciseFixture f;
    QVERIFY(f.app.files().loadAtStart(example("oil_control.hex")));
    QVERIFY(f.open(example("oil_control-exercise.json")));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(f.cell(2, ExerciseWindow::Watched),
             QStringLiteral("Kesmo と外部入出力「許可する」で見られます"));
    auto *start = qobject_cast<QPushButton *>(
        f.list().itemWidget(f.list().topLevelItem(2), ExerciseWindow::Device));
    QVERIFY(start);
    QCOMPARE(start->text(), QStringLiteral("Kesmo を起動"));
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(f.launched, QStringList{QStringLiteral("./IOparts/Kesmo")});
    QCOMPARE(f.cell(1, ExerciseWindow::Lamp),
             QString()); // not graded yet: a watch needs no grading

    // "never stops" runs 5 s of the plant: 1000 phases at one every 5 ms.
    MainWindow &form = f.app.mainWindow();
    QAction *on = f.action(nullptr, "O_en");
    QVERIFY(!on->isChecked());
    f.doubleClick(2);
    QVERIFY(on->isChecked());
    QVERIFY(!form.run().inputFeed());
    for (int i = 0; i < 999; ++i)
        f.action(nullptr, "R_fe")->trigger();
    QCOMPARE(f.menu().watching()->state(), TestWatch::State::Running);
    form.run().setStepmode(false); // the last phase under F2: the watch stops it at the limit
    QTRY_COMPARE(f.menu().watching()->state(), TestWatch::State::Met);
    QVERIFY(form.run().stepmode());
    QCOMPARE(f.menu().watching()->phases(), 1000);
    QCOMPARE(f.cell(2, ExerciseWindow::Watched),
             QStringLiteral("この実行は期待どおりです (1000 フェーズ)"));

    // "heats up and holds" expects only a temperature: the watch does not judge it.
    f.doubleClick(0);
    QVERIFY(f.menu().watching()->judgesDeviceOnly());

    // A plain test after a device test turns external I/O off again.
    QVERIFY(f.open(example("countdown-exercise.json")));
    f.doubleClick(0);
    QVERIFY(!on->isChecked());
}

// Under the rows: a plant test's temperature curve as the grader's plot draws it, with the
// range it expects, and a pad test's display byte expected and found.
void ExerciseWatchTest::plantCurveAndPadDisplay()
{
    ExerciseFixture f;
    QVERIFY(f.app.files().loadAtStart(example("oil_control.hex")));
    QVERIFY(f.open(example("oil_control-exercise.json")));
    QVERIFY(f.grade());
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — oil_control-exercise.json — 4/4"));
    auto *plot = f.window().findChild<QLabel *>(QStringLiteral("Picture1"));
    f.list().setCurrentItem(f.list().topLevelItem(1));
    const TestResult &cools = f.session().result()->tests[1];
    QCOMPARE(cools.plant.size(), std::size_t(600)); // 120 s of plant steps
    const QImage drawn = plantPlot("cools down from hot oil", cools.plant,
                                   f.session().exercise()->tests[1].expect.temperature);
    QCOMPARE(plot->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             drawn.convertToFormat(QImage::Format_RGB32));
    // 600 s of "heats up and holds" are six sweeps of the plant window's graph, one under another.
    f.list().setCurrentItem(f.list().topLevelItem(0));
    QVERIFY(plot->pixmap().height() > 5 * drawn.height() / 2);

    // pad_echo.hex shows the key held: 85H. A test expecting 86H fails, the detail says both.
    QVERIFY(f.app.files().loadAtStart(example("pad_echo.hex")));
    QVERIFY(f.open(f.file(QStringLiteral("pad.json"), R"({"tests": [
        {"name": "shows 5", "device": {"pad": {"keys": [[0, "85", 300]], "seconds": 1}},
         "expect": {"display": "85"}},
        {"name": "shows 6", "device": {"pad": {"keys": [[0, "85", 300]], "seconds": 1}},
         "expect": {"display": "86"}}]})")));
    QVERIFY(f.grade());
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — pad.json — 1/2"));
    auto *detail = f.window().findChild<QLabel *>(QStringLiteral("Label3"));
    f.list().setCurrentItem(f.list().topLevelItem(1));
    QVERIFY2(detail->text().contains(QStringLiteral("パッドの表示　期待 86H　結果 85H")),
             qPrintable(detail->text()));
    QVERIFY(plot->pixmap().isNull());
    f.list().setCurrentItem(f.list().topLevelItem(0));
    QVERIFY(detail->text().contains(QStringLiteral("パッドの表示　期待 85H　結果 85H")));
}

QTEST_MAIN(ExerciseWatchTest)
#include "exercise_watch_test.moc"
