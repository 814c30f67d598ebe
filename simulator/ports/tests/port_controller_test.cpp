// The port tick on the real main window, with the fake clipboard.
#include "simulator/ports/port_controller.h"

#include "common/ui/clipboard_fake.h"
#include "common/ui/lamp.h"
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/windows/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace zanto;

class PortControllerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clipboardIsEmptiedAtStart();
    void switchesFeedInportTextAndLamps();
    void externalIoItemsResetTheMachineAndMoveTheCheckMark_data();
    void externalIoItemsResetTheMachineAndMoveTheCheckMark();
    void enablingExternalIoWhileRunningRestartsAtAddressZero();
    void exchangeCombinesDeviceByteAndSwitches();
    void outputPortReachesTheClipboardAtTheNextTick();
    void clipboardIsLeftAloneWhileExternalIoIsOff();
    void timer2TicksOnlyWithWork_data();
    void timer2TicksOnlyWithWork();

private:
    QAction *action(const char *name) { return m_form->findChild<QAction *>(QLatin1String(name)); }
    QCheckBox *switchBox(int bit)
    {
        return m_form->findChild<QCheckBox *>(QStringLiteral("Check1_%1").arg(bit));
    }
    QString text16() { return m_form->findChild<QLineEdit *>(QStringLiteral("Text16"))->text(); }
    bool inputLamp(int bit) { return m_form->lamp(QStringLiteral("Shape6_%1").arg(bit))->isLit(); }

    ProgramStore m_store;
    RecordingMessageSink m_messages;
    std::unique_ptr<MainWindow> m_form;
    FakeClipboardPort *m_clipboard = nullptr;
    PortController *m_ports = nullptr;
};

void PortControllerTest::init()
{
    m_form = std::make_unique<MainWindow>(m_store, m_messages);
    auto clipboard = std::make_unique<FakeClipboardPort>();
    m_clipboard = clipboard.get();
    m_clipboard->text = QStringLiteral("left by somebody");
    m_ports = new PortController(
        *m_form, m_form->machine(), [this] { m_form->Machreset(); },
        [this] { m_form->showInport(); }, std::move(clipboard));
    m_form->show();
}

void PortControllerTest::cleanup()
{
    m_form.reset();
}

void PortControllerTest::clipboardIsEmptiedAtStart()
{
    QCOMPARE(m_clipboard->written, QStringList{QString()});
    QCOMPARE(m_clipboard->text, QString());
    QVERIFY(action("O_disen")->isChecked());
    QVERIFY(!action("O_en")->isChecked());
    QVERIFY(!m_ports->tick().Extio());
    // A tick shows the switches (the start and the window's showing each ask for one); without
    // external I/O the tick then rests.
    QTRY_VERIFY(m_ports->ticks() >= 1 && !m_ports->ticking());
    const int ticks = m_ports->ticks();
    QTest::qWait(50);
    QCOMPARE(m_ports->ticks(), ticks);
    QVERIFY(!m_ports->ticking());
}

void PortControllerTest::switchesFeedInportTextAndLamps()
{
    QTest::mouseClick(switchBox(7), Qt::LeftButton);
    QTest::mouseClick(switchBox(0), Qt::LeftButton);
    QCOMPARE(m_ports->tick().Swbits(), 0x81);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_form->machine().inport), 0x81, 200);
    QTRY_COMPARE_WITH_TIMEOUT(text16(), QStringLiteral("81"), 200);
    for (int bit = 0; bit < 8; ++bit)
        QCOMPARE(inputLamp(bit), bit == 7 || bit == 0);

    QTest::mouseClick(switchBox(7), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(text16(), QStringLiteral("1"), 200);
    QVERIFY(!inputLamp(7));
    QVERIFY(inputLamp(0));
}

void PortControllerTest::externalIoItemsResetTheMachineAndMoveTheCheckMark_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("extio");
    QTest::newRow("許可する") << "O_en" << true;
    QTest::newRow("許可しない") << "O_disen" << false;
}

