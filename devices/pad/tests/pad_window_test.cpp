// The I/O pad window on the offscreen platform, with the fake clipboard.
#include "devices/pad/pad_window.h"

#include "common/ui/clipboard_fake.h"
#include "common/ui/clipboard_watch.h"
#include "devices/link/link_label.h"
#include "devices/pad/pad_model.h"
#include "devices/pad/segment_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zanto;

class PadWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsIdle();
    void heldKeySendsItsCode_data();
    void heldKeySendsItsCode();
    void keyStaysHeldWhileThePointerWandersOff();
    void receivedByteLightsBothDigits_data();
    void receivedByteLightsBothDigits();
    void foreignTextIsReplacedAndTheOutputHalfKept();
    void stopBoxFreezesTheDisplayAndLeavesTheClipboardAlone();
    void failedReadDropsTheExchange();
    void slowReadDropsTheTicksInBetween();
    void closeButtonClosesTheWindow();
    void exchangesThroughTheApplicationClipboard();

    void withAWatchItRestsUntilTheClipboardOrAKeyChanges();
    void withAWatchAFailedReadKeepsItTicking();
    void linkLine_data();
    void linkLine();
    void waitingItSleepsUntilItsTextIsRead();
    void takesTheClipboardBackWhenNobodyReadsIt();
    void waitingItTakesItsTextBackFromAnotherHolder();
    void stopBoxHidesTheLinkLine();
    void aClipboardThatCannotTellShowsNoLinkLine();

private:
    template <class T> T *child(const QString &name)
    {
        T *widget = m_pad->findChild<T *>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    QString text(const char *name) { return child<QLineEdit>(QLatin1String(name))->text(); }
    // The lit pattern of a digit, segment 0 first: "1" red, "0" grey, "?" anything else.
    QString digit(const char *shape)
    {
        QString pattern;
        for (int segment = 0; segment < kSegments; ++segment) {
            const QColor colour =
                child<SegmentBar>(QStringLiteral("%1_%2").arg(QLatin1String(shape)).arg(segment))
                    ->fillColor();
            pattern += colour == QColor(255, 0, 0)       ? QLatin1Char('1')
                       : colour == QColor(192, 192, 192) ? QLatin1Char('0')
                                                         : QLatin1Char('?');
        }
        return pattern;
    }
    static QString font(int value)
    {
        QString pattern;
        for (int segment = 0; segment < kSegments; ++segment)
            pattern += segmentLit(value, segment) ? QLatin1Char('1') : QLatin1Char('0');
        return pattern;
    }

    // A pad with a clipboard watch and a clipboard that tells who reads it, on the test's clock.
    void makeWatched()
    {
        m_pad.reset();
        auto clipboard = std::make_unique<FakeClipboardPort>();
        clipboard->tellsReads = true;
        m_clipboard = clipboard.get();
        auto watch = std::make_unique<ClipboardWatch>();
        m_watch = watch.get();
        m_now = 1'000'000;
        m_pad = std::make_unique<PadWindow>(std::move(clipboard), std::move(watch));
        m_pad->setClock([this] { return m_now; });
        m_pad->show();
    }
    QString shownLink() { return child<QLabel>(QStringLiteral("LinkStatus"))->text(); }
    // The ticks Timer1 would make until the pad rests again.
    void runTicks()
    {
        for (int tick = 0; tick < 10 && m_pad->Timer1().isActive(); ++tick)
            m_pad->Timer1_Timer();
        QVERIFY(!m_pad->Timer1().isActive());
    }
    // Time passes in LinkTimer's steps; `readsPerCheck` reads by others come in each.
    void checks(int count, int readsPerCheck = 0)
    {
        for (int i = 0; i < count; ++i) {
            m_now += 500;
            m_clipboard->readByOthers(readsPerCheck);
            m_pad->LinkTimer_Timer();
        }
    }

    std::unique_ptr<PadWindow> m_pad;
    FakeClipboardPort *m_clipboard = nullptr;
    ClipboardWatch *m_watch = nullptr;
    long long m_now = 0;
};

void PadWindowTest::init()
{
    auto clipboard = std::make_unique<FakeClipboardPort>();
    m_clipboard = clipboard.get();
    m_pad = std::make_unique<PadWindow>(std::move(clipboard));
    // The tests drive the ticks themselves.
    QCOMPARE(m_pad->findChild<QTimer *>(QStringLiteral("Timer1")), &m_pad->Timer1());
    QVERIFY(m_pad->Timer1().isActive());
    QCOMPARE(m_pad->Timer1().interval(), 10);
    m_pad->Timer1().stop();
    m_pad->show();
}

