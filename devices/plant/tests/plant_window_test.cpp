// The oil-temperature plant window on the offscreen platform, with the fake clipboard.
#include "devices/plant/plant_window.h"

#include "common/ui/clipboard_fake.h"
#include "devices/link/link_label.h"
#include "devices/plant/graph_view.h"
#include "devices/plant/vessel_shapes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace zanto;

class PlantWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInManualModeAtAmbient();
    void hundredWattsByHand();
    void powerIsReReadFromItsOwnDisplay();
    void typingAPowerKeyByKeyBetweenTicks_data();
    void typingAPowerKeyByKeyBetweenTicks();
    void aPowerBoxWithTheFocusButNoEditFollowsTheDisplay();
    void aWindowClosedByItsDestructorFinishesNoEntry();
    void buttonsStayWithinLimitsAndDoNothingInExternalMode();
    void externalModeAnswersTheHeaterByteWithTheSensorByte();
    void foreignTextGetsAZeroHeaterByteAndIsReplaced();
    void noUseEmptiesTheClipboardAndShowsDashes();
    void belowZeroTakesThePowerButLeavesTheClipboard();
    void hugeOrInfiniteTypedValuesKeepTheLastGoodOne_data();
    void hugeOrInfiniteTypedValuesKeepTheLastGoodOne();
    void failedReadStillStepsThePlant();
    void oilAndCoilColours();
    void graphIsAFlatLineAtOneEighthAndRestartsAfterASweep();
    void graphClearButton();
    void aStepRepaintsOnlyTheNewPieceOfTheGraph();
    void exchangesThroughTheApplicationClipboard();

    void externalModeShowsThePowerAndTakesNoTyping_data();
    void externalModeShowsThePowerAndTakesNoTyping();
    void atRestByHandTheGraphGoesOnFromRestTimer();
    void anEntryWakesThePlantFromRest_data();
    void anEntryWakesThePlantFromRest();
    void aHeatingPlantNeverRests();
    void linkLine_data();
    void linkLine();
    void takesTheClipboardBackWhenNobodyReadsIt();

private:
    template <class T>
    T *child(const QString &name)
    {
        T *widget = m_plant->findChild<T *>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }
    void click(const char *name) { child<QAbstractButton>(QLatin1String(name))->click(); }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            m_plant->Timer1_Timer();
    }
    QColor pixel(int x, int y) { return m_plant->Picture1().image().pixelColor(x, y); }
    bool blank()
    {
        const QImage &image = m_plant->Picture1().image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != Qt::white)
                    return false;
        return true;
    }

    // Lets Timer1 run by itself until the plant rests.
    void runUntilRest()
    {
        m_plant->Timer1().start();
        QTRY_VERIFY_WITH_TIMEOUT(m_plant->RestTimer().isActive(), 3000);
        QVERIFY(!m_plant->Timer1().isActive());
    }
    QString shownLink() { return child<QLabel>(QStringLiteral("LinkStatus"))->text(); }

    std::unique_ptr<PlantWindow> m_plant;
    FakeClipboardPort *m_clipboard = nullptr;
};

void PlantWindowTest::init()
{
    auto clipboard = std::make_unique<FakeClipboardPort>();
    m_clipboard = clipboard.get();
    m_plant = std::make_unique<PlantWindow>(std::move(clipboard));
    QCOMPARE(m_plant->findChild<QTimer *>(QStringLiteral("Timer1")), &m_plant->Timer1());
    QVERIFY(m_plant->Timer1().isActive());
    QCOMPARE(m_plant->Timer1().interval(), 200);
    m_plant->Timer1().stop(); // the tests drive the ticks themselves
    m_plant->show();
}

void PlantWindowTest::cleanup()
{
    m_plant.reset();
}

