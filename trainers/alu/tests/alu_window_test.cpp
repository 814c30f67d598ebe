#include "trainers/alu/alu_window.h"

#include "trainers/alu/alu_layout.h"
#include "trainers/frame/tests/trainer_window_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace zanto;
using namespace zanto::alu;

namespace {

// Records what the diagram showed each time the clock lamp was painted lit, which happens in
// the repaint before the first wait of a clock.
class BlinkRecorder : public QObject {
public:
    BlinkRecorder(Lamp *clockLamp, PathCanvas *canvas) : m_lamp(clockLamp), m_canvas(canvas)
    {
        m_lamp->installEventFilter(this);
    }
    QList<QStringList> litDuringBlink;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_lamp->isLit())
            litDuringBlink.append(m_canvas->litLines());
        return false;
    }

private:
    Lamp *m_lamp;
    PathCanvas *m_canvas;
};

} // namespace

class AluWindowTest : public QObject, private trainer::TrainerWindowFixture<AluWindow> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithEverythingAtZero();
    void nothingIsCutOffAtTheWindowsEdges();
    void clockComputesResultAndFlags_data();
    void clockComputesResultAndFlags();
    void codeOneXXKeepsTheFlagsAndLightsNoFlagPath();
    void pathsShowDuringTheBlinkAndGoOutAfter();
    void switchChangesTheOperandBoxAtOnceNotTheResult();
    void allOnesBoxLightsItsTwoLamps();
    void resetPutsOutTheZeroLampButNotTheFlag();
    void clockInputTogglesFreeRunning();
    void closeButtonClosesTheWindow();

private:
    bool lamp(const QString &name) const { return child<Lamp>(name)->isLit(); }
    // Ticks exactly the switches of value's one bits in a row of switches.
    void setSwitches(const char *prefix, int bits, unsigned value)
    {
        for (int bit = 0; bit < bits; ++bit) {
            QCheckBox *box = child<QCheckBox>(trainer::element(prefix, bit));
            if (box->isChecked() != (((value >> bit) & 1) != 0))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
        }
    }
    // One or more clocks from the free-running timer, then the clock input off again.
    void clock()
    {
        QSignalSpy ticks(m_window->timer1(), &QTimer::timeout);
        click("Command6");
        QVERIFY(ticks.wait(2000));
        click("Command6");
        QVERIFY(!m_window->model().Freerun());
    }
    QStringList litLines() const { return canvas()->litLines(); }
};

void AluWindowTest::init()
{
    QVERIFY(open(0.01));
}

void AluWindowTest::cleanup()
{
    close();
}

void AluWindowTest::opensWithEverythingAtZero()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("算術論理演算ユニット(ALU)"));
    for (const char *box : {"Text2", "Text17", "Text18"})
        QCOMPARE(text(box), QStringLiteral("0"));
    QCOMPARE(lamps("Shape6", 8), QStringLiteral("00000000"));
    QCOMPARE(lamps("Shape3", 8), QStringLiteral("00000000"));
    QCOMPARE(lamps("Shape4", 8), QStringLiteral("00000000"));
    QCOMPARE(lamps("Shape5", 5), QStringLiteral("00000"));
    for (const char *l : {"Shape2", "Shape8", "Shape10"})
        QVERIFY(!lamp(l));
    QCOMPARE(litLines(), QStringList());
    QCOMPARE(child<QPushButton>("Command6")->palette().color(QPalette::Button),
             QColor(192, 192, 192));
    QCOMPARE(child<QPushButton>("Command6")->text(), QStringLiteral("クロック入力"));
    QCOMPARE(child<QCheckBox>("Check1")->text(), QStringLiteral("全部０または１"));
    QVERIFY(!m_window->timer1()->isActive()); // no clock input, nothing to run
    QCOMPARE(m_window->timer1()->interval(), 100);
}

void AluWindowTest::nothingIsCutOffAtTheWindowsEdges()
{
    QCOMPARE(inkAtTheEdges(3), QString());
    QCOMPARE(clippedLabels(), QStringList());
}

void AluWindowTest::clockComputesResultAndFlags_data()
{
    QTest::addColumn<int>("acc");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("allOnes");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<bool>("zero");
    QTest::newRow("ADD FF+01") << 0xFF << 0x01 << 0 << false << "0" << true << true;
    QTest::newRow("ADD 7F+80") << 0x7F << 0x80 << 0 << false << "FF" << false << false;
    QTest::newRow("SUB 05-05") << 0x05 << 0x05 << 1 << false << "0" << false << true;
    QTest::newRow("SUB 00-01") << 0x00 << 0x01 << 1 << false << "FF" << true << false;
    QTest::newRow("NAND F0,3C") << 0xF0 << 0x3C << 2 << false << "CF" << false << false;
    QTest::newRow("SHIFT left 81") << 0x81 << 0x00 << 3 << false << "2" << true << false;
    QTest::newRow("SHIFT right 81") << 0x81 << 0x00 << 3 << true << "40" << true << false;
}

void AluWindowTest::clockComputesResultAndFlags()
{
    QFETCH(int, acc);
    QFETCH(int, data);
    QFETCH(int, op);
    QFETCH(bool, allOnes);
    QFETCH(QString, result);
    QFETCH(bool, carry);
    QFETCH(bool, zero);
    setSwitches("Check6", 8, acc);
    setSwitches("Check3", 8, data);
    setSwitches("Check5", 3, op);
    if (allOnes)
        click("Check1");
    clock();
    QCOMPARE(text("Text17"), result);
    QCOMPARE(lamps("Shape4", 8),
             QStringLiteral("%1").arg(result.toInt(nullptr, 16), 8, 2, QLatin1Char('0')));
    QCOMPARE(lamp("Shape2"), carry);
    QCOMPARE(lamp("Shape8"), zero);
    // The operands stay: the result is never written back.
    QCOMPARE(m_window->model().Accval(), acc);
    QCOMPARE(litLines(), QStringList());
}