void PadWindowTest::cleanup()
{
    m_pad.reset();
}

void PadWindowTest::startsIdle()
{
    QCOMPARE(m_pad->windowTitle(), QStringLiteral("I/O パッド"));
    QCOMPARE(text("Text6"), QStringLiteral("0"));
    QCOMPARE(text("Text4"), QStringLiteral("0H"));
    QCOMPARE(text("Text5"), QStringLiteral("0H"));
    QCOMPARE(digit("Shape1"), font(0));
    QCOMPARE(digit("Shape2"), font(0));
    QVERIFY(!child<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    QCOMPARE(child<QCheckBox>(QStringLiteral("Check1"))->text(), QStringLiteral("外部入出力停止"));
    QCOMPARE(m_clipboard->readCount, 0); // nothing touched before the first tick
    QVERIFY(m_clipboard->written.isEmpty());
    for (int index = 0; index < kPadFunctionKeys; ++index)
        QCOMPARE(child<QPushButton>(QStringLiteral("Command2_%1").arg(index))->text(),
                 QString::fromLatin1(kPadFunctionCaptions[index].data()));
    QCOMPARE(child<QPushButton>(QStringLiteral("Command1_10"))->text(), QStringLiteral("A"));
    // "+" is two rows high and "ENTER" two columns wide.
    const QSize digitKey = child<QPushButton>(QStringLiteral("Command1_1"))->size();
    QVERIFY(child<QPushButton>(QStringLiteral("Command2_1"))->height() > 2 * digitKey.height());
    QVERIFY(child<QPushButton>(QStringLiteral("Command2_0"))->width() > 2 * digitKey.width());
}

void PadWindowTest::heldKeySendsItsCode_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("shown");
    QTest::newRow("A") << "Command1_10"
                       << "10001010"
                       << "8AH";
    QTest::newRow("0") << "Command1_0"
                       << "10000000"
                       << "80H";
    QTest::newRow("F") << "Command1_15"
                       << "10001111"
                       << "8FH";
    QTest::newRow("ENTER") << "Command2_0"
                           << "10010000"
                           << "90H";
    QTest::newRow("+") << "Command2_1"
                       << "10100000"
                       << "A0H";
    QTest::newRow("-") << "Command2_2"
                       << "10110000"
                       << "B0H";
    QTest::newRow("*") << "Command2_3"
                       << "11000000"
                       << "C0H";
    QTest::newRow("/") << "Command2_4"
                       << "11010000"
                       << "D0H";
    QTest::newRow("CL") << "Command2_5"
                        << "11100000"
                        << "E0H";
}

void PadWindowTest::heldKeySendsItsCode()
{
    QFETCH(QString, key);
    QFETCH(QString, bits);
    QFETCH(QString, shown);
    m_clipboard->text = QStringLiteral("0000000000000101");
    auto *button = child<QPushButton>(key);
    QTest::mousePress(button, Qt::LeftButton);
    for (int tick = 0; tick < 3; ++tick) {
        m_pad->Timer1_Timer();
        QCOMPARE(m_clipboard->text, bits + QStringLiteral("00000101"));
        QCOMPARE(text("Text6"), bits + QStringLiteral("00000101"));
        QCOMPARE(text("Text4"), shown);
    }
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(m_pad->keyByte(), 0);
    m_pad->Timer1_Timer();
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000000101"));
    QCOMPARE(text("Text4"), QStringLiteral("0H"));
}