void PlantWindowTest::startsInManualModeAtAmbient()
{
    QCOMPARE(m_plant->windowTitle(), QStringLiteral("油温コントロール"));
    QCOMPARE(text("Text2"), QStringLiteral("25.0"));
    QCOMPARE(text("Text3"), QStringLiteral("0.0"));
    QCOMPARE(text("Text1"), QStringLiteral("25.0"));
    QCOMPARE(text("Text4"), QStringLiteral("----"));
    QCOMPARE(text("Text5"), QStringLiteral("----"));
    QVERIFY(child<QRadioButton>(QStringLiteral("Option2"))->isChecked());
    QVERIFY(!child<QRadioButton>(QStringLiteral("Option1"))->isChecked());
    QCOMPARE(child<QPushButton>(QStringLiteral("Command1"))->text(), QStringLiteral("上げる"));
    QCOMPARE(child<QPushButton>(QStringLiteral("Command2"))->text(), QStringLiteral("下げる"));
    QCOMPARE(child<QPushButton>(QStringLiteral("Command4"))->text(), QStringLiteral("グラフクリア"));
    QStringList labels;
    for (const QLabel *label : m_plant->findChildren<QLabel *>())
        labels << label->text();
    for (const char *scale : {"200", "100", "0", "油温", "時間経過", "温度センサ", "Ｗ"})
        QVERIFY2(labels.contains(QString::fromUtf8(scale)), scale);
    ticks(20);
    QCOMPARE(text("Text2"), QStringLiteral("25.0"));
    QCOMPARE(m_clipboard->readCount, 0);
    QVERIFY(m_clipboard->written.isEmpty());
}

void PlantWindowTest::hundredWattsByHand()
{
    edit("Text3")->setText(QStringLiteral("100"));
    QCOMPARE(m_plant->model().P, 100.0f);
    ticks(1);
    QCOMPARE(text("Text2"), QStringLiteral("30.0"));
    QCOMPARE(text("Text3"), QStringLiteral("100.0"));
    ticks(1);
    QCOMPARE(m_plant->model().T, 34.75f);
    QCOMPARE(text("Text2"), QStringLiteral("34.8"));
}

void PlantWindowTest::powerIsReReadFromItsOwnDisplay()
{
    edit("Text3")->setText(QStringLiteral("12.34"));
    QCOMPARE(m_plant->model().P, 12.34f);
    ticks(1);
    QCOMPARE(text("Text3"), QStringLiteral("12.3"));
    QCOMPARE(m_plant->model().P, 12.3f);
}

void PlantWindowTest::typingAPowerKeyByKeyBetweenTicks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave"); // "enter" or "focus"
    QTest::addColumn<float>("power");
    QTest::addColumn<QString>("shown");
    QTest::newRow("75, then Enter") << "75" << "enter" << 75.0f << "75.0";
    QTest::newRow("12.5, then another box") << "12.5" << "focus" << 12.5f << "12.5";
    QTest::newRow("12.34, rounded when left") << "12.34" << "enter" << 12.3f << "12.3";
}

// A student types at about 300 ms a key, so a plant tick falls between any two keys: the box
// must keep what was typed, with the cursor where it was, and be formatted only once left.
void PlantWindowTest::typingAPowerKeyByKeyBetweenTicks()
{
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(float, power);
    QFETCH(QString, shown);
    m_plant->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_plant.get()));
    QLineEdit *powerBox = edit("Text3");
    powerBox->setFocus();
    QVERIFY(powerBox->hasFocus());
    powerBox->selectAll();
    for (const QChar key : typed) {
        QTest::keyClick(powerBox, key.toLatin1());
        ticks(1);
        QCOMPARE(powerBox->cursorPosition(), powerBox->text().size());
    }
    QCOMPARE(powerBox->text(), typed);
    QCOMPARE(m_plant->model().P, typed.toFloat()); // P follows every key
    if (leave == QLatin1String("enter"))
        QTest::keyClick(powerBox, Qt::Key_Return);
    else
        edit("Text1")->setFocus();
    QCOMPARE(powerBox->text(), shown);
    QCOMPARE(m_plant->model().P, power);
    ticks(1);
    QCOMPARE(powerBox->text(), shown);

    // Once formatted, the box follows the plant again while it keeps the focus.
    if (leave == QLatin1String("enter")) {
        click("Command1");
        ticks(1);
        QCOMPARE(m_plant->model().P, power + 1);
        QCOMPARE(powerBox->text(), QString::number(power + 1, 'f', 1));
    }
}

