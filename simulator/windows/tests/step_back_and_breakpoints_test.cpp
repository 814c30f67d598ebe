// Going back phase by phase and running to a breakpoint, in the windows a student uses: what the
// main and compact windows show after "1 フェーズ戻る", when the item is greyed out, the marks
// of the memory map window and where an automatic run stops for them.

#include "file_menu_fixture.h"
#include "main_window_fixture.h"

#include "common/machinecode.h"
#include "common/text/textfile.h"
#include "simulator/ports/port_controller.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/memory_map_window.h"
#include "simulator/windows/size_switch.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QLabel>
#include <QMenuBar>
#include <QtTest>

using namespace zanto;
using namespace zanto::test;

namespace {

std::vector<int> exampleWords(const char *name)
{
    const TextFileRead file =
        readTextFile(QStringLiteral(ZANTO_EXAMPLES_DIR "/%1").arg(QLatin1String(name)));
    if (!file.text)
        return {};
    const MachineCodeResult code = readMachineCode(*file.text);
    return code.image ? std::vector<int>(code.image->words.begin(), code.image->words.end())
                      : std::vector<int>{};
}

// Everything the main window shows of the machine: the fixture's line (register and memory
// access boxes, status, decoder and flag lamps, lit paths), every lamp row, the whole trace and
// the mnemonic.
QString seen(const MainWindowFixture &f)
{
    return f.snapshot() + QStringLiteral(" | lamps PC=%1 IR=%2 ACC=%3 ALU=%4 OUT=%5 | [%6] [%7]")
                              .arg(f.lampValue("Shape9", 5), 0, 16)
                              .arg(f.lampValue("Shape8"), 0, 16)
                              .arg(f.lampValue("Shape3"), 0, 16)
                              .arg(f.lampValue("Shape4"), 0, 16)
                              .arg(f.lampValue("Shape5"), 0, 16)
                              .arg(f.traceShown(), f.box("Text8"));
}

std::unique_ptr<MainWindowFixture> fixture(const std::vector<int> &program)
{
    auto f = std::make_unique<MainWindowFixture>();
    for (std::size_t i = 0; i < program.size(); ++i)
        f->store.Mem[i] = static_cast<std::uint8_t>(program[i]);
    f->form->run().setCkperiod(0);
    return f;
}

QString memoryWords(const ProgramStore &store)
{
    QStringList words;
    for (std::uint8_t w : store.Mem)
        words << QString::number(w, 16);
    return words.join(QLatin1Char(' '));
}

QColor buttonColour(const MainWindowFixture &f, const char *name)
{
    return f.child<QPushButton>(name)->palette().color(QPalette::Button);
}

bool framed(QWidget &memoryMap, int i)
{
    const QImage image = memoryMap.grab().toImage();
    const QRect box = wordBox(&memoryMap, i)->geometry();
    const QPoint outside = box.topLeft() - QPoint(1, 1) * MemoryMapWindow::kFrameWidth / 2;
    return image.pixelColor(outside * memoryMap.devicePixelRatio()) == QColor(255, 0, 0);
}

void rightClick(QWidget *box)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(),
                            box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &event);
}

// A right click, and whether it brought up a menu (which is closed again, should it wait for an
// answer in a loop of its own).
bool rightClickOpensAMenu(QWidget *box)
{
    bool opened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    closer.start(20);
    rightClick(box);
    QTest::qWait(60);
    return opened || QApplication::activePopupWidget();
}

// A box of a main window drawn with a red frame: the pixels just inside its edge are red.
bool redFramed(QWidget *box)
{
    const QImage image = box->grab().toImage();
    const int r = static_cast<int>(box->devicePixelRatio());
    return image.pixelColor(0, image.height() / 2) == QColor(255, 0, 0) &&
           image.pixelColor(image.width() / 2, r) == QColor(255, 0, 0);
}

QLabel *stopNote(QMainWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("StatusBar1"));
}

// What the breakpoint stop's note says, as far as it is on the screen.
QString statusLine(QMainWindow &window)
{
    QLabel *note = stopNote(window);
    if (!note)
        return QStringLiteral("(no note)");
    return note->isVisible() ? note->text() : QString();
}