void PortControllerTest::externalIoItemsResetTheMachineAndMoveTheCheckMark()
{
    QFETCH(QString, item);
    QFETCH(bool, extio);
    for (int twice = 0; twice < 2; ++twice) {
        MachineState &machine = m_form->machine();
        machine.pc = 5;
        machine.acc = 0x33;
        machine.outport = 0x77;
        machine.fetchphase = false;
        machine.inport = 0x10;
        m_store.Mem[3] = 0x9E;
        m_form->findChild<QAction *>(item)->trigger();
        QCOMPARE(m_ports->tick().Extio(), extio);
        QCOMPARE(action("O_en")->isChecked(), extio);
        QCOMPARE(action("O_disen")->isChecked(), !extio);
        QCOMPARE(int(machine.pc), 0);
        QCOMPARE(int(machine.acc), 0);
        QCOMPARE(int(machine.outport), 0);
        QVERIFY(machine.fetchphase);
        QCOMPARE(int(m_store.Mem[3]), 0x9E);
    }
}

void PortControllerTest::enablingExternalIoWhileRunningRestartsAtAddressZero()
{
    for (int i = 0; i < 29; ++i)
        m_store.Mem[i] = 0x00; // ADD 00H: runs on and on
    m_form->findChild<QAction *>(QStringLiteral("O_0"))->trigger(); // fastest clock
    m_form->findChild<QPushButton *>(QStringLiteral("Command7"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_form->machine().pc > 3, 2000);
    action("O_en")->trigger();
    QCOMPARE(int(m_form->machine().pc), 0);
    QCOMPARE(int(m_form->machine().acc), 0);
    QVERIFY(m_form->machine().fetchphase);
    QVERIFY(m_ports->tick().Extio());
}

void PortControllerTest::exchangeCombinesDeviceByteAndSwitches()
{
    action("O_en")->trigger();
    switchBox(0)->setChecked(true);
    m_clipboard->text = QStringLiteral("1111000000000000");
    QTRY_COMPARE_WITH_TIMEOUT(int(m_form->machine().inport), 0xF1, 200);
    QTRY_COMPARE_WITH_TIMEOUT(text16(), QStringLiteral("F1"), 200);
    QCOMPARE(m_ports->tick().clipboardInput(), 0xF0);
    // After the reset Outport is 0, so the first tick writes eight zeros behind the device half.
    QCOMPARE(m_clipboard->written.last(), QStringLiteral("1111000000000000"));

    m_clipboard->text = QStringLiteral("0000000011111111");
    QTRY_COMPARE_WITH_TIMEOUT(text16(), QStringLiteral("1"), 200);
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000000000"));
}

void PortControllerTest::outputPortReachesTheClipboardAtTheNextTick()
{
    action("O_en")->trigger();
    m_form->machine().outport = 0xA5; // as after ST 1FH with ACC = A5H
    QTRY_COMPARE_WITH_TIMEOUT(m_clipboard->text, QStringLiteral("0000000010100101"), 200);
}

void PortControllerTest::clipboardIsLeftAloneWhileExternalIoIsOff()
{
    action("O_en")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_clipboard->written.size() > 2, 200);
    action("O_disen")->trigger();
    m_clipboard->text = QStringLiteral("a copied sentence");
    const int reads = m_clipboard->readCount;
    const qsizetype writes = m_clipboard->written.size();
    switchBox(3)->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_form->machine().inport), 0x08, 200);
    QTest::qWait(50);
    QCOMPARE(m_clipboard->readCount, reads);
    QCOMPARE(m_clipboard->written.size(), writes);
    QCOMPARE(m_clipboard->text, QStringLiteral("a copied sentence"));
}

void PortControllerTest::timer2TicksOnlyWithWork_data()
{
    QTest::addColumn<bool>("extio");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("ticking");
    QTest::newRow("external I/O off") << false << false << false;
    QTest::newRow("external I/O on") << true << false << true;
    QTest::newRow("external I/O on, window hidden") << true << true << false;
    QTest::newRow("external I/O off, window hidden") << false << true << false;
}

void PortControllerTest::timer2TicksOnlyWithWork()
{
    QFETCH(bool, extio);
    QFETCH(bool, hidden);
    QFETCH(bool, ticking);
    if (extio)
        action("O_en")->trigger();
    if (hidden)
        m_form->hide();
    QTest::qWait(40); // the first tick after the start has run
    const int first = m_ports->ticks();
    QTest::qWait(100);
    QCOMPARE(m_ports->ticking(), ticking);
    if (ticking)
        QVERIFY(m_ports->ticks() - first >= 3);
    else
        QCOMPARE(m_ports->ticks() - first, 0);
    if (hidden && extio) {
        const int reads = m_clipboard->readCount;
        m_form->show(); // shown again, the exchange goes on
        QTRY_VERIFY_WITH_TIMEOUT(m_clipboard->readCount > reads, 200);
    }
}

QTEST_MAIN(PortControllerTest)
#include "port_controller_test.moc"