void PlantWindowTest::aPowerBoxWithTheFocusButNoEditFollowsTheDisplay()
{
    m_plant->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_plant.get()));
    edit("Text3")->setFocus();
    click("Command1");
    ticks(1);
    QCOMPARE(text("Text3"), QStringLiteral("1.0"));
    // External mode rewrites the box from the heater byte even while it has the focus.
    click("Option1");
    edit("Text3")->setFocus();
    m_clipboard->text = QStringLiteral("0000000000001000");
    ticks(1);
    QCOMPARE(text("Text3"), QStringLiteral("8.0"));
}

// A window destroyed while it is shown (the program ended with its window open) closes itself
// in QWidget's destructor, and the power box loses the focus there. Its end of entry came to a
// window already half destroyed and rewrote the box from a plant model that was gone.
void PlantWindowTest::aWindowClosedByItsDestructorFinishesNoEntry()
{
    m_plant->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_plant.get()));
    QLineEdit *power = edit("Text3");
    power->setFocus();
    power->selectAll();
    QTest::keyClicks(power, "7");
    QCOMPARE(power->text(), QStringLiteral("7"));
    QStringList rewritten;
    connect(power, &QLineEdit::textChanged, [&rewritten](const QString &text) { rewritten << text; });
    m_plant.reset();
    QCOMPARE(rewritten, QStringList());
}

void PlantWindowTest::buttonsStayWithinLimitsAndDoNothingInExternalMode()
{
    click("Command2");
    QCOMPARE(m_plant->model().P, 0.0f);
    for (int i = 0; i < 3; ++i)
        click("Command1");
    QCOMPARE(m_plant->model().P, 3.0f);
    edit("Text3")->setText(QStringLiteral("255"));
    click("Command1");
    QCOMPARE(m_plant->model().P, 255.0f);

    click("Option1");
    m_clipboard->text = QStringLiteral("0000000000000111");
    ticks(1);
    QCOMPARE(m_plant->model().P, 7.0f);
    click("Command1");
    click("Command2");
    edit("Text3")->setText(QStringLiteral("99"));
    QCOMPARE(m_plant->model().P, 7.0f);
}

void PlantWindowTest::externalModeAnswersTheHeaterByteWithTheSensorByte()
{
    click("Option1");
    QVERIFY(m_plant->model().external);
    m_clipboard->text = QStringLiteral("0000000001100100"); // heater byte 64H
    ticks(1);
    QCOMPARE(m_plant->model().P, 100.0f);
    // The sensor byte is taken before this tick's step: 25 degrees, 19H.
    QCOMPARE(m_clipboard->text, QStringLiteral("0001100101100100"));
    QCOMPARE(text("Text4"), QStringLiteral("19H"));
    QCOMPARE(text("Text5"), QStringLiteral("64H"));
    QCOMPARE(text("Text3"), QStringLiteral("100.0"));
    QCOMPARE(text("Text2"), QStringLiteral("30.0"));
    ticks(1);
    QCOMPARE(m_clipboard->text, QStringLiteral("0001111001100100")); // 30 = 1EH
}

void PlantWindowTest::foreignTextGetsAZeroHeaterByteAndIsReplaced()
{
    edit("Text3")->setText(QStringLiteral("50"));
    click("Option1");
    m_clipboard->text = QStringLiteral("a copied sentence");
    ticks(1);
    QCOMPARE(m_plant->model().P, 0.0f);
    QCOMPARE(m_clipboard->text, QStringLiteral("0001100100000000"));
    QCOMPARE(text("Text5"), QStringLiteral("0H"));
}