// The part of the window a widget covers holds nothing but the background: no box, lamp, caption
// or data path line stands there.
bool blankUnder(QMainWindow &window, QWidget *widget)
{
    const QImage image = window.grab().toImage();
    const qreal ratio = window.devicePixelRatio();
    const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (image.pixelColor(QPoint(x, y) * ratio) != QColor(192, 192, 192))
                return false;
    return true;
}

enum class Kind { Full, Compact };

const std::vector<int> kCountdown = {0x86, 0xBF, 0x27, 0xE1, 0xBF, 0xFF, 5, 1};

} // namespace

Q_DECLARE_METATYPE(Kind)

class StepBackAndBreakpointsTest : public QObject {
    Q_OBJECT
private slots:
    void stepsBackToWhatAShorterRunShows_data();
    void stepsBackToWhatAShorterRunShows();
    void fiveForwardFiveBackIsTheStart();
    void nothingDuringAClockWait();
    void greyedOutWithoutHistory_data();
    void greyedOutWithoutHistory();
    void compactWindowStepsBackToo();
    void rightClickMarksAWordWithARedFrame();
    void contextMenuKeyOffersTheMark();
    void clearingAllTakesTheFramesOff();
    void breakpointStopsCountdownBeforeEachFetchFrom03();
    void stepBackFromABreakpointReplaysTheSamePhases();
    void breakpointStopSaysWhere_data();
    void breakpointStopSaysWhere();
    void portBoxesTakeABreakpointWithoutAnEditMenu_data();
    void portBoxesTakeABreakpointWithoutAnEditMenu();
    void f7InAutomaticModeStepsBackAtOnce_data();
    void f7InAutomaticModeStepsBackAtOnce();
};

// n phases forward, m back: the window, the machine and memory as after n - m phases run afresh.
void StepBackAndBreakpointsTest::stepsBackToWhatAShorterRunShows_data()
{
    QTest::addColumn<std::vector<int>>("program");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("back");
    // LD 1EH keeps the memory data box; ST 05 writes a word; SHIFT right, JPC taken, FFH.
    const std::vector<int> mixed = {0x9E, 0xA5, 0x85, 0x7F, 0xC7, 0, 0, 0xFF};
    QTest::newRow("countdown 12-4") << kCountdown << 12 << 4;
    QTest::newRow("countdown to the stop, all back") << kCountdown << 40 << 40;
    QTest::newRow("mixed 9-1") << mixed << 9 << 1;
    QTest::newRow("mixed over the forced stop") << mixed << 20 << 3;
    QTest::newRow("mixed, back over ST 05") << mixed << 4 << 1;
    // Thirty ADD 00H: the fetch from 1DH wraps PC; going back over it shows no message again.
    QTest::newRow("over the PC wrap") << std::vector<int>{} << 62 << 5;
}

void StepBackAndBreakpointsTest::stepsBackToWhatAShorterRunShows()
{
    QFETCH(std::vector<int>, program);
    QFETCH(int, forward);
    QFETCH(int, back);
    auto f = fixture(program);
    QSignalSpy ended(&f->form->run(), &RunController::phaseEnded);
    for (int i = 0; i < forward; ++i)
        f->action("R_fe")->trigger();
    const int ran = static_cast<int>(ended.count());
    const qsizetype messages = f->messages.records.size();
    for (int i = 0; i < back; ++i)
        f->action("R_back")->trigger();
    QCOMPARE(f->messages.records.size(), messages);

    auto fresh = fixture(program);
    for (int i = 0; i < ran - back; ++i)
        fresh->action("R_fe")->trigger();
    QCOMPARE(seen(*f), seen(*fresh));
    QCOMPARE(memoryWords(f->store), memoryWords(fresh->store));
    QCOMPARE(f->form->machine().halted, fresh->form->machine().halted);
    QCOMPARE(f->form->machine().fetchphase, fresh->form->machine().fetchphase);
    QCOMPARE(f->form->machine().pc, fresh->form->machine().pc);
}

void StepBackAndBreakpointsTest::fiveForwardFiveBackIsTheStart()
{
    auto f = fixture(kCountdown);
    f->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
    const QString start = seen(*f);
    QStringList forward{start};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(f->form.get(), Qt::Key_F3);
        forward << seen(*f);
    }
    QCOMPARE(f->box("Text19"), QStringLiteral("5")); // LD, ST 1FH and SUB have run
    for (int i = 4; i >= 0; --i) {
        QTest::keyClick(f->form.get(), Qt::Key_F7);
        QCOMPARE(seen(*f), forward[i]);
    }
    QCOMPARE(seen(*f), start);
    QVERIFY(!f->action("R_back")->isEnabled());
}

