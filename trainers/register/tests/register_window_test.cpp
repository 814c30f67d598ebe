// The register trainer window on the offscreen platform, driven through its controls.
#include "trainers/register/register_window.h"

#include "common/ui/message_sink.h"
#include "trainers/frame/tests/trainer_window_test_support.h"
#include "trainers/register/register_model.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zanto;
using trainer::kGreen;
using trainer::kGrey;
using trainer::PaintColours;

class RegisterWindowTest : public QObject, private trainer::TrainerWindowFixture<RegisterWindow> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsCleared();
    void switchesOnTheBusShowOnTheLedsAtOnce();
    void clockFlashesAndLoadsTheBus();
    void clockWithoutInputClearsTheRegister();
    void readingShowsTheRegisterOnTheLeds();
    void conflictClearsTheOtherBoxAfterTheMessage_data();
    void conflictClearsTheOtherBoxAfterTheMessage();
    void resetClearsTheRegisterButKeepsTheSwitches();
    void closeButtonClosesTheWindow();

private:
    QCheckBox *box(const char *name) { return child<QCheckBox>(QLatin1String(name)); }
    // The rows of lamps here are all eight bits wide.
    QString lamps(const char *prefix) { return TrainerWindowFixture::lamps(QLatin1String(prefix), 8); }
    QString registerBox() { return text(QStringLiteral("Text18")); }
    void setSwitches(unsigned value)
    {
        for (int bit = 0; bit < 8; ++bit) {
            QCheckBox *sw = box(qPrintable(QStringLiteral("Check3_%1").arg(bit)));
            if (sw->isChecked() != (((value >> bit) & 1) == 1))
                sw->click();
        }
    }
    // Loads value into the register the way a student does: switches, input box, a tick, clock.
    void load(unsigned value)
    {
        setSwitches(value);
        if (!box("Check4")->isChecked())
            box("Check4")->click();
        QTRY_COMPARE(m_window->model().Inval(), value);
        command("Command6")->click();
        QTRY_COMPARE(registerBox(), QString::number(value, 16).toUpper());
    }

    RecordingMessageSink m_messages;
};

void RegisterWindowTest::init()
{
    m_messages = RecordingMessageSink();
    QVERIFY(open(m_messages, 0.02));
}

void RegisterWindowTest::cleanup()
{
    close();
}

void RegisterWindowTest::startsCleared()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("レジスタ"));
    QCOMPARE(lamps("Shape6"), QStringLiteral("00000000"));
    QCOMPARE(lamps("Shape3"), QStringLiteral("00000000"));
    QCOMPARE(registerBox(), QStringLiteral("0"));
    QVERIFY(!box("Check1")->isChecked());
    QVERIFY(!box("Check4")->isChecked());
    QVERIFY(box("Check2")->isChecked());
    for (int bit = 0; bit < 8; ++bit)
        QVERIFY(!box(qPrintable(QStringLiteral("Check3_%1").arg(bit)))->isChecked());
    QCOMPARE(command("Command6")->text(), QStringLiteral("クロック"));
    QCOMPARE(command("Command3")->text(), QStringLiteral("リセット"));
    QCOMPARE(command("Command4")->text(), QStringLiteral("閉じる"));
    // The LED box ticked at start asks for one tick; after it nothing is left to show.
    QTRY_VERIFY(!m_window->Timer2().isActive());
    QCOMPARE(m_window->Timer2().interval(), 50);
}

void RegisterWindowTest::switchesOnTheBusShowOnTheLedsAtOnce()
{
    box("Check4")->click();
    // Each switch runs Regshow itself, so no tick is needed.
    setSwitches(0xA5);
    QCOMPARE(lamps("Shape3"), QStringLiteral("10100101"));
    QCOMPARE(lamps("Shape6"), QStringLiteral("00000000"));
    // The LED box opened: the next tick puts the LEDs out, and then the timer rests.
    box("Check2")->click();
    QVERIFY(m_window->Timer2().isActive());
    QTRY_COMPARE(lamps("Shape3"), QStringLiteral("00000000"));
    QTRY_VERIFY(!m_window->Timer2().isActive());
}