void PlantWindowTest::noUseEmptiesTheClipboardAndShowsDashes()
{
    click("Option1");
    m_clipboard->text = QStringLiteral("0000000000000001");
    ticks(1);
    QCOMPARE(text("Text4"), QStringLiteral("19H"));
    click("Option2");
    QVERIFY(!m_plant->model().external);
    QCOMPARE(m_clipboard->text, QString());
    ticks(1);
    QCOMPARE(text("Text4"), QStringLiteral("----"));
    QCOMPARE(text("Text5"), QStringLiteral("----"));
    const int reads = m_clipboard->readCount;
    ticks(3);
    QCOMPARE(m_clipboard->readCount, reads);
}

void PlantWindowTest::belowZeroTakesThePowerButLeavesTheClipboard()
{
    edit("Text1")->setText(QStringLiteral("-100"));
    ticks(30);
    QVERIFY(m_plant->model().T < 0);
    click("Option1");
    m_clipboard->text = QStringLiteral("0000000000000101");
    const qsizetype writes = m_clipboard->written.size();
    ticks(1);
    QCOMPARE(m_plant->model().P, 5.0f);
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000000101"));
    QCOMPARE(m_clipboard->written.size(), writes);
}

void PlantWindowTest::hugeOrInfiniteTypedValuesKeepTheLastGoodOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("1e39") << "1e39";
    QTest::newRow("inf") << "inf";
    QTest::newRow("-inf") << "-inf";
    QTest::newRow("nan") << "nan";
    QTest::newRow("beyond a million") << "2000000";
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9'));
}

void PlantWindowTest::hugeOrInfiniteTypedValuesKeepTheLastGoodOne()
{
    QFETCH(QString, typed);
    edit("Text3")->setText(QStringLiteral("40"));
    edit("Text1")->setText(QStringLiteral("20"));
    edit("Text3")->setText(typed);
    edit("Text1")->setText(typed);
    QCOMPARE(m_plant->model().P, 40.0f);
    QCOMPARE(m_plant->model().Ta, 20.0f);
    ticks(50);
    QVERIFY(std::isfinite(m_plant->model().T));
    QCOMPARE(text("Text3"), QStringLiteral("40.0")); // the display puts the good value back
    QVERIFY(m_plant->isVisible());

    // A negative power typed by hand stays possible.
    edit("Text3")->setText(QStringLiteral("-30"));
    ticks(1);
    QCOMPARE(text("Text3"), QStringLiteral("-30.0"));
}

void PlantWindowTest::failedReadStillStepsThePlant()
{
    edit("Text3")->setText(QStringLiteral("100"));
    click("Option1");
    m_clipboard->failReads = true;
    m_clipboard->text = QStringLiteral("0000000000000000");
    ticks(1);
    QCOMPARE(m_plant->model().P, 100.0f); // no exchange: P stays
    QCOMPARE(text("Text2"), QStringLiteral("30.0"));
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000000000"));
}

void PlantWindowTest::oilAndCoilColours()
{
    auto *oil = child<FilledShape>(QStringLiteral("Shape3"));
    QCOMPARE(oil->fillColor(), QColor(0, 0, 255));
    edit("Text3")->setText(QStringLiteral("30"));
    ticks(1);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(child<LineShape>(QStringLiteral("Line1_%1").arg(i))->lineColor(), QColor(64, 0, 0));
    edit("Text3")->setText(QStringLiteral("200"));
    ticks(1);
    QCOMPARE(child<LineShape>(QStringLiteral("Line1_11"))->lineColor(), QColor(255, 0, 0));
    // Heat towards 225 degrees: cyan above 50, green above 100, yellow above 150, orange above 200.
    ticks(100);
    QVERIFY(m_plant->model().T > 200);
    QCOMPARE(oil->fillColor(), QColor(255, 128, 0));
    edit("Text1")->setText(QStringLiteral("100"));
    ticks(100);
    QVERIFY(m_plant->model().T > 250);
    QCOMPARE(oil->fillColor(), QColor(255, 0, 0));
}