void StepBackAndBreakpointsTest::nothingDuringAClockWait()
{
    auto f = fixture(kCountdown);
    f->action("R_fe")->trigger();
    f->form->run().setCkperiod(0.2);
    f->action("R_fe")->trigger(); // the execute of LD, now waiting with the clock lamp on
    QVERIFY(f->form->run().phaseRunning());
    QVERIFY(!f->action("R_back")->isEnabled()); // greyed out while it would do nothing
    const QString during = seen(*f);
    const MachineState machine = f->form->machine();
    f->action("R_back")->trigger();
    QCOMPARE(seen(*f), during);
    QCOMPARE(f->form->machine().acc, machine.acc);
    QCOMPARE(f->form->run().history().size(), 2u);
    QTRY_VERIFY(!f->form->run().phaseRunning());
    QCOMPARE(f->box("Text18"), QStringLiteral("5")); // the phase went on to its end
    QVERIFY(f->action("R_back")->isEnabled());
}

void StepBackAndBreakpointsTest::greyedOutWithoutHistory_data()
{
    QTest::addColumn<QString>("clearedBy");
    for (const char *row :
         {"F7", "Command3", "R_reset", "O_0", "O_10", "O_en", "O_disen", "H_new", "load", "R_size"})
        QTest::newRow(row) << QString::fromLatin1(row);
}

void StepBackAndBreakpointsTest::greyedOutWithoutHistory()
{
    QFETCH(QString, clearedBy);
    auto f = fixture(kCountdown);
    attachPorts(*f->form);
    auto *files = new FileMenu(f->form.get(), f->store, f->messages);
    new SizeSwitch(*f->form, f->store, f->messages);
    QAction *back = f->action("R_back");
    QVERIFY(!back->isEnabled());
    f->action("R_fe")->trigger();
    QVERIFY(back->isEnabled());

    if (clearedBy == QLatin1String("F7"))
        back->trigger();
    else if (clearedBy == QLatin1String("Command3"))
        f->click("Command3");
    else if (clearedBy == QLatin1String("load"))
        QVERIFY(files->loadAtStart(QStringLiteral(ZANTO_EXAMPLES_DIR "/add.hex")));
    else
        f->action(clearedBy.toLatin1().constData())->trigger();
    QVERIFY(!back->isEnabled());
    QVERIFY(f->form->run().history().empty());
    if (clearedBy == QLatin1String("R_size"))
        return; // the window is hidden now

    // Greyed out, its key does nothing either.
    f->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
    const QString shown = seen(*f);
    QTest::keyClick(f->form.get(), Qt::Key_F7);
    QCOMPARE(seen(*f), shown);
}

void StepBackAndBreakpointsTest::compactWindowStepsBackToo()
{
    ProgramStore store;
    RecordingMessageSink messages;
    CompactWindow form(store, messages);
    // LD 05; SUB 06; ST 05; JPNZ 01; FFH: counts 2 down to 0 in memory.
    const std::vector<int> program = {0x85, 0x26, 0xA5, 0xE1, 0xFF, 2, 1};
    for (std::size_t i = 0; i < program.size(); ++i)
        store.Mem[i] = static_cast<std::uint8_t>(program[i]);
    form.run().setCkperiod(0);
    form.show();
    auto shown = [&form] {
        QString s;
        for (const char *name :
             {"Text20", "Text22", "Text23", "Text18", "Text19", "Text2", "Text5", "Text8", "Text3"})
            s += form.findChild<QLineEdit *>(QLatin1String(name))->text() + QLatin1Char(' ');
        for (int i = 0; i < 4; ++i)
            s += form.lamp(i)->isLit() ? QLatin1Char("SFEC"[i]) : QLatin1Char('.');
        return s;
    };
    QStringList forward{shown()};
    while (!form.machine().halted && forward.size() < 100) {
        form.findChild<QAction *>(QStringLiteral("R_fe"))->trigger();
        forward << shown();
    }
    QVERIFY(forward.last().contains(QStringLiteral("[強制停止]")));
    QAction *back = form.findChild<QAction *>(QStringLiteral("R_back"));
    for (qsizetype i = forward.size() - 2; i >= 0; --i) {
        back->trigger();
        QCOMPARE(shown(), forward[i]);
    }
    QVERIFY(!back->isEnabled());
    QCOMPARE(form.machine().pc, 0);
    QVERIFY(!form.machine().halted);
    QCOMPARE(store.Mem[5], 2); // the count that ST wrote down is back
}

