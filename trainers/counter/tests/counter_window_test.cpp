// The program counter and instruction register trainer on the offscreen platform.
#include "trainers/counter/counter_window.h"

#include "trainers/counter/counter_layout.h"
#include "trainers/frame/tests/trainer_window_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zanto;
using trainer::kGreen;
using trainer::kGrey;

namespace {

// What was on the screen at each synchronous paint while the window was blocked: the button's
// colour and whether a line of each path was lit.
class PaintLog : public QObject {
public:
    PaintLog(QPushButton *button, PathCanvas *canvas) : m_button(button), m_canvas(canvas)
    {
        button->installEventFilter(this);
        canvas->installEventFilter(this);
    }
    QList<QColor> buttonColours;
    QList<QString> litPaths; // "countup", "jump" or "" per paint of the diagram

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == m_button)
            buttonColours << m_button->palette().color(QPalette::Button);
        else if (m_canvas->isLit(QStringLiteral("Line54")))
            litPaths << QStringLiteral("countup");
        else if (m_canvas->isLit(QStringLiteral("Line53")))
            litPaths << QStringLiteral("jump");
        else
            litPaths << QString();
        return false;
    }

private:
    QPushButton *m_button;
    PathCanvas *m_canvas;
};

const QStringList kCountUpLines{"Line2", "Line21", "Line61", "Line67", "Line55", "Line54"};
const QStringList kJumpLines{"Line3", "Line64", "Line65", "Line18", "Line52", "Line53"};

} // namespace

class CounterWindowTest : public QObject, private trainer::TrainerWindowFixture<CounterWindow> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtZero();
    void operationCodeSwitchesCannotBeTicked();
    void buttonsStepTheCounter_data();
    void buttonsStepTheCounter();
    void countUpWrapsFrom1F();
    void resetClearsCounterRegisterAndSwitches();
    void closeButtonClosesTheWindow();

private:
    QCheckBox *irSwitch(int bit) { return child<QCheckBox>(QStringLiteral("Check1_%1").arg(bit)); }
    void setSwitches(unsigned value)
    {
        for (int bit = 0; bit < 5; ++bit)
            if (irSwitch(bit)->isChecked() != (((value >> bit) & 1) == 1))
                irSwitch(bit)->click();
    }
};

void CounterWindowTest::init()
{
    QVERIFY(open(0.02));
}

void CounterWindowTest::cleanup()
{
    close();
}

void CounterWindowTest::startsAtZero()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("プログラムカウンタ，命令レジスタ"));
    QCOMPARE(text("Text20"), QStringLiteral("0"));
    QCOMPARE(text("Text23"), QStringLiteral("0"));
    QCOMPARE(lamps("Shape9", 5), QStringLiteral("00000"));
    QCOMPARE(lamps("Shape8", 8), QStringLiteral("00000000"));
    QCOMPARE(command("Command3")->text(), QStringLiteral("カウントアップ"));
    QCOMPARE(command("Command4")->text(), QStringLiteral("ジャンプ命令実行"));
    QCOMPARE(command("Command1")->text(), QStringLiteral("リセット"));
    QCOMPARE(command("Command2")->text(), QStringLiteral("閉じる"));
    expectDark(kCountUpLines + kJumpLines);
}

void CounterWindowTest::operationCodeSwitchesCannotBeTicked()
{
    for (int bit = 5; bit < 8; ++bit) {
        QVERIFY(!irSwitch(bit)->isEnabled());
        QTest::mouseClick(irSwitch(bit), Qt::LeftButton);
        QVERIFY(!irSwitch(bit)->isChecked());
    }
    setSwitches(0x1F);
    QCOMPARE(lamps("Shape8", 8), QStringLiteral("00011111"));
    QCOMPARE(text("Text23"), QStringLiteral("1F"));
}

void CounterWindowTest::buttonsStepTheCounter_data()
{
    QTest::addColumn<int>("switches");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("pcLamps");

    // The counter stands at 2 before the button.
    QTest::newRow("count up") << 0x15 << "Command3" << "countup" << "3" << "00011";
    QTest::newRow("jump to 15") << 0x15 << "Command4" << "jump" << "15" << "10101";
    QTest::newRow("jump with no switch") << 0x00 << "Command4" << "jump" << "0" << "00000";
}

void CounterWindowTest::buttonsStepTheCounter()
{
    QFETCH(int, switches);
    QFETCH(QString, button);
    QFETCH(QString, path);
    QFETCH(QString, pc);
    QFETCH(QString, pcLamps);

    setSwitches(static_cast<unsigned>(switches));
    // Jumping to 0 shows nothing unless the counter stood elsewhere first.
    command("Command3")->click();
    command("Command3")->click();
    QCOMPARE(text("Text20"), QStringLiteral("2"));

    QPushButton *pressed = child<QPushButton>(button);
    PaintLog painted(pressed, canvas());
    pressed->click();
    QVERIFY(painted.buttonColours.contains(kGreen));
    QVERIFY2(painted.litPaths.contains(path), qPrintable(painted.litPaths.join(',')));
    QVERIFY(!painted.litPaths.contains(path == "jump" ? "countup" : "jump"));
    QCOMPARE(pressed->palette().color(QPalette::Button), kGrey);
    expectDark(kCountUpLines + kJumpLines);

    QCOMPARE(text("Text20"), pc);
    QCOMPARE(lamps("Shape9", 5), pcLamps);
}

void CounterWindowTest::countUpWrapsFrom1F()
{
    for (int i = 0; i < 31; ++i)
        command("Command3")->click();
    QCOMPARE(text("Text20"), QStringLiteral("1F"));
    QCOMPARE(lamps("Shape9", 5), QStringLiteral("11111"));
    command("Command3")->click();
    QCOMPARE(text("Text20"), QStringLiteral("0"));
    QCOMPARE(lamps("Shape9", 5), QStringLiteral("00000"));
}

void CounterWindowTest::resetClearsCounterRegisterAndSwitches()
{
    setSwitches(0x15);
    command("Command4")->click();
    QCOMPARE(text("Text20"), QStringLiteral("15"));
    PaintLog painted(command("Command1"), canvas());
    command("Command1")->click();
    QVERIFY(painted.buttonColours.contains(kGreen));
    QCOMPARE(command("Command1")->palette().color(QPalette::Button), kGrey);
    QCOMPARE(text("Text20"), QStringLiteral("0"));
    QCOMPARE(text("Text23"), QStringLiteral("0"));
    QCOMPARE(lamps("Shape9", 5), QStringLiteral("00000"));
    QCOMPARE(lamps("Shape8", 8), QStringLiteral("00000000"));
    for (int bit = 0; bit < 5; ++bit)
        QVERIFY(!irSwitch(bit)->isChecked());
    QCOMPARE(m_window->model().Irval(), 0);
}

void CounterWindowTest::closeButtonClosesTheWindow()
{
    command("Command2")->click();
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(CounterWindowTest)
#include "counter_window_test.moc"