// The plant steps five times a second for as long as the window is open: each step paints the
// few pixels of its new piece of line, not the whole picture again.
void PlantWindowTest::aStepRepaintsOnlyTheNewPieceOfTheGraph()
{
    QVERIFY(QTest::qWaitForWindowExposed(m_plant.get()));
    ticks(3);
    QCoreApplication::processEvents();
    struct Regions : QObject {
        QList<QRect> painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted << static_cast<QPaintEvent *>(event)->region().boundingRect();
            return false;
        }
    } regions;
    GraphView &graph = m_plant->Picture1();
    graph.installEventFilter(&regions);
    for (int step = 0; step < 5; ++step) {
        ticks(1);
        QCoreApplication::processEvents();
    }
    QCOMPARE(regions.painted.size(), 5);
    for (const QRect &rect : regions.painted)
        QVERIFY2(rect.width() <= 8 && rect.height() <= 8,
                 qPrintable(QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height())));

    click("Command4"); // グラフクリア: all of it
    QCoreApplication::processEvents();
    QCOMPARE(regions.painted.last(), graph.rect().adjusted(1, 1, -1, -1));
}

void PlantWindowTest::graphIsAFlatLineAtOneEighthAndRestartsAfterASweep()
{
    const int height = m_plant->Picture1().graphHeight();
    QCOMPARE(m_plant->Picture1().graphWidth(), 500);
    const int flat = height * 7 / 8; // 25 degrees
    ticks(100);
    QCOMPARE(pixel(50, flat), QColor(Qt::red));
    QCOMPARE(pixel(99, flat), QColor(Qt::red));
    QCOMPARE(pixel(150, flat), QColor(Qt::white)); // not drawn yet
    QCOMPARE(pixel(300, height / 2), QColor(Qt::black)); // the 100-degree line
    QCOMPARE(pixel(50, flat - 2), QColor(Qt::white));

    ticks(400); // n = 500 has not been drawn yet
    QCOMPARE(m_plant->model().n, 500);
    QCOMPARE(pixel(495, flat), QColor(Qt::red));
    ticks(1); // the point at n = 500, then the graph restarts
    QCOMPARE(m_plant->model().n, 0);
    QVERIFY(blank());
    ticks(1);
    QCOMPARE(pixel(0, flat), QColor(Qt::red));
    QCOMPARE(pixel(300, height / 2), QColor(Qt::black));
}

void PlantWindowTest::graphClearButton()
{
    ticks(10);
    QVERIFY(!blank());
    click("Command4");
    QCOMPARE(m_plant->model().n, 0);
    QVERIFY(blank());
    ticks(2);
    QCOMPARE(pixel(1, 175), QColor(Qt::red));
}

void PlantWindowTest::exchangesThroughTheApplicationClipboard()
{
    // Offscreen there is no X server: the plant uses Qt's clipboard of this process.
    PlantWindow plant;
    plant.Timer1().stop();
    plant.findChild<QRadioButton *>(QStringLiteral("Option1"))->click();
    QGuiApplication::clipboard()->setText(QStringLiteral("0000000001100100"));
    plant.Timer1_Timer();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0001100101100100"));
    plant.findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void PlantWindowTest::externalModeShowsThePowerAndTakesNoTyping_data()
{
    QTest::addColumn<QString>("typedBefore"); // typed by hand and not yet left, before "使用する"
    QTest::addColumn<QString>("typedAfter");  // typed with "使用する"
    QTest::newRow("typed into with 使用する") << "" << "250";
    QTest::newRow("an entry left unfinished") << "75" << "";
    QTest::newRow("both") << "12" << "9";
}

// With "使用する" the box is the display of the heater byte: what a student types there must
// neither show nor heat.
void PlantWindowTest::externalModeShowsThePowerAndTakesNoTyping()
{
    QFETCH(QString, typedBefore);
    QFETCH(QString, typedAfter);
    m_plant->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_plant.get()));
    QLineEdit *powerBox = edit("Text3");
    powerBox->setFocus();
    powerBox->selectAll();
    QTest::keyClicks(powerBox, typedBefore);
    click("Option1");
    powerBox->setFocus();
    QVERIFY(powerBox->hasFocus());
    powerBox->selectAll();
    QTest::keyClicks(powerBox, typedAfter);
    if (!typedAfter.isEmpty())
        QVERIFY(powerBox->text() != typedAfter);
    m_clipboard->text = QStringLiteral("0000000000000000"); // heater byte 0
    for (int tick = 0; tick < 5; ++tick) {
        ticks(1);
        QCOMPARE(powerBox->text(), QStringLiteral("0.0"));
    }
    QCOMPARE(m_plant->model().P, 0.0f);
    QCOMPARE(text("Text2"), QStringLiteral("25.0"));
    m_clipboard->text = QStringLiteral("0000000000110010"); // 32H: 50 W
    ticks(1);
    QCOMPARE(powerBox->text(), QStringLiteral("50.0"));

    // By hand again, the box takes entries as before.
    click("Option2");
    powerBox->setFocus();
    powerBox->selectAll();
    QTest::keyClicks(powerBox, "12");
    QCOMPARE(powerBox->text(), QStringLiteral("12"));
    QCOMPARE(m_plant->model().P, 12.0f);
}