void StepBackAndBreakpointsTest::rightClickMarksAWordWithARedFrame()
{
    auto f = fixture(kCountdown);
    FileMenu files(f->form.get(), f->store, f->messages);
    files.showMemoryMap();
    MemoryMapWindow *map = files.memoryMap();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QVERIFY(!framed(*map, 3));

    rightClick(wordBox(map, 3));
    QVERIFY(f->store.breakpoints.test(3));
    QCOMPARE(f->store.breakpoints.count(), 1u);
    QVERIFY(framed(*map, 3));
    QVERIFY(!framed(*map, 4));
    QCOMPARE(wordBox(map, 3)->text(), QStringLiteral("E1")); // the word itself is untouched
    QCOMPARE(f->store.Mem[3], 0xE1);

    // The marks outlive a reset, a load and the window; a second right click takes it off.
    f->click("Command3");
    QVERIFY(files.loadAtStart(QStringLiteral(ZANTO_EXAMPLES_DIR "/countdown.hex")));
    map->close();
    FileMenuFixture::runDeferredDeletes();
    files.showMemoryMap();
    map = files.memoryMap();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QVERIFY(framed(*map, 3));
    rightClick(wordBox(map, 3));
    QVERIFY(f->store.breakpoints.none());
    QVERIFY(!framed(*map, 3));
}

void StepBackAndBreakpointsTest::contextMenuKeyOffersTheMark()
{
    auto f = fixture(kCountdown);
    FileMenu files(f->form.get(), f->store, f->messages);
    files.showMemoryMap();
    MemoryMapWindow *map = files.memoryMap();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    for (bool marked : {true, false}) {
        QLineEdit *box = wordBox(map, 7);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, box->rect().center(),
                                box->mapToGlobal(box->rect().center()));
        QApplication::sendEvent(box, &event);
        auto *menu = box->findChild<QMenu *>(QStringLiteral("BoxMenu"));
        QVERIFY(menu);
        auto *item = menu->findChild<QAction *>(QStringLiteral("Breakpoint"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("ブレークポイント"));
        QCOMPARE(item->isChecked(), !marked);
        QVERIFY(menu->actions().size() > 2); // the box's own items stay
        item->trigger();
        menu->close();
        FileMenuFixture::runDeferredDeletes();
        QCOMPARE(f->store.breakpoints.test(7), marked);
        QCOMPARE(framed(*map, 7), marked);
    }
}

void StepBackAndBreakpointsTest::clearingAllTakesTheFramesOff()
{
    auto f = fixture(kCountdown);
    FileMenu files(f->form.get(), f->store, f->messages);
    files.showMemoryMap();
    MemoryMapWindow *map = files.memoryMap();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    for (int i : {0, 3, 29})
        rightClick(wordBox(map, i));
    QCOMPARE(f->store.breakpoints.count(), 3u);
    QVERIFY(framed(*map, 29));
    f->action("R_breakclear")->trigger();
    QVERIFY(f->store.breakpoints.none());
    QTRY_VERIFY(!framed(*map, 29));
    QVERIFY(!framed(*map, 0));
}