void AluWindowTest::codeOneXXKeepsTheFlagsAndLightsNoFlagPath()
{
    setSwitches("Check6", 8, 0xFF);
    setSwitches("Check3", 8, 0x01);
    clock(); // ADD: 00H, carry and zero
    setSwitches("Check5", 3, 4);
    BlinkRecorder blinks(child<Lamp>("Shape10"), child<PathCanvas>("Diagram"));
    clock();
    QCOMPARE(text("Text17"), QStringLiteral("FF"));
    QVERIFY(lamp("Shape2"));
    QVERIFY(lamp("Shape8"));
    QVERIFY(!blinks.litDuringBlink.isEmpty());
    for (const QStringList &lit : blinks.litDuringBlink) {
        QVERIFY(!lit.contains("Line31"));
        QVERIFY(lit.contains("Line4"));
    }
}

void AluWindowTest::pathsShowDuringTheBlinkAndGoOutAfter()
{
    BlinkRecorder blinks(child<Lamp>("Shape10"), child<PathCanvas>("Diagram"));
    setSwitches("Check6", 8, 0x03);
    clock();
    QVERIFY(!blinks.litDuringBlink.isEmpty());
    QStringList expected = m_window->groupLines(kOperandPath) + m_window->groupLines(kFlagPath);
    QStringList shown = blinks.litDuringBlink.first();
    expected.sort();
    shown.sort();
    QCOMPARE(shown, expected);
    QVERIFY(!lamp("Shape10"));
    QCOMPARE(litLines(), QStringList());
}

void AluWindowTest::switchChangesTheOperandBoxAtOnceNotTheResult()
{
    setSwitches("Check6", 8, 0x12);
    setSwitches("Check3", 8, 0x34);
    clock();
    QCOMPARE(text("Text17"), QStringLiteral("46"));
    click("Check6_7");
    QCOMPARE(text("Text18"), QStringLiteral("92"));
    QVERIFY(lamp("Shape6_7"));
    click("Check3_2");
    QCOMPARE(text("Text2"), QStringLiteral("30"));
    QVERIFY(!lamp("Shape3_2"));
    QCOMPARE(text("Text17"), QStringLiteral("46"));
    clock();
    QCOMPARE(text("Text17"), QStringLiteral("C2"));
}

void AluWindowTest::allOnesBoxLightsItsTwoLamps()
{
    click("Check1");
    QVERIFY(m_window->model().Shiftright());
    QCOMPARE(lamps("Shape5", 5), QStringLiteral("11000"));
    click("Check5_0");
    QCOMPARE(lamps("Shape5", 5), QStringLiteral("11001"));
    click("Check1");
    QCOMPARE(lamps("Shape5", 5), QStringLiteral("00001"));
    QVERIFY(!m_window->model().Shiftright());
}

void AluWindowTest::resetPutsOutTheZeroLampButNotTheFlag()
{
    setSwitches("Check6", 8, 0xFF);
    setSwitches("Check3", 8, 0x02);
    click("Check1");
    clock();           // 01H, carry on
    click("Command6"); // free-running on: reset keeps it
    click("Command3");
    QVERIFY(m_window->model().Freerun());
    click("Command6");
    for (const char *box : {"Text2", "Text17", "Text18"})
        QCOMPARE(text(box), QStringLiteral("0"));
    QCOMPARE(lamps("Shape6", 8), QStringLiteral("00000000"));
    QCOMPARE(lamps("Shape3", 8), QStringLiteral("00000000"));
    QCOMPARE(lamps("Shape5", 5), QStringLiteral("00000"));
    QVERIFY(!child<QCheckBox>("Check1")->isChecked());
    QVERIFY(!child<QCheckBox>("Check6_0")->isChecked());
    QVERIFY(!lamp("Shape2"));
    QVERIFY(!lamp("Shape8"));
    QVERIFY(m_window->model().Zflag());
    QCOMPARE(litLines(), QStringList());
    // The zero flag that reset's own clock set shows on the next 1XX clock.
    setSwitches("Check5", 3, 4);
    clock();
    QVERIFY(lamp("Shape8"));
}

void AluWindowTest::clockInputTogglesFreeRunning()
{
    QPushButton *clockInput = child<QPushButton>("Command6");
    click("Command6");
    QCOMPARE(clockInput->palette().color(QPalette::Button), QColor(0, 255, 0));
    QVERIFY(m_window->model().Freerun());
    QVERIFY(m_window->timer1()->isActive());
    setSwitches("Check6", 8, 0x21);
    setSwitches("Check5", 3, 3);
    // Free-running clocks follow the switches without another click.
    QTRY_COMPARE(text("Text17"), QStringLiteral("42"));
    click("Command6");
    QCOMPARE(clockInput->palette().color(QPalette::Button), QColor(192, 192, 192));
    QVERIFY(!m_window->model().Freerun());
    QVERIFY(!m_window->timer1()->isActive());
    // Switches change the operands, not the result, once the clock has stopped.
    setSwitches("Check6", 8, 0x01);
    QTest::qWait(250);
    QCOMPARE(text("Text17"), QStringLiteral("42"));
}

void AluWindowTest::closeButtonClosesTheWindow()
{
    click("Command4");
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(AluWindowTest)
#include "alu_window_test.moc"