// By hand at 25 degrees with no power, a step changes nothing but the graph: Timer1 rests and
// RestTimer draws the steps owed since, with the graph keeping the time.
void PlantWindowTest::atRestByHandTheGraphGoesOnFromRestTimer()
{
    QCOMPARE(m_plant->RestTimer().interval(), 1000);
    QVERIFY(!m_plant->RestTimer().isActive());
    runUntilRest();
    const int restedAt = m_plant->model().n;
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_plant->model().n > restedAt, 2000);
    // Once a second, the steps of that second at once.
    QVERIFY2(m_plant->model().n - restedAt >= 4, qPrintable(QString::number(m_plant->model().n)));
    QTest::qWait(1200);
    const int steps = m_plant->model().n - restedAt;
    const double expected = clock.elapsed() / 200.0;
    QVERIFY2(steps >= expected - 6 && steps <= expected + 1,
             qPrintable(QStringLiteral("%1 steps in %2 ms").arg(steps).arg(clock.elapsed())));
    const int flat = m_plant->Picture1().graphHeight() * 7 / 8;
    QCOMPARE(pixel(m_plant->model().n - 2, flat), QColor(Qt::red));
    QCOMPARE(text("Text2"), QStringLiteral("25.0"));
    QCOMPARE(m_plant->model().T, 25.0f);
    QVERIFY(!m_plant->Timer1().isActive());
}

void PlantWindowTest::anEntryWakesThePlantFromRest_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("ambient typed") << "Text1";
    QTest::newRow("power typed") << "Text3";
    QTest::newRow("上げる") << "Command1";
    QTest::newRow("下げる") << "Command2";
    QTest::newRow("使用する") << "Option1";
    QTest::newRow("グラフクリア") << "Command4";
}

void PlantWindowTest::anEntryWakesThePlantFromRest()
{
    QFETCH(QString, entry);
    runUntilRest();
    QTest::qWait(700); // steps owed, not yet drawn
    const int before = m_plant->model().n;
    if (entry.startsWith(QLatin1String("Text")))
        child<QLineEdit>(entry)->setText(QStringLiteral("40"));
    else
        child<QAbstractButton>(entry)->click();
    QVERIFY(m_plant->Timer1().isActive());
    QVERIFY(!m_plant->RestTimer().isActive());
    if (entry == QLatin1String("Command4")) {
        QCOMPARE(m_plant->model().n, 0);
    } else {
        // The owed steps were made first, with what held before the entry.
        QVERIFY2(m_plant->model().n >= before + 3, qPrintable(QString::number(m_plant->model().n)));
        QCOMPARE(m_plant->model().T, 25.0f);
    }
}