// The loop LD COUNT; ST 1FH; SUB ONE; JPNZ LOOP counts 5 down to 0: five fetches from 03H.
void StepBackAndBreakpointsTest::breakpointStopsCountdownBeforeEachFetchFrom03()
{
    const std::vector<int> countdown = exampleWords("countdown.hex");
    QCOMPARE(countdown, kCountdown);
    auto f = fixture(countdown);
    f->store.breakpoints.set(3);
    QSignalSpy started(&f->form->run(), &RunController::phaseStarted);
    QStringList stops;
    for (int round = 0; round < 10 && !f->form->machine().halted; ++round) {
        f->action("R_auto")->trigger();
        QTRY_VERIFY(f->form->run().stepmode() || f->form->machine().halted);
        if (f->form->machine().halted)
            break;
        const MachineState &m = f->form->machine();
        QVERIFY(m.fetchphase);
        QCOMPARE(m.pc, 3);
        QCOMPARE(buttonColour(*f, "Command6"), QColor(0, 255, 0));
        QCOMPARE(buttonColour(*f, "Command7"), QColor(192, 192, 192));
        // The trace box keeps the last phase: the execute of SUB.
        QVERIFY(f->traceShown().startsWith(QStringLiteral("[SUB命令実行]")));
        // It stays stopped: Timer1 starts nothing more.
        const qsizetype phases = started.count();
        QTest::qWait(30);
        QCOMPARE(started.count(), phases);
        stops << QStringLiteral("ACC=%1 OUT=%2").arg(f->box("Text18"), f->box("Text19"));
    }
    QCOMPARE(stops, QStringList({"ACC=4 OUT=5", "ACC=3 OUT=4", "ACC=2 OUT=3", "ACC=1 OUT=2",
                                 "ACC=0 OUT=1"}));
    QVERIFY(f->form->machine().halted);
    QCOMPARE(f->box("Text19"), QStringLiteral("0"));
    QVERIFY(f->messages.records.empty());

    // A phase asked for by hand runs from the breakpoint.
    f->click("Command3");
    f->action("R_auto")->trigger();
    QTRY_VERIFY(f->form->run().stepmode());
    QCOMPARE(f->form->machine().pc, 3);
    f->click("Command14");
    QVERIFY(!f->form->machine().fetchphase);
    QCOMPARE(f->form->machine().ir, 0xE1);
}

// At a clock slow enough to watch: run to the breakpoint, three phases back, and the same three
// phases once more, pulse by pulse.
void StepBackAndBreakpointsTest::stepBackFromABreakpointReplaysTheSamePhases()
{
    auto f = fixture(kCountdown);
    f->form->run().setCkperiod(0.005);
    f->store.breakpoints.set(3);
    QList<qsizetype> phaseStarts;
    QStringList ends{seen(*f)};
    connect(&f->form->run(), &RunController::phaseStarted, this,
            [&] { phaseStarts << f->pulses.size(); });
    connect(&f->form->run(), &RunController::phaseEnded, this, [&] { ends << seen(*f); });
    f->action("R_auto")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->form->run().stepmode(), 10000);
    const qsizetype phases = phaseStarts.size();
    QCOMPARE(phases, 6); // the fetch and execute of LD, ST 1FH and SUB
    const QStringList lastThree = f->pulses.mid(phaseStarts[phases - 3]);
    // As the last phase left it; the stop's own sign (a status line, the marked address in the
    // memory access boxes) goes with the next phase.
    const QString atBreakpoint = ends.last();

    f->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f->form.get(), Qt::Key_F7);
    QCOMPARE(seen(*f), ends[phases - 3]);
    QCOMPARE(f->form->machine().pc, 2); // before the execute of ST 1FH, PC past it
    QVERIFY(!f->form->machine().fetchphase);

    const qsizetype replay = f->pulses.size();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(f->form.get(), Qt::Key_F3);
        QTRY_VERIFY(!f->form->run().phaseRunning());
    }
    QCOMPARE(f->pulses.mid(replay), lastThree);
    QCOMPARE(seen(*f), atBreakpoint);
}

void StepBackAndBreakpointsTest::breakpointStopSaysWhere_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("afterwards"); // what takes the sign away again
    QTest::newRow("full window, then F3") << Kind::Full << "R_fe";
    QTest::newRow("full window, then reset") << Kind::Full << "R_reset";
    QTest::newRow("full window, then F7") << Kind::Full << "R_back";
    QTest::newRow("compact window, then F3") << Kind::Compact << "R_fe";
    QTest::newRow("compact window, then reset") << Kind::Compact << "R_reset";
}

