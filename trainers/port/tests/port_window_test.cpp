// The I/O port trainer window on the offscreen platform, driven through its controls.
#include "trainers/port/port_window.h"

#include "common/ui/refused_text.h"
#include "trainers/frame/tests/trainer_window_test_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest>

using namespace zanto;
using trainer::kGreen;
using trainer::kGrey;
using trainer::PaintColours;

namespace {

const QStringList kInputLines{"Line18", "Line19", "Line47"};
const QStringList kOutputLines{"Line6", "Line12", "Line17"};

} // namespace

class PortWindowTest : public QObject, private trainer::TrainerWindowFixture<PortWindow> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnTheInputPort();
    void optionSelectsDeviceAndPath_data();
    void optionSelectsDeviceAndPath();
    void switchesShowOnTheBusWhileTheInputPortIsSelected();
    void typingIsOverwrittenWhileTheInputPortIsSelected();
    void clockLatchesTheBusOnTheOutputPort_data();
    void clockLatchesTheBusOnTheOutputPort();
    void clockElsewhereDoesNothingAndDoesNotFlash_data();
    void clockElsewhereDoesNothingAndDoesNotFlash();
    void resetClearsLatchAndSwitchesButKeepsTheAddress();
    void dataAboveFFIsMarkedWithItsReason_data();
    void dataAboveFFIsMarkedWithItsReason();
    void closeButtonClosesTheWindow();

private:
    QLineEdit *box(const char *name) { return child<QLineEdit>(QLatin1String(name)); }
    QRadioButton *option(const QString &name) { return child<QRadioButton>(name); }
    QCheckBox *inSwitch(int bit) { return child<QCheckBox>(QStringLiteral("Check3_%1").arg(bit)); }
    QString outputLamps() { return lamps(QStringLiteral("Shape6"), 8); }
    // "11" when both lines groups are lit entirely, "10" input only, "00" none, "?" mixed.
    QString paths()
    {
        auto group = [this](const QStringList &lines) {
            int lit = 0;
            for (const QString &line : lines)
                lit += canvas()->isLit(line) ? 1 : 0;
            return lit == 0 ? QLatin1Char('0') : lit == lines.size() ? QLatin1Char('1')
                                                                     : QLatin1Char('?');
        };
        return QString(group(kInputLines)) + group(kOutputLines);
    }
    void type(const QString &text)
    {
        QLineEdit *data = box("Text4");
        data->selectAll();
        QTest::keyClicks(data, text);
    }
};

void PortWindowTest::init()
{
    QVERIFY(open(0.02));
}

void PortWindowTest::cleanup()
{
    close();
}

void PortWindowTest::startsOnTheInputPort()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("I/O ポート"));
    QCOMPARE(child<QGroupBox>(QStringLiteral("Frame1"))->title(), QStringLiteral("アドレス"));
    QCOMPARE(option("Option1")->text(), QStringLiteral("00H - 1DH"));
    QCOMPARE(option("Option2")->text(), QStringLiteral("1EH"));
    QCOMPARE(option("Option3")->text(), QStringLiteral("1FH"));
    QVERIFY(option("Option2")->isChecked());
    QCOMPARE(box("Text1")->text(), QStringLiteral("入力ポート"));
    QCOMPARE(box("Text4")->text(), QStringLiteral("0"));
    QVERIFY(box("Text4")->isEnabled());
    QCOMPARE(paths(), QStringLiteral("10"));
    QCOMPARE(outputLamps(), QStringLiteral("00000000"));
    QCOMPARE(command("Command6")->text(), QStringLiteral("クロック"));
    QCOMPARE(command("Command3")->text(), QStringLiteral("リセット"));
    QCOMPARE(command("Command4")->text(), QStringLiteral("閉じる"));
    QCOMPARE(child<QPushButton>(QStringLiteral("Command8"))->text(),
             QStringLiteral("アドレスデコーダ"));
}