void PlantWindowTest::aHeatingPlantNeverRests()
{
    edit("Text3")->setText(QStringLiteral("100"));
    m_plant->Timer1().start();
    QTest::qWait(1000);
    QVERIFY(m_plant->Timer1().isActive());
    QVERIFY(!m_plant->RestTimer().isActive());
    QVERIFY(m_plant->model().T > 40);
    // With "使用する" neither, even with nothing to heat: the simulator may send a byte any time.
    edit("Text3")->setText(QStringLiteral("0"));
    edit("Text1")->setText(QStringLiteral("25"));
    click("Option1");
    m_clipboard->text = QStringLiteral("0000000000000000");
    QTest::qWait(800);
    QVERIFY(m_plant->Timer1().isActive());
}

void PlantWindowTest::linkLine_data()
{
    QTest::addColumn<int>("readsPerTick"); // by others
    QTest::addColumn<QString>("otherHalf"); // written by another program before each tick
    QTest::addColumn<bool>("byHand");      // "使用しない" chosen again at the end
    QTest::addColumn<QString>("line");
    const QString waiting = QStringLiteral("シミュレータ待ち");
    QTest::newRow("alone") << 0 << "" << false << waiting;
    QTest::newRow("read by a pad now and then") << 1 << "" << false << waiting;
    QTest::newRow("read by the simulator") << 20 << "" << false << "";
    QTest::newRow("a pad writing too") << 20 << "10000000" << false
                                       << QStringLiteral("他のI/Oパーツも使用中");
    QTest::newRow("by hand") << 0 << "" << true << "";
}

void PlantWindowTest::linkLine()
{
    QFETCH(int, readsPerTick);
    QFETCH(QString, otherHalf);
    QFETCH(bool, byHand);
    QFETCH(QString, line);
    m_clipboard->tellsReads = true;
    long long now = 5000;
    m_plant->setClock([&now] { return now; });
    QCOMPARE(shownLink(), QString()); // by hand nothing is exchanged
    click("Option1");
    m_clipboard->text = QStringLiteral("0000000000000000");
    for (int tick = 0; tick < 10; ++tick) {
        now += 200;
        m_clipboard->readByOthers(readsPerTick);
        if (!otherHalf.isEmpty())
            m_clipboard->text = otherHalf + m_clipboard->text.mid(8);
        ticks(1);
    }
    if (byHand)
        click("Option2");
    QCOMPARE(shownLink(), line);
    const bool grey = line == QStringLiteral("シミュレータ待ち");
    for (const char *name : {"Text4", "Text5"})
        QCOMPARE(edit(name)->palette().color(QPalette::Text) == QColor(128, 128, 128), grey);
    if (!byHand) // the exchange went on as always
        QCOMPARE(m_clipboard->text, QStringLiteral("0001100100000000"));
}

void PlantWindowTest::takesTheClipboardBackWhenNobodyReadsIt()
{
    m_clipboard->tellsReads = true;
    long long now = 0;
    m_plant->setClock([&now] { return now; });
    click("Option1");
    m_clipboard->text = QStringLiteral("0001100100000000"); // what the plant writes at 25 degrees
    for (int tick = 0; tick < 10; ++tick) {
        now += 200;
        m_clipboard->readByOthers(20);
        ticks(1);
    }
    QCOMPARE(m_clipboard->taken, QStringList());
    // The simulator holds the clipboard now and reads its own text, as before each tick.
    for (int tick = 0; tick < 10; ++tick) {
        now += 200;
        m_clipboard->holding = false;
        ticks(1);
    }
    // The last reads came at 2.0 s: from 400 ms later on, every 400 ms (2.4 s to 4.0 s).
    QCOMPARE(m_clipboard->taken.size(), 5);
    QCOMPARE(m_clipboard->taken.first(), QStringLiteral("0001100100000000"));
    // Holding it, the plant has nothing to take back, read or not.
    for (int tick = 0; tick < 10; ++tick) {
        now += 200;
        ticks(1);
    }
    QCOMPARE(m_clipboard->taken.size(), 5);
}

QTEST_MAIN(PlantWindowTest)
#include "plant_window_test.moc"