// An automatic run stopped by a breakpoint says where: the status line names the address, and
// the box that shows it (the memory access boxes of the full window, the PC box of the compact
// one) stands in a red frame. The trace keeps the last phase's text. The next phase, a reset or
// a step back takes the sign away.
void StepBackAndBreakpointsTest::breakpointStopSaysWhere()
{
    QFETCH(Kind, kind);
    QFETCH(QString, afterwards);
    ProgramStore store;
    RecordingMessageSink messages;
    std::unique_ptr<QMainWindow> window;
    RunController *run = nullptr;
    if (kind == Kind::Full) {
        auto *full = new MainWindow(store, messages);
        run = &full->run();
        window.reset(full);
    } else {
        auto *compact = new CompactWindow(store, messages);
        run = &compact->run();
        window.reset(compact);
    }
    for (std::size_t i = 0; i < kCountdown.size(); ++i)
        store.Mem[i] = static_cast<std::uint8_t>(kCountdown[i]);
    store.breakpoints.set(3);
    run->setCkperiod(0);
    window->show();
    auto box = [&window](const char *name) {
        return window->findChild<QLineEdit *>(QLatin1String(name));
    };
    QLineEdit *marked = box(kind == Kind::Full ? "Text25" : "Text20");
    QVERIFY(marked);
    QCOMPARE(statusLine(*window), QString());
    QVERIFY(!redFramed(marked));
    // The window is its menu bar and its client area (672 x 466 and 443 x 152 pixels), with no
    // line of its own for the stop: the note takes a place in which nothing else is drawn.
    const QSize client = kind == Kind::Full ? QSize(672, 466) : QSize(443, 152);
    QCOMPARE(window->size(), QSize(client.width(), window->menuBar()->height() + client.height()));
    QLabel *note = stopNote(*window);
    QVERIFY(note);
    QVERIFY(blankUnder(*window, note));

    window->findChild<QAction *>(QStringLiteral("R_auto"))->trigger();
    QTRY_VERIFY(run->stepmode());
    QCOMPARE(statusLine(*window),
             QStringLiteral("アドレス 03H のブレークポイントで停止しました．"));
    // Whole, inside the client area, and the window as large as before.
    QVERIFY2(note->heightForWidth(note->width()) <= note->height(),
             qPrintable(QString::number(note->heightForWidth(note->width()))));
    const QRect noteInWindow(note->mapTo(window.get(), QPoint(0, 0)), note->size());
    QVERIFY(noteInWindow.top() >= window->menuBar()->height());
    QVERIFY(QRect(QPoint(0, 0), window->size()).contains(noteInWindow));
    QCOMPARE(window->height(), window->menuBar()->height() + client.height());
    QCOMPARE(marked->text(), QStringLiteral("3"));
    QVERIFY(redFramed(marked));
    if (kind == Kind::Full) {
        QCOMPARE(box("Text2")->text(), QStringLiteral("E1")); // the word at 03H: JPNZ 01H
        QCOMPARE(window->findChild<QPlainTextEdit *>(QStringLiteral("Text3"))->toPlainText(),
                 QStringLiteral("[SUB命令実行]\nALU <- ACC-M(IR_Address)\nACC <- ALU "));
    } else {
        QCOMPARE(box("Text3")->text(), QString()); // the stop text box holds forced stops only
    }

    window->findChild<QAction *>(afterwards.toLatin1().constData())->trigger();
    QCOMPARE(statusLine(*window), QString());
    QVERIFY(!redFramed(marked));
    if (kind == Kind::Full && afterwards == QLatin1String("R_fe"))
        QCOMPARE(box("Text25")->text(), QStringLiteral("3")); // the fetch from 03H itself
}

void StepBackAndBreakpointsTest::portBoxesTakeABreakpointWithoutAnEditMenu_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<std::vector<int>>("program");
    // JPNZ 1EH with Z clear; LD 05, ADD 05 (FFH + FFH sets CARRY), JPC 1FH.
    QTest::newRow("input port 1EH") << 0x1E << std::vector<int>{0xFE};
    QTest::newRow("output port 1FH") << 0x1F << std::vector<int>{0x85, 0x05, 0xDF, 0, 0, 0xFF};
}