void PortWindowTest::optionSelectsDeviceAndPath_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("lit");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("main memory") << "Option3" << "Option1" << "メインメモリ" << "00" << true;
    QTest::newRow("input port") << "Option3" << "Option2" << "入力ポート" << "10" << false;
    QTest::newRow("output port") << "Option2" << "Option3" << "出力ポート" << "01" << true;
}

void PortWindowTest::optionSelectsDeviceAndPath()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, device);
    QFETCH(QString, lit);
    QFETCH(bool, enabled);
    option(from)->click();
    option(to)->click();
    QVERIFY(option(to)->isChecked());
    QCOMPARE(box("Text1")->text(), device);
    QCOMPARE(paths(), lit);
    QCOMPARE(box("Text4")->isEnabled(), enabled);
}

void PortWindowTest::switchesShowOnTheBusWhileTheInputPortIsSelected()
{
    inSwitch(7)->click();
    inSwitch(0)->click();
    QCOMPARE(box("Text4")->text(), QStringLiteral("81"));
    // Elsewhere the switches leave the bus alone, and the port shows them again when selected.
    option("Option3")->click();
    type(QStringLiteral("3C"));
    inSwitch(4)->click();
    QCOMPARE(box("Text4")->text(), QStringLiteral("3C"));
    option("Option2")->click();
    QCOMPARE(box("Text4")->text(), QStringLiteral("91"));
    QVERIFY(!box("Text4")->isEnabled());
}

void PortWindowTest::typingIsOverwrittenWhileTheInputPortIsSelected()
{
    // At start the box is enabled, but the switches still win.
    inSwitch(1)->click();
    QTest::keyClicks(box("Text4"), QStringLiteral("7"));
    QCOMPARE(box("Text4")->text(), QStringLiteral("2"));
    box("Text4")->setText(QStringLiteral("FF"));
    QCOMPARE(box("Text4")->text(), QStringLiteral("2"));
}

void PortWindowTest::clockLatchesTheBusOnTheOutputPort_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("lamps");
    QTest::newRow("3C lights lamps 5 to 2") << "3C" << "00111100";
    QTest::newRow("lower case") << "a5" << "10100101";
    QTest::newRow("no digits latches 0") << "x" << "00000000";
}

void PortWindowTest::clockLatchesTheBusOnTheOutputPort()
{
    QFETCH(QString, data);
    QFETCH(QString, lamps);
    option("Option3")->click();
    type(QStringLiteral("FF"));
    command("Command6")->click();
    QCOMPARE(outputLamps(), QStringLiteral("11111111"));

    type(data);
    QCOMPARE(box("Text4")->text(), data);
    PaintColours painted(command("Command6"));
    command("Command6")->click();
    QVERIFY(painted.colours.contains(kGreen));
    QCOMPARE(command("Command6")->palette().color(QPalette::Button), kGrey);
    QCOMPARE(outputLamps(), lamps);
}

void PortWindowTest::clockElsewhereDoesNothingAndDoesNotFlash_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("signs"); // a clock the latch refuses is told by a short sign
    QTest::newRow("main memory") << "Option1" << "3C" << 0;
    QTest::newRow("input port") << "Option2" << "" << 0;
    QTest::newRow("output port, above FF") << "Option3" << "100" << 1;
}

void PortWindowTest::clockElsewhereDoesNothingAndDoesNotFlash()
{
    QFETCH(QString, address);
    QFETCH(QString, data);
    QFETCH(int, signs);
    int signed_ = 0;
    m_window->setIgnoredSign([&signed_] { ++signed_; });
    // A latched 81 that the ignored clock must keep.
    option("Option3")->click();
    type(QStringLiteral("81"));
    command("Command6")->click();
    QCOMPARE(outputLamps(), QStringLiteral("10000001"));

    option(address)->click();
    if (!data.isEmpty())
        type(data);
    inSwitch(3)->click();
    PaintColours painted(command("Command6"));
    command("Command6")->click();
    QVERIFY(!painted.colours.contains(kGreen));
    QCOMPARE(outputLamps(), QStringLiteral("10000001"));
    QCOMPARE(signed_, signs);
}