// The code lasts from the button going down to it coming up, wherever the pointer is meanwhile.
void PadWindowTest::keyStaysHeldWhileThePointerWandersOff()
{
    auto *button = child<QPushButton>(QStringLiteral("Command1_10"));
    const QPoint inside = button->rect().center();
    const QPoint outside(button->width() + 40, button->height() + 40);
    const auto move = [&](QPoint to) {
        QMouseEvent event(QEvent::MouseMove, QPointF(to), QPointF(button->mapToGlobal(to)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    };
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    QCOMPARE(m_pad->keyByte(), 0x8A);
    move(outside);
    QCOMPARE(m_pad->keyByte(), 0x8A);
    move(inside);
    QCOMPARE(m_pad->keyByte(), 0x8A);
    move(outside);
    QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
    QCOMPARE(m_pad->keyByte(), 0);
}

void PadWindowTest::receivedByteLightsBothDigits_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<QString>("shown");
    QTest::newRow("3C") << "0000000000111100" << 3 << 0xC << "3CH";
    QTest::newRow("A5") << "0000000010100101" << 0xA << 5 << "A5H";
    QTest::newRow("0F") << "0000000000001111" << 0 << 0xF << "FH";
    QTest::newRow("b8") << "1111111110111000" << 0xB << 8 << "B8H";
}

void PadWindowTest::receivedByteLightsBothDigits()
{
    QFETCH(QString, clipboard);
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(QString, shown);
    m_clipboard->text = clipboard;
    m_pad->Timer1_Timer();
    QCOMPARE(text("Text5"), shown);
    QCOMPARE(digit("Shape2"), font(high));
    QCOMPARE(digit("Shape1"), font(low));
    QCOMPARE(m_pad->displayByte(), high * 16 + low);
}

void PadWindowTest::foreignTextIsReplacedAndTheOutputHalfKept()
{
    m_clipboard->text = QStringLiteral("A copied sentence, not a port text");
    QTest::mousePress(child<QPushButton>(QStringLiteral("Command1_3")), Qt::LeftButton);
    m_pad->Timer1_Timer();
    QCOMPARE(m_clipboard->text, QStringLiteral("1000001100000000"));
    QCOMPARE(m_pad->displayByte(), 0);
    m_pad->Timer1_Timer();
    m_pad->Timer1_Timer();
    QCOMPARE(m_clipboard->text, QStringLiteral("1000001100000000"));
    QTest::mouseRelease(child<QPushButton>(QStringLiteral("Command1_3")), Qt::LeftButton);

    m_clipboard->text = QStringLiteral("1111111111111111");
    m_clipboard->cut = true; // far longer than it shows
    m_pad->Timer1_Timer();
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000000000"));
}

void PadWindowTest::stopBoxFreezesTheDisplayAndLeavesTheClipboardAlone()
{
    m_clipboard->text = QStringLiteral("0000000000111100");
    m_pad->Timer1_Timer();
    QCOMPARE(text("Text5"), QStringLiteral("3CH"));

    QTest::mouseClick(child<QCheckBox>(QStringLiteral("Check1")), Qt::LeftButton);
    QVERIFY(child<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    m_clipboard->text = QStringLiteral("a copied sentence");
    const int reads = m_clipboard->readCount;
    QTest::mousePress(child<QPushButton>(QStringLiteral("Command1_1")), Qt::LeftButton);
    m_pad->Timer1_Timer();
    m_pad->Timer1_Timer();
    QCOMPARE(m_clipboard->text, QStringLiteral("a copied sentence"));
    QCOMPARE(m_clipboard->readCount, reads);
    QCOMPARE(text("Text5"), QStringLiteral("3CH"));
    QCOMPARE(text("Text4"), QStringLiteral("81H")); // the display refresh goes on

    QTest::mouseClick(child<QCheckBox>(QStringLiteral("Check1")), Qt::LeftButton);
    m_pad->Timer1_Timer();
    QCOMPARE(m_clipboard->text, QStringLiteral("1000000100000000"));
    QCOMPARE(text("Text5"), QStringLiteral("0H"));
}

void PadWindowTest::failedReadDropsTheExchange()
{
    m_clipboard->text = QStringLiteral("0000000011111111");
    m_pad->Timer1_Timer();
    m_clipboard->failReads = true;
    m_clipboard->text = QStringLiteral("0000000000000001");
    m_pad->Timer1_Timer();
    QCOMPARE(m_pad->displayByte(), 0xFF);
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000000001"));
    m_clipboard->failReads = false;
    m_pad->Timer1_Timer();
    QCOMPARE(m_pad->displayByte(), 0x01);
}

void PadWindowTest::slowReadDropsTheTicksInBetween()
{
    m_clipboard->holdReads = true;
    m_clipboard->text = QStringLiteral("0000000000010010");
    m_pad->Timer1_Timer();
    m_pad->Timer1_Timer();
    QCOMPARE(m_clipboard->heldReads(), 1);
    QCOMPARE(m_clipboard->answerHeldReads(), 1);
    QCOMPARE(text("Text5"), QStringLiteral("12H")); // shown as soon as the answer is in
    QCOMPARE(m_clipboard->answerHeldReads(), 1);    // the read-back for Text6
    QCOMPARE(text("Text6"), QStringLiteral("0000000000010010"));
}

void PadWindowTest::closeButtonClosesTheWindow()
{
    QVERIFY(m_pad->isVisible());
    QTest::mouseClick(child<QPushButton>(QStringLiteral("Command3")), Qt::LeftButton);
    QVERIFY(!m_pad->isVisible());
}

void PadWindowTest::exchangesThroughTheApplicationClipboard()
{
    // Offscreen there is no X server: the pad uses Qt's clipboard of this process.
    PadWindow pad;
    pad.Timer1().stop();
    QGuiApplication::clipboard()->setText(QStringLiteral("0000000000111100"));
    auto *key = pad.findChild<QPushButton *>(QStringLiteral("Command2_5")); // CL
    QTest::mousePress(key, Qt::LeftButton);
    pad.Timer1_Timer();
    QCOMPARE(pad.displayByte(), 0x3C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1110000000111100"));
    QCOMPARE(pad.findChild<QLineEdit *>(QStringLiteral("Text6"))->text(),
             QStringLiteral("1110000000111100"));
    QTest::mouseRelease(key, Qt::LeftButton);
}

// The clipboard changing hands or a key is what gives the pad work: it answers either at once and
// sleeps once a tick finds the clipboard as the pad would write it.
void PadWindowTest::withAWatchItRestsUntilTheClipboardOrAKeyChanges()
{
    makeWatched();
    QVERIFY(m_pad->Timer1().isActive());
    m_pad->Timer1_Timer(); // the clipboard was empty: the pad writes its text
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000000000"));
    QVERIFY(m_pad->Timer1().isActive());
    m_pad->Timer1_Timer(); // finds its own text
    QVERIFY(!m_pad->Timer1().isActive());

    // The simulator writes its output port: the pad shows it at once, without waiting for a tick.
    m_clipboard->text = QStringLiteral("0000000000111100");
    m_clipboard->holding = false;
    emit m_watch->changed();
    QCOMPARE(text("Text5"), QStringLiteral("3CH"));
    QCOMPARE(m_pad->displayByte(), 0x3C);
    // One more look 10 ms on, for a port that heard of the new owner after the notice; then,
    // with nothing to write back (the half was the pad's), the pad sleeps.
    QVERIFY(m_pad->Timer1().isActive());
    m_pad->Timer1_Timer();
    QVERIFY(!m_pad->Timer1().isActive());
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000111100"));
    QCOMPARE(m_clipboard->taken, QStringList());

    auto *key = child<QPushButton>(QStringLiteral("Command1_10"));
    QTest::mousePress(key, Qt::LeftButton);
    QCOMPARE(m_clipboard->text, QStringLiteral("1000101000111100"));
    QCOMPARE(text("Text4"), QStringLiteral("8AH"));
    QVERIFY(m_pad->Timer1().isActive());
    // A change that comes while the timer runs is taken by its next tick, not at once.
    m_clipboard->text = QStringLiteral("1000101000000001");
    emit m_watch->changed();
    QCOMPARE(m_pad->displayByte(), 0x3C);
    m_pad->Timer1_Timer();
    QCOMPARE(m_pad->displayByte(), 0x01);
    m_pad->Timer1_Timer();                // the second look a notice asks for
    QVERIFY(!m_pad->Timer1().isActive()); // the ticks took the change and had nothing to write
    // A change while a tick's read is out: that tick may have read the old text.
    m_clipboard->holdReads = true;
    emit m_watch->changed(); // resting: the tick comes at once, and its read stays out
    QVERIFY(m_pad->Timer1().isActive());
    emit m_watch->changed();
    QCOMPARE(m_clipboard->answerHeldReads(), 1);
    QVERIFY2(m_pad->Timer1().isActive(), "the change came after the tick had begun");
    m_clipboard->holdReads = false;
    QCOMPARE(m_clipboard->answerHeldReads(), 1); // the read back for Text6
    m_pad->Timer1_Timer();
    m_pad->Timer1_Timer();
    QVERIFY(!m_pad->Timer1().isActive());
    QTest::mouseRelease(key, Qt::LeftButton);
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000000000001"));

    // With the exchange stopped, the clipboard changing hands gives the pad nothing to do.
    m_pad->Timer1_Timer();
    QTest::mouseClick(child<QCheckBox>(QStringLiteral("Check1")), Qt::LeftButton);
    m_pad->Timer1().stop();
    const int reads = m_clipboard->readCount;
    emit m_watch->changed();
    QVERIFY(!m_pad->Timer1().isActive());
    QCOMPARE(m_clipboard->readCount, reads);
}

void PadWindowTest::withAWatchAFailedReadKeepsItTicking()
{
    makeWatched();
    m_clipboard->failReads = true;
    for (int tick = 0; tick < 3; ++tick) {
        m_pad->Timer1_Timer();
        QVERIFY(m_pad->Timer1().isActive());
    }
    m_clipboard->failReads = false;
    m_clipboard->text = QStringLiteral("0000000000000111");
    m_pad->Timer1_Timer();
    QCOMPARE(m_pad->displayByte(), 0x07);
    QVERIFY(!m_pad->Timer1().isActive());
}

void PadWindowTest::linkLine_data()
{
    QTest::addColumn<int>("readsPerCheck");   // by others, each half second
    QTest::addColumn<QStringList>("outputs"); // what the simulator writes, one per half second
    QTest::addColumn<QString>("deviceHalf");  // what another program writes, "" for nobody
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("grey");
    const QString waiting = QStringLiteral("シミュレータ待ち");
    const QString crowded = QStringLiteral("他のI/Oパーツも使用中");
    QTest::newRow("alone") << 0 << QStringList() << "" << waiting << true;
    QTest::newRow("read by a plant") << 2 << QStringList() << "" << waiting << true;
    QTest::newRow("read by the simulator") << 50 << QStringList() << ""
                                           << "" << false;
    QTest::newRow("output port changing")
        << 0 << QStringList{"00000001", "00000010", "00000011", "00000100"} << ""
        << "" << false;
    QTest::newRow("a second device") << 50 << QStringList() << "00011001" << crowded << false;
    QTest::newRow("a second device, no simulator")
        << 0 << QStringList() << "00011001" << crowded << false;
}

void PadWindowTest::linkLine()
{
    QFETCH(int, readsPerCheck);
    QFETCH(QStringList, outputs);
    QFETCH(QString, deviceHalf);
    QFETCH(QString, line);
    QFETCH(bool, grey);
    makeWatched();
    m_pad->Timer1_Timer();
    QCOMPARE(shownLink(), QString()); // a pad just started has not had its second yet
    for (int step = 0; step < 4; ++step) {
        if (step < outputs.size()) {
            m_clipboard->text = QStringLiteral("00000000") + outputs[step];
            emit m_watch->changed();
            runTicks();
        }
        // The other device answers each write of the pad's, and the pad each of its writes.
        for (int round = 0; round < 3 && !deviceHalf.isEmpty(); ++round) {
            m_clipboard->text = deviceHalf + m_clipboard->text.mid(8);
            emit m_watch->changed();
            runTicks();
        }
        checks(1, readsPerCheck);
    }
    QCOMPARE(shownLink(), line);
    const QColor text = child<QLineEdit>(QStringLiteral("Text6"))->palette().color(QPalette::Text);
    QCOMPARE(text == QColor(128, 128, 128), grey);
    // The exchange itself went on as always.
    QCOMPARE(m_clipboard->text.left(8), QStringLiteral("00000000"));
}

void PadWindowTest::waitingItSleepsUntilItsTextIsRead()
{
    makeWatched();
    m_pad->Timer1_Timer();
    checks(3);
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
    QVERIFY(!m_pad->LinkTimer().isActive());
    QVERIFY(m_clipboard->waitsForReadByOthers());
    // The simulator is started: its first read wakes the pad, which looks again half a second on.
    m_clipboard->readByOthers(1);
    QVERIFY(m_pad->LinkTimer().isActive());
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
    checks(1, 50);
    QCOMPARE(shownLink(), QString());
    QVERIFY(m_pad->LinkTimer().isActive());
    QVERIFY(!m_clipboard->waitsForReadByOthers());
    // The simulator is closed: a second later the pad waits again.
    checks(2);
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
    // A single read by somebody else is not the simulator.
    m_clipboard->readByOthers(1);
    checks(1, 1);
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
    QVERIFY(!m_pad->LinkTimer().isActive());
}

// The simulator writes its output port only when it changes; it then holds the clipboard and
// reads its own text. The pad puts its text back as its own, so the reads come to it again.
void PadWindowTest::takesTheClipboardBackWhenNobodyReadsIt()
{
    makeWatched();
    m_pad->Timer1_Timer();
    m_pad->Timer1_Timer();
    QVERIFY(!m_pad->Timer1().isActive());
    checks(1, 50);
    QCOMPARE(m_clipboard->taken, QStringList());
    m_clipboard->text = QStringLiteral("0000000011111111");
    m_clipboard->holding = false; // the simulator holds the clipboard now
    emit m_watch->changed();
    runTicks();
    QCOMPARE(m_clipboard->taken, QStringList()); // the pad's half: nothing new to write
    // The X server's port leaves out a write of the text just read: the simulator still holds it.
    m_clipboard->holding = false;
    checks(1, 25); // the simulator read us until it wrote
    QCOMPARE(m_clipboard->taken, QStringList());
    checks(1);
    QCOMPARE(m_clipboard->taken, QStringList{QStringLiteral("0000000011111111")});
    QCOMPARE(m_clipboard->text, QStringLiteral("0000000011111111"));
    QCOMPARE(shownLink(), QString());
    checks(1, 50);
    checks(1, 50);
    QCOMPARE(m_clipboard->taken.size(), 1);
    // Nobody reads, but the pad holds the clipboard: nothing to take.
    checks(4);
    QCOMPARE(m_clipboard->taken.size(), 1);
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
}

// A simulator started while the pad waits may write once, the pad's text as it was, and then
// hold the clipboard and read its own text: the pad takes its text back at once. Another device
// with the same half would take it back as fast; that is ended after a few rounds.
void PadWindowTest::waitingItTakesItsTextBackFromAnotherHolder()
{
    makeWatched();
    runTicks();
    checks(3);
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
    const auto foreignWrite = [this] {
        m_clipboard->text = QStringLiteral("0000000000000000");
        m_clipboard->holding = false;
        emit m_watch->changed();
        runTicks();
    };
    foreignWrite();
    QCOMPARE(m_clipboard->taken.size(), 1);
    QVERIFY(m_clipboard->holdsText());
    m_clipboard->readByOthers(1);
    checks(1, 50);
    QCOMPARE(shownLink(), QString());

    // The simulator is gone; another pad, also at 0, answers each taking within a few ms.
    checks(3);
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
    const qsizetype before = m_clipboard->taken.size();
    for (int round = 0; round < 6; ++round) {
        m_now += 2;
        foreignWrite();
    }
    QCOMPARE(m_clipboard->taken.size(), before + LinkWatch::kFightsToStop);
    // Much later, a new holder is taken from again.
    m_now += 5000;
    foreignWrite();
    QCOMPARE(m_clipboard->taken.size(), before + LinkWatch::kFightsToStop + 1);
}

void PadWindowTest::stopBoxHidesTheLinkLine()
{
    makeWatched();
    m_pad->Timer1_Timer();
    checks(3);
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
    QTest::mouseClick(child<QCheckBox>(QStringLiteral("Check1")), Qt::LeftButton);
    QCOMPARE(shownLink(), QString());
    QVERIFY(!m_pad->LinkTimer().isActive());
    QVERIFY(!m_clipboard->waitsForReadByOthers());
    checks(4);
    QCOMPARE(shownLink(), QString());
    QCOMPARE(child<QLineEdit>(QStringLiteral("Text6"))->palette().color(QPalette::Text),
             QPalette().color(QPalette::Text));
    // Resumed, it gives the simulator a second again.
    QTest::mouseClick(child<QCheckBox>(QStringLiteral("Check1")), Qt::LeftButton);
    QCOMPARE(shownLink(), QString());
    checks(2);
    QCOMPARE(shownLink(), QStringLiteral("シミュレータ待ち"));
}

void PadWindowTest::aClipboardThatCannotTellShowsNoLinkLine()
{
    QVERIFY(!m_clipboard->tellsReads);
    long long now = 0;
    m_pad->setClock([&now] { return now; });
    for (int tick = 0; tick < 10; ++tick) {
        now += 500;
        m_pad->Timer1_Timer();
    }
    QCOMPARE(shownLink(), QString());
    QVERIFY(!m_pad->LinkTimer().isActive());
    // Without a watch the pad ticks all the time, also after a tick that changed nothing.
    m_pad->Timer1().start();
    m_pad->Timer1_Timer();
    m_pad->Timer1_Timer();
    QVERIFY(m_pad->Timer1().isActive());
}

QTEST_MAIN(PadWindowTest)
#include "pad_window_test.moc"