// Programs do fetch from the port addresses, so their boxes take a mark like the word boxes; a
// right click on them brings up no edit menu (it would offer nothing but English items).
void StepBackAndBreakpointsTest::portBoxesTakeABreakpointWithoutAnEditMenu()
{
    QFETCH(int, address);
    QFETCH(std::vector<int>, program);
    auto f = fixture(program);
    FileMenu files(f->form.get(), f->store, f->messages);
    files.showMemoryMap();
    MemoryMapWindow *map = files.memoryMap();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QLineEdit *portBox = wordBox(map, address);
    QVERIFY(!rightClickOpensAMenu(portBox));
    QVERIFY(f->store.breakpoints.test(address));
    QCOMPARE(f->store.breakpoints.count(), 1u);
    QVERIFY(framed(*map, address));
    QCOMPARE(portBox->text(),
             address == 0x1E ? QStringLiteral("入力ポート") : QStringLiteral("出力ポート"));

    f->action("R_auto")->trigger();
    QTRY_VERIFY(f->form->run().stepmode());
    QCOMPARE(int(f->form->machine().pc), address);
    QVERIFY(f->form->machine().fetchphase);
    QVERIFY(f->messages.records.empty()); // stopped before the fetch that wraps PC
    QCOMPARE(statusLine(*f->form), QStringLiteral("アドレス %1H のブレークポイントで停止しました．")
                                       .arg(QString::number(address, 16).toUpper()));

    QVERIFY(!rightClickOpensAMenu(portBox));
    QVERIFY(f->store.breakpoints.none());
    QVERIFY(!framed(*map, address));
}

void StepBackAndBreakpointsTest::f7InAutomaticModeStepsBackAtOnce_data()
{
    QTest::addColumn<double>("ckperiod");
    // F7 comes right after this clock pulse of the first phase; 0: after the fourth phase.
    QTest::addColumn<int>("pulse");
    QTest::newRow("fastest clock, between phases") << 0.0 << 0;
    QTest::newRow("10 s clock, first display step") << 10.0 << 1;
    QTest::newRow("0.2 s clock, second display step") << 0.2 << 2;
}

// F7 in automatic mode ends the run as "ステップ実行" does and steps back at once: between two
// phases over the last one, in the middle of a clock wait over the phase in progress, which is
// dropped. Nothing runs afterwards.
void StepBackAndBreakpointsTest::f7InAutomaticModeStepsBackAtOnce()
{
    QFETCH(double, ckperiod);
    QFETCH(int, pulse);
    auto f = fixture(kCountdown);
    RunController &run = f->form->run();
    run.setCkperiod(ckperiod);
    f->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
    // What the window showed, and the machine, as each phase started.
    QStringList atStart;
    std::vector<MachineState> machineAtStart;
    int pulses = 0;
    int phasesEnded = 0;
    bool pressed = false;
    bool runningWhenPressed = false;
    auto pressF7 = [&] {
        QTimer::singleShot(0, this, [&] {
            pressed = true;
            runningWhenPressed = run.phaseRunning();
            QTest::keyClick(f->form.get(), Qt::Key_F7);
        });
    };
    connect(&run, &RunController::phaseStarted, this, [&] {
        atStart << seen(*f);
        machineAtStart.push_back(f->form->machine());
    });
    connect(&run, &RunController::clockPulse, this, [&] {
        if (++pulses == pulse)
            pressF7();
    });
    connect(&run, &RunController::phaseEnded, this, [&] {
        if (++phasesEnded == 4 && pulse == 0)
            pressF7();
    });

    f->action("R_auto")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 10000);
    QCOMPARE(runningWhenPressed, pulse > 0);
    const QString before = atStart.last();
    const MachineState machineBefore = machineAtStart.back();
    QVERIFY(run.stepmode());
    QVERIFY(!run.phaseRunning());
    QCOMPARE(buttonColour(*f, "Command6"), QColor(0, 255, 0));
    QCOMPARE(seen(*f), before);
    QCOMPARE(f->form->machine().pc, machineBefore.pc);
    QCOMPARE(f->form->machine().ir, machineBefore.ir);
    QCOMPARE(f->form->machine().fetchphase, machineBefore.fetchphase);
    const qsizetype phases = atStart.size();
    QTest::qWait(300); // longer than the waits of the 0.2 s clock, and 60 ticks of Timer1
    QCOMPARE(atStart.size(), phases);
    QCOMPARE(seen(*f), before);
}

QTEST_MAIN(StepBackAndBreakpointsTest)
#include "step_back_and_breakpoints_test.moc"