void PortWindowTest::resetClearsLatchAndSwitchesButKeepsTheAddress()
{
    option("Option3")->click();
    type(QStringLiteral("3C"));
    command("Command6")->click();
    inSwitch(6)->click();
    PaintColours painted(command("Command3"));
    command("Command3")->click();
    QVERIFY(painted.colours.contains(kGreen));
    QCOMPARE(command("Command3")->palette().color(QPalette::Button), kGrey);
    QCOMPARE(outputLamps(), QStringLiteral("00000000"));
    QVERIFY(!inSwitch(6)->isChecked());
    QVERIFY(option("Option3")->isChecked());
    QCOMPARE(box("Text4")->text(), QStringLiteral("3C"));
    QCOMPARE(paths(), QStringLiteral("01"));

    // With the input port selected the cleared switches show as "0".
    option("Option2")->click();
    inSwitch(5)->click();
    QCOMPARE(box("Text4")->text(), QStringLiteral("20"));
    command("Command3")->click();
    QCOMPARE(box("Text4")->text(), QStringLiteral("0"));
    QVERIFY(option("Option2")->isChecked());
}

void PortWindowTest::dataAboveFFIsMarkedWithItsReason_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("refused");
    QTest::newRow("output port, 100") << "Option3"
                                      << "100" << true;
    QTest::newRow("output port, 1 00 with a blank") << "Option3"
                                                    << "1 00" << true;
    QTest::newRow("output port, FF") << "Option3"
                                     << "FF" << false;
    QTest::newRow("main memory, 1FF") << "Option1"
                                      << "1FF" << true;
    QTest::newRow("main memory, no digits") << "Option1"
                                            << "X100" << false;
}

void PortWindowTest::dataAboveFFIsMarkedWithItsReason()
{
    QFETCH(QString, address);
    QFETCH(QString, data);
    QFETCH(bool, refused);
    QLineEdit *bus = box("Text4");
    // The ground of the enabled box; a disabled one is drawn in the disabled group's.
    const auto groundOf = [bus] { return bus->palette().color(QPalette::Active, QPalette::Base); };
    const QColor ground = groundOf();
    QVERIFY(ground != kRefusedGround);
    int signs = 0;
    m_window->setIgnoredSign([&signs] { ++signs; });
    option(address)->click();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    bus->setFocus();
    type(data);

    QCOMPARE(bus->text(), data);
    QCOMPARE(groundOf(), refused ? kRefusedGround : ground);
    QCOMPARE(isShownRefused(bus), refused);
    QCOMPARE(bus->toolTip().contains(QStringLiteral("FF を越えています")), refused);
    // Typed, the reason shows at once without the mouse on the box.
    QCOMPARE(QToolTip::isVisible() && QToolTip::text() == bus->toolTip(), refused);

    // The clock still refuses it with a short sign on the output port.
    command("Command6")->click();
    QCOMPARE(signs, refused && address == QLatin1String("Option3") ? 1 : 0);

    // Mended, the box is as before; so it is when the input port takes the bus.
    type(QStringLiteral("FF"));
    QCOMPARE(groundOf(), ground);
    QVERIFY(bus->toolTip().isEmpty());
    QTRY_VERIFY(!QToolTip::isVisible()); // the tip fades out
    type(data);
    option("Option2")->click();
    QCOMPARE(bus->text(), QStringLiteral("0"));
    QCOMPARE(groundOf(), ground);
    QVERIFY(!isShownRefused(bus));
}

void PortWindowTest::closeButtonClosesTheWindow()
{
    command("Command4")->click();
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(PortWindowTest)
#include "port_window_test.moc"