void RegisterWindowTest::clockFlashesAndLoadsTheBus()
{
    setSwitches(0xA5);
    box("Check4")->click();
    QTRY_COMPARE(lamps("Shape3"), QStringLiteral("10100101"));

    PaintColours painted(command("Command6"));
    command("Command6")->click();
    QVERIFY(painted.colours.contains(kGreen));
    QCOMPARE(command("Command6")->palette().color(QPalette::Button), kGrey);
    QCOMPARE(m_window->model().Regval(), 0xA5);
    QTRY_COMPARE(lamps("Shape6"), QStringLiteral("10100101"));
    QCOMPARE(registerBox(), QStringLiteral("A5"));
}

void RegisterWindowTest::clockWithoutInputClearsTheRegister()
{
    load(0xA5);
    box("Check4")->click();
    QTRY_COMPARE(lamps("Shape3"), QStringLiteral("00000000"));
    command("Command6")->click();
    QTRY_COMPARE(registerBox(), QStringLiteral("0"));
    QCOMPARE(lamps("Shape6"), QStringLiteral("00000000"));
}

void RegisterWindowTest::readingShowsTheRegisterOnTheLeds()
{
    load(0xA5);
    box("Check4")->click();
    setSwitches(0x00);
    box("Check1")->click();
    QCOMPARE(m_messages.records.size(), size_t(0));
    QTRY_COMPARE(lamps("Shape3"), QStringLiteral("10100101"));
    QCOMPARE(lamps("Shape6"), QStringLiteral("10100101"));
}

void RegisterWindowTest::conflictClearsTheOtherBoxAfterTheMessage_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("input switch box while reading")
        << "Check1" << "Check4" << QString::fromUtf8(kLoadStateMessage.data());
    QTest::newRow("read box while the switches drive the bus")
        << "Check4" << "Check1" << QString::fromUtf8(kReleaseSwitchesMessage.data());
}

void RegisterWindowTest::conflictClearsTheOtherBoxAfterTheMessage()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QVERIFY(message == QStringLiteral("レジスタを読込状態にします") ||
            message == QStringLiteral("スイッチを開放します"));
    m_messages.autoClose = false;

    child<QCheckBox>(first)->click();
    QCOMPARE(m_messages.records.size(), size_t(0));
    child<QCheckBox>(second)->click();
    QCOMPARE(m_messages.records.size(), size_t(1));
    QCOMPARE(m_messages.records[0].text, message);
    QCOMPARE(m_messages.records[0].title, QString());
    // Until the message is closed both boxes stay ticked.
    QVERIFY(child<QCheckBox>(first)->isChecked());
    QVERIFY(child<QCheckBox>(second)->isChecked());

    QVERIFY(m_messages.closeNext());
    QVERIFY(!child<QCheckBox>(first)->isChecked());
    QVERIFY(child<QCheckBox>(second)->isChecked());
    QCOMPARE(m_messages.records.size(), size_t(1));
    QCOMPARE(m_window->model().isTicked(RegisterBox::Read), second == QStringLiteral("Check1"));
    QCOMPARE(m_window->model().isTicked(RegisterBox::InputSwitch),
             second == QStringLiteral("Check4"));
}

void RegisterWindowTest::resetClearsTheRegisterButKeepsTheSwitches()
{
    load(0x3C);
    PaintColours painted(command("Command3"));
    command("Command3")->click();
    QVERIFY(painted.colours.contains(kGreen));
    QCOMPARE(command("Command3")->palette().color(QPalette::Button), kGrey);
    // Reset runs Regshow itself.
    QCOMPARE(registerBox(), QStringLiteral("0"));
    QCOMPARE(lamps("Shape6"), QStringLiteral("00000000"));
    QCOMPARE(lamps("Shape3"), QStringLiteral("00111100"));
    QVERIFY(box("Check4")->isChecked());
    QVERIFY(box("Check2")->isChecked());
    QVERIFY(box("Check3_5")->isChecked());
}

void RegisterWindowTest::closeButtonClosesTheWindow()
{
    command("Command4")->click();
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(RegisterWindowTest)
#include "register_window_test.moc"
