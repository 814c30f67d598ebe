// The two main windows together, wired as the program wires them: the size switch, the compact
// window's own port exchange through the in-process clipboard, the shared memory map and quitting.

#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/ports/port_controller.h"
#include "simulator/run/run_controller.h"
#include "simulator/run/run_controls.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/main_window.h"
#include "simulator/windows/memory_map_window.h"
#include "simulator/windows/size_switch.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace zanto;

namespace {

struct Simulator {
    Simulator()
    {
        messages.autoClose = true;
        full = std::make_unique<MainWindow>(store, messages);
        fullPorts = attachPorts(*full);
        files = new FileMenu(full.get(), store, messages);
        sizes = new SizeSwitch(*full, store, messages, [this](CompactWindow &compact) {
            ++created;
            compactPorts = attachPorts(compact);
            files->attach(&compact);
        });
        full->show();
    }

    static void trigger(QWidget &window, const char *item)
    {
        window.findChild<QAction *>(QLatin1String(item))->trigger();
    }
    static void click(QWidget &window, const char *button)
    {
        QTest::mouseClick(window.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    CompactWindow &compact() { return *sizes->compact(); }
    QLineEdit *text16() { return compact().findChild<QLineEdit *>(QStringLiteral("Text16")); }
    void program(std::initializer_list<int> words)
    {
        int address = 0;
        for (int word : words)
            store.Mem[address++] = static_cast<std::uint8_t>(word);
    }
    // Selects the text of Text16 and types over it, as a student would.
    void type(const QString &text)
    {
        QLineEdit *box = text16();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Puts the text into Text16 at once, as a paste does: no port tick can read it half typed.
    // (A tick that comes due while keys are typed one by one reads what stands there then, as
    // it would for a student who types slowly.)
    void paste(const QString &text)
    {
        QLineEdit *box = text16();
        box->setFocus();
        box->selectAll();
        box->insert(text);
    }

    // Lets the compact window's port tick that the last change asked for run, however slow the
    // machine running the test; with external I/O off Timer2 rests after it.
    void waitForPortTick() { QTRY_VERIFY_WITH_TIMEOUT(!compactPorts->ticking(), 5000); }

    ProgramStore store;
    RecordingMessageSink messages;
    std::unique_ptr<MainWindow> full;
    PortController *fullPorts = nullptr;
    PortController *compactPorts = nullptr;
    FileMenu *files = nullptr;
    SizeSwitch *sizes = nullptr;
    int created = 0;
};

QClipboard *clipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

class SizeSwitchTest : public QObject {
    Q_OBJECT
private slots:
    void firstSwitchClearsMemoryAndClipboardLaterSwitchesDoNot();
    void windowLeftIsResetAndWindowShownGoesOn();
    void hiddenWindowStandsStill();
    void typedInputIsWhatLdReads_data();
    void typedInputIsWhatLdReads();
    void inputAboveFFIsRefusedInSight_data();
    void inputAboveFFIsRefusedInSight();
    void externalIoTakesTheClipboardByteAlone();
    void sharedMemoryMapAndQuit();
};

void SizeSwitchTest::firstSwitchClearsMemoryAndClipboardLaterSwitchesDoNot()
{
    Simulator s;
    for (int i = 0; i < 32; ++i)
        s.store.Mem[i] = static_cast<std::uint8_t>(i + 1);
    clipboard()->setText(QStringLiteral("1010101010101010"));
    QVERIFY(!s.sizes->compact());

    Simulator::trigger(*s.full, "R_size");
    QVERIFY(s.sizes->compact());
    QCOMPARE(s.created, 1);
    QVERIFY(s.compact().isVisible());
    QVERIFY(!s.full->isVisible());
    for (int i = 0; i < 30; ++i)
        QCOMPARE(int(s.store.Mem[i]), 0);
    QCOMPARE(int(s.store.Mem[30]), 31);
    QCOMPARE(int(s.store.Mem[31]), 32);
    QCOMPARE(clipboard()->text(), QString());

    s.program({0x85, 0x06, 0xBF, 0xFF});
    clipboard()->setText(QStringLiteral("left by the user"));
    CompactWindow *first = &s.compact();
    for (int round = 0; round < 2; ++round) {
        Simulator::trigger(s.compact(), "R_size");
        QVERIFY(s.full->isVisible());
        QVERIFY(!s.compact().isVisible());
        Simulator::trigger(*s.full, "R_size");
        QVERIFY(s.compact().isVisible());
        QVERIFY(!s.full->isVisible());
    }
    QCOMPARE(&s.compact(), first);
    QCOMPARE(s.created, 1);
    QCOMPARE(int(s.store.Mem[0]), 0x85);
    QCOMPARE(int(s.store.Mem[3]), 0xFF);
    QCOMPARE(clipboard()->text(), QStringLiteral("left by the user"));
}

void SizeSwitchTest::windowLeftIsResetAndWindowShownGoesOn()
{
    Simulator s;
    Simulator::trigger(*s.full, "R_size"); // the compact window exists from here on
    Simulator::trigger(s.compact(), "R_size");
    s.program({0x85, 0x06, 0xFF, 0, 0, 0x30, 0x12});
    const Memory before = s.store.Mem;

    // The full window runs to the forced stop, in its own clock speed.
    Simulator::trigger(*s.full, "O_0");
    for (int i = 0; i < 5; ++i)
        Simulator::click(*s.full, "Command14");
    QVERIFY(s.full->machine().halted);
    QCOMPARE(int(s.full->machine().acc), 0x42);

    Simulator::trigger(*s.full, "R_size");
    const MachineState &f = s.full->machine();
    QCOMPARE(int(f.pc), 0);
    QCOMPARE(int(f.acc), 0);
    QCOMPARE(int(f.ir), 0);
    QVERIFY(f.fetchphase);
    QVERIFY(!f.halted);
    QCOMPARE(s.full->findChild<QLineEdit *>(QStringLiteral("Text18"))->text(), QStringLiteral("0"));

    // The compact one goes on from its own state: its clock is still 0.5 s; set it fast.
    QCOMPARE(s.compact().run().ckperiod(), 0.5);
    Simulator::trigger(s.compact(), "O_0");
    for (int i = 0; i < 3; ++i)
        Simulator::click(s.compact(), "Command14");
    QCOMPARE(int(s.compact().machine().acc), 0x30);
    QCOMPARE(int(s.compact().machine().pc), 2);

    Simulator::trigger(s.compact(), "R_size");
    QCOMPARE(int(s.compact().machine().pc), 0);
    QCOMPARE(int(s.compact().machine().acc), 0);
    QVERIFY(s.compact().machine().fetchphase);
    QCOMPARE(int(f.pc), 0); // the full window was not run meanwhile
    QCOMPARE(s.full->run().ckperiod(), 0.0);
    QVERIFY(s.full->findChild<QAction *>(QStringLiteral("O_0"))->isChecked());
    QVERIFY(s.store.Mem == before);
}

void SizeSwitchTest::hiddenWindowStandsStill()
{
    Simulator s;
    for (int i = 0; i < 30; ++i)
        s.store.Mem[i] = 0x00; // ADD 00H all through: runs without end
    Simulator::trigger(*s.full, "O_0");
    Simulator::click(*s.full, "Command7");
    QTRY_VERIFY_WITH_TIMEOUT(s.full->machine().pc > 3, 2000);

    Simulator::trigger(*s.full, "R_size");
    QVERIFY(!s.full->run().timer1().isActive());
    QVERIFY(!s.fullPorts->ticking());
    QTest::qWait(50); // the full window would have run meanwhile
    QVERIFY(!s.full->run().timer1().isActive());
    QVERIFY(!s.fullPorts->ticking());
    QCOMPARE(int(s.full->machine().pc), 0);
    QVERIFY(s.full->machine().fetchphase);
    QVERIFY(!s.full->run().stepmode()); // still in automatic mode, for when it comes back

    // The compact window in automatic mode too; then back to the full one, which runs again.
    Simulator::trigger(s.compact(), "O_0");
    Simulator::click(s.compact(), "Command7");
    QTRY_VERIFY_WITH_TIMEOUT(s.compact().machine().pc > 3, 2000);
    Simulator::trigger(s.compact(), "R_size");
    QVERIFY(!s.compact().run().timer1().isActive());
    QVERIFY(!s.compactPorts->ticking());
    QVERIFY(s.fullPorts->ticking());
    QTRY_VERIFY_WITH_TIMEOUT(s.full->machine().pc > 3, 2000);
    QCOMPARE(s.full->findChild<QPushButton *>(QStringLiteral("Command7"))
                 ->palette()
                 .color(QPalette::Button),
             kSelectedButtonColour);
    QCOMPARE(int(s.compact().machine().pc), 0);
}

void SizeSwitchTest::typedInputIsWhatLdReads_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("acc");
    QTest::newRow("1F") << "1F" << 0x1F;
    QTest::newRow("lower case") << "ff" << 0xFF;
    QTest::newRow("blanks and a tail") << " a g" << 0x0A;
    QTest::newRow("no digit") << "zz" << 0;
    QTest::newRow("above FFH keeps the last value") << "1FF" << 0x02;
    QTest::newRow("long, with leading zeros") << "00000000000000000042" << 0x42;
    QTest::newRow("too long for a byte") << "123456789ABCDEF0123" << 0x02;
}

void SizeSwitchTest::typedInputIsWhatLdReads()
{
    QFETCH(QString, typed);
    QFETCH(int, acc);
    Simulator s;
    Simulator::trigger(*s.full, "R_size");
    s.program({0x9E, 0xFF}); // LD 1EH
    Simulator::trigger(s.compact(), "O_0");
    s.type(QStringLiteral("2"));
    QTRY_COMPARE_WITH_TIMEOUT(int(s.compact().machine().inport), 2, 2000);

    s.paste(typed);
    s.waitForPortTick();
    QCOMPARE(int(s.compact().machine().inport), acc);
    Simulator::click(s.compact(), "Command14");
    Simulator::click(s.compact(), "Command14");
    QCOMPARE(int(s.compact().machine().acc), acc);
    QCOMPARE(s.compact().findChild<QLineEdit *>(QStringLiteral("Text18"))->text(),
             QString::number(acc, 16).toUpper());
    QCOMPARE(s.text16()->text(), typed); // never rewritten while external I/O is off
    QCOMPARE(clipboard()->text(), QString());
}

void SizeSwitchTest::inputAboveFFIsRefusedInSight_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("refused"); // after each key: '-' taken, 'x' refused
    QTest::addColumn<int>("inport");      // at the end
    QTest::newRow("1FF") << "1FF"
                         << "--x" << 0x1F;
    QTest::newRow("100") << "100"
                         << "--x" << 0x10;
    QTest::newRow("blanks do not hide it") << "2 5 6"
                                           << "----x" << 0x25;
    QTest::newRow("a letter ends the reading") << "FFG"
                                               << "---" << 0xFF;
    QTest::newRow("back under FFH") << "3FF\b"
                                    << "--x-" << 0x3F;
}

// A typed value above FFH does not reach the input port, and the box says so: a red frame, a
// tool tip telling why, and a beep at each key that leaves it above. A value that fits again
// takes the sign away.
void SizeSwitchTest::inputAboveFFIsRefusedInSight()
{
    QFETCH(QString, keys);
    QFETCH(QString, refused);
    QFETCH(int, inport);
    Simulator s;
    Simulator::trigger(*s.full, "R_size");
    int signs = 0;
    s.compact().setRefusedSign([&signs] { ++signs; });
    s.type(QString());
    QLineEdit *box = s.text16();
    QString shown;
    int expectedSigns = 0;
    for (int k = 0; k < keys.size(); ++k) {
        if (keys[k] == QLatin1Char('\b'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString(keys[k]));
        const bool refusedNow = refused[k] == QLatin1Char('x');
        expectedSigns += refusedNow;
        QCOMPARE(box->property("marked").toBool(), refusedNow);
        QCOMPARE(box->toolTip(), refusedNow
                                     ? QStringLiteral("FFH を越える値は入力ポートに入りません．"
                                                      "入力ポートは前の値のままです．")
                                     : QString());
        QCOMPARE(signs, expectedSigns);
        s.waitForPortTick(); // a student's keys come slower than the port ticks
    }
    QCOMPARE(int(s.compact().machine().inport), inport);
    if (refused.endsWith(QLatin1Char('x'))) {
        // The frame is drawn; external I/O then shows the port's value, which fits.
        const QImage image = box->grab().toImage();
        QCOMPARE(image.pixelColor(0, image.height() / 2), QColor(255, 0, 0));
        Simulator::trigger(s.compact(), "O_en");
        QTRY_VERIFY_WITH_TIMEOUT(!box->property("marked").toBool(), 2000);
        QCOMPARE(box->toolTip(), QString());
    }
}

void SizeSwitchTest::externalIoTakesTheClipboardByteAlone()
{
    Simulator s;
    Simulator::trigger(*s.full, "R_size");
    s.program({0x9E, 0xBF, 0xFF}); // LD 1EH, ST 1FH
    CompactWindow &c = s.compact();
    Simulator::trigger(c, "O_0");
    c.machine().pc = 5;
    Simulator::trigger(c, "O_en");
    QVERIFY(!s.text16()->isEnabled());
    QVERIFY(c.findChild<QAction *>(QStringLiteral("O_en"))->isChecked());
    QCOMPARE(int(c.machine().pc), 0); // reset

    clipboard()->setText(QStringLiteral("1000000100000000"));
    QTRY_COMPARE_WITH_TIMEOUT(s.text16()->text(), QStringLiteral("81"), 2000);
    QCOMPARE(int(c.machine().inport), 0x81);
    for (int i = 0; i < 4; ++i)
        Simulator::click(c, "Command14");
    QCOMPARE(int(c.machine().outport), 0x81);
    QTRY_COMPARE_WITH_TIMEOUT(clipboard()->text(), QStringLiteral("1000000110000001"), 2000);
    // The full window keeps its own setting.
    QVERIFY(s.full->findChild<QAction *>(QStringLiteral("O_disen"))->isChecked());

    Simulator::trigger(c, "O_disen");
    QVERIFY(s.text16()->isEnabled());
    QCOMPARE(int(c.machine().outport), 0);
    clipboard()->setText(QStringLiteral("0000000000000000"));
    s.waitForPortTick();
    QCOMPARE(s.text16()->text(), QStringLiteral("81"));
    QCOMPARE(int(c.machine().inport), 0x81); // the last value shown stays the input value
    QCOMPARE(clipboard()->text(), QStringLiteral("0000000000000000"));
    s.type(QStringLiteral("5"));
    QTRY_COMPARE_WITH_TIMEOUT(int(c.machine().inport), 5, 2000);
}

void SizeSwitchTest::sharedMemoryMapAndQuit()
{
    Simulator s;
    Simulator::click(*s.full, "Command1");
    MemoryMapWindow *map = s.files->memoryMap();
    QVERIFY(map && map->isVisible());
    Simulator::trigger(*s.full, "R_size");
    QVERIFY(map->isVisible());
    Simulator::click(s.compact(), "Command1");
    QCOMPARE(s.files->memoryMap(), map);

    int fullCloses = 0;
    struct CloseCounter : QObject {
        int *count;
        explicit CloseCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Close)
                ++*count;
            return false;
        }
    } counter(&fullCloses);
    s.full->installEventFilter(&counter);

    Simulator::trigger(s.compact(), "M_quit");
    QVERIFY(!s.compact().isVisible());
    QCOMPARE(fullCloses, 1);
    QVERIFY(!s.files->memoryMap() || !s.files->memoryMap()->isVisible());
    QVERIFY(!s.compact().run().timer1().isActive());
    s.full->removeEventFilter(&counter);
}

QTEST_MAIN(SizeSwitchTest)
#include "size_switch_test.moc"
