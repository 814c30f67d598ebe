// End-to-end: ZANTO, Lunip and Kesmo from the build exchanging through the clipboard of one X
// server, driven with xdotool and watched through xclip and the programs' port traces.
//
// Window positions below are where the test moves each window (there is no window manager);
// the control positions inside them are those of the windows' fixed layouts.
#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_main.h"

#include "common/porttext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <cstdio>

using namespace zanto::e2e;

namespace {

constexpr QPoint kPadAt{700, 0};
constexpr QPoint kPadKeyA{12 + 22, 12 + 44 + 20}; // column 0, row 1
constexpr QPoint kPadClose{216 + 60, 234 + 17};
constexpr QPoint kPlantAt{680, 380};
constexpr QPoint kPlantUse{260 + 20 + 8, 128 + 24 + 9}; // Option1 "使用する"
constexpr QPoint kLoadAt{700, 500};
constexpr QPoint kLoadName{150 + 60, 198 + 12}; // Text4
constexpr QPoint kLoadButton{8 + 43, 235 + 15}; // Command1 "読込"

QPoint on(QPoint window, QPoint control)
{
    return window + control;
}

// The largest time between two consecutive lines of a trace from `after` on, in ms.
double largestGapMs(const std::vector<TraceLine> &lines, long long after)
{
    long long previous = 0;
    long long largest = 0;
    for (const TraceLine &line : lines) {
        if (line.us < after)
            continue;
        if (previous)
            largest = std::max(largest, line.us - previous);
        previous = line.us;
    }
    return largest / 1000.0;
}

// waitForFinished answers false for a process whose end was already seen.
bool ended(QProcess *process)
{
    return process->state() == QProcess::NotRunning || process->waitForFinished(5000);
}

} // namespace

class PortsE2eTest : public QObject {
    Q_OBJECT

private slots:
    void padKeyReachesInportAndOutportReachesThePadDigits();
    void plantAnswersTheHeaterByteWithItsSensorByte();
    void foreignTextIsOverwrittenWithinATick();
    void closingADeviceMidExchangeDoesNotStallZanto();
    void closingZantoMidExchangeDoesNotStallThePad();

private:
    static Desktop::Zanto startZanto(Desktop &desktop, bool fastest, const QString &folder = {})
    {
        return desktop.startZanto(fastest, folder);
    }
};

void PortsE2eTest::padKeyReachesInportAndOutportReachesThePadDigits()
{
    Desktop desktop;
    // LD 1EH; ST 1FH; JPNZ 00H: Z stays clear, so the loop copies the input port for ever.
    QFile program(QDir(desktop.dir()).filePath(QStringLiteral("echo.hex")));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("copy the input port to the output port\r\n9E\r\nBF\r\nE0\r\n");
    program.close();

    const QString zanto = startZanto(desktop, true, desktop.dir()).window;
    QVERIFY2(!zanto.isEmpty(), "ZANTO did not start exchanging");
    desktop.keys({QStringLiteral("ctrl+s")});
    const QString load = desktop.waitForWindow(QStringLiteral("^機械語の読込・保存$"));
    QVERIFY(!load.isEmpty());
    desktop.moveWindow(load, kLoadAt.x(), kLoadAt.y());
    desktop.click(on(kLoadAt, kLoadName).x(), on(kLoadAt, kLoadName).y());
    desktop.type(QStringLiteral("echo.hex"));
    desktop.click(on(kLoadAt, kLoadButton).x(), on(kLoadAt, kLoadButton).y());
    desktop.focus(zanto);
    desktop.keys({QStringLiteral("F2")}); // 自動

    desktop.start(QStringLiteral("IOparts/Lunip"), QStringLiteral("lunip"));
    const QString pad = desktop.waitForWindow(QStringLiteral("^I/O パッド$"));
    QVERIFY(!pad.isEmpty());
    desktop.moveWindow(pad, kPadAt.x(), kPadAt.y());
    QVERIFY(desktop.waitForTrace(QStringLiteral("lunip"),
                                 [](const TraceLine &l) { return l.event == "exchanged"; })
                .us);

    const long long pressed = nowUs();
    desktop.mouseDown(on(kPadAt, kPadKeyA).x(), on(kPadAt, kPadKeyA).y());
    const TraceLine key = desktop.waitForTrace(
        QStringLiteral("lunip"), [](const TraceLine &l) { return l.event == "key"; }, 5000, pressed);
    const TraceLine inport = desktop.waitForTrace(
        QStringLiteral("zanto"), [](const TraceLine &l) { return l.fields.value("in") == "8A"; },
        5000, pressed);
    const TraceLine outport = desktop.waitForTrace(
        QStringLiteral("zanto"), [](const TraceLine &l) { return l.fields.value("out") == "8A"; },
        5000, pressed);
    const TraceLine digits = desktop.waitForTrace(
        QStringLiteral("lunip"),
        [](const TraceLine &l) { return l.fields.value("display") == "8AH"; }, 5000, pressed);
    const std::optional<QString> held = desktop.clipboard();
    desktop.mouseUp();
    const long long released = nowUs();

    QVERIFY2(key.us, "the pad saw no key");
    QCOMPARE(key.fields.value("key"), QStringLiteral("8AH"));
    QVERIFY2(inport.us, "Inport never became 8A");
    QVERIFY2(outport.us, "ST 1FH never put 8A on the output port");
    QVERIFY2(digits.us, "the pad's digits never showed 8A");
    QVERIFY(held);
    QCOMPARE(*held, QStringLiteral("1000101010001010"));
    std::printf("key held -> Inport %.1f ms, -> Outport %.1f ms, -> pad digits %.1f ms\n",
                (inport.us - key.us) / 1000.0, (outport.us - key.us) / 1000.0,
                (digits.us - key.us) / 1000.0);

    const TraceLine cleared = desktop.waitForTrace(
        QStringLiteral("lunip"),
        [](const TraceLine &l) { return l.fields.value("display") == "0H"; }, 5000, released);
    QVERIFY2(cleared.us, "the digits did not follow the released key back to 0");
}

void PortsE2eTest::plantAnswersTheHeaterByteWithItsSensorByte()
{
    Desktop desktop;
    desktop.start(QStringLiteral("IOparts/Kesmo"), QStringLiteral("kesmo"));
    const QString plant = desktop.waitForWindow(QStringLiteral("^油温コントロール$"));
    QVERIFY(!plant.isEmpty());
    desktop.moveWindow(plant, kPlantAt.x(), kPlantAt.y());
    desktop.click(on(kPlantAt, kPlantUse).x(), on(kPlantAt, kPlantUse).y());

    const long long written = nowUs();
    QVERIFY(desktop.setClipboard("0000000001100100")); // heater byte 64H
    const TraceLine answer = desktop.waitForTrace(
        QStringLiteral("kesmo"),
        [](const TraceLine &l) { return l.event == "exchanged" && l.fields.value("heater") == "64H"; },
        3000, written);
    QVERIFY2(answer.us, "the plant did not take the heater byte");
    // Nothing heated the oil before: 25 degrees.
    QCOMPARE(answer.fields.value("sensor"), QStringLiteral("19H"));
    const std::optional<QString> text = desktop.clipboard();
    QVERIFY(text);
    QVERIFY2(zanto::isValidPortText(text->toStdString()), qPrintable(*text));
    QCOMPARE(text->mid(8), QStringLiteral("01100100"));
    const int sensor = text->left(8).toInt(nullptr, 2);
    QVERIFY2(sensor >= 25 && sensor <= 125, qPrintable(*text));
}

void PortsE2eTest::foreignTextIsOverwrittenWithinATick()
{
    Desktop desktop;
    QVERIFY(startZanto(desktop, false).process);
    double slowest = 0;
    for (int round = 0; round < 5; ++round) {
        QVERIFY(desktop.setClipboard(QByteArray("a sentence copied from elsewhere ") +
                                     QByteArray::number(round)));
        const long long written = nowUs();
        std::optional<QString> text;
        do {
            text = desktop.clipboard();
        } while (!(text && zanto::isValidPortText(text->toStdString())) &&
                 nowUs() - written < 2'000'000);
        const double ms = (nowUs() - written) / 1000.0;
        slowest = std::max(slowest, ms);
        QVERIFY(text);
        QCOMPARE(*text, QStringLiteral("0000000000000000"));
    }
    // The figure includes starting xclip to look, a few ms each time.
    std::printf("foreign text replaced by ZANTO within %.1f ms (slowest of 5, seen via xclip)\n",
                slowest);
    QVERIFY2(slowest < kStallBoundMs, "the foreign text stayed on the clipboard");
}

void PortsE2eTest::closingADeviceMidExchangeDoesNotStallZanto()
{
    Desktop desktop;
    QVERIFY(startZanto(desktop, false).process);
    const long long from = nowUs();
    for (int round = 0; round < 6; ++round) {
        const long long started = nowUs();
        QProcess *pad = desktop.start(QStringLiteral("IOparts/Lunip"), QStringLiteral("lunip"));
        const QString window = desktop.waitForWindow(QStringLiteral("^I/O パッド$"));
        QVERIFY(!window.isEmpty());
        QVERIFY(desktop.waitForTrace(
                          QStringLiteral("lunip"),
                          [](const TraceLine &l) { return l.event == "exchanged"; }, 5000, started)
                    .us);
        Desktop::wait(100 + 37 * round); // lands anywhere within the 10 ms cycle
        if (round % 3 == 0) {
            pad->kill(); // dies at once, also in the middle of answering ZANTO
        } else if (round % 3 == 1) {
            pad->terminate();
        } else {
            desktop.moveWindow(window, kPadAt.x(), kPadAt.y());
            desktop.click(on(kPadAt, kPadClose).x(), on(kPadAt, kPadClose).y()); // 閉じる
        }
        QVERIFY(ended(pad));
        Desktop::wait(200);
    }
    const auto lines = desktop.trace(QStringLiteral("zanto"));
    const double gap = largestGapMs(lines, from);
    std::printf("ZANTO's largest gap between port ticks while devices closed: %.1f ms\n", gap);
    QVERIFY2(gap < kStallBoundMs, qPrintable(QString::number(gap)));
    const long long end = nowUs();
    QVERIFY2(desktop.waitForTrace(
                 QStringLiteral("zanto"), [](const TraceLine &l) { return l.event == "exchanged"; },
                 2000, end)
                 .us,
             "ZANTO stopped exchanging");
}

// The pad ticks only when the clipboard changes hands or a key changes, so a stall shows as a
// late answer: right after each close, another program copies a sentence, and the pad must put
// its own text in its place as soon as ever. A pad still waiting on a read of the program that
// has gone, or blocked by it, answers late.
void PortsE2eTest::closingZantoMidExchangeDoesNotStallThePad()
{
    Desktop desktop;
    desktop.start(QStringLiteral("IOparts/Lunip"), QStringLiteral("lunip"));
    QVERIFY(!desktop.waitForWindow(QStringLiteral("^I/O パッド$")).isEmpty());
    double slowest = 0;
    for (int round = 0; round < 4; ++round) {
        const Desktop::Zanto zanto = startZanto(desktop, false);
        QVERIFY2(zanto.process, "ZANTO did not start exchanging");
        Desktop::wait(100 + 41 * round);
        if (round % 2 == 0) {
            zanto.process->kill();
        } else {
            desktop.focus(zanto.window);
            desktop.keys({QStringLiteral("ctrl+q")}); // 終了
        }
        QVERIFY(ended(zanto.process));
        // The pad answers the owner's going (a few ms), then falls silent.
        QVERIFY2(desktop.waitForSilence(QStringLiteral("lunip"), 100, 5000),
                 "the pad did not come to rest");
        const long long written = nowUs();
        QVERIFY(desktop.setClipboard(QByteArray("a sentence copied after ZANTO closed ") +
                                     QByteArray::number(round)));
        const TraceLine answer = desktop.waitForTrace(
            QStringLiteral("lunip"), [](const TraceLine &l) { return l.event == "exchanged"; },
            5000, written);
        QVERIFY2(answer.us, "the pad stopped exchanging");
        slowest = std::max(slowest, (answer.us - written) / 1000.0);
        // The pad traces its exchange as it asks the X server for the clipboard; a reader that
        // asks at once may still be answered by the program that had it (seen in about one run of five),
        // so the text is read until it is the pad's, for a little while.
        std::optional<QString> text;
        for (int look = 0; look < 20; ++look) {
            text = desktop.clipboard();
            if (text && *text == QStringLiteral("0000000000000000"))
                break;
            Desktop::wait(25);
        }
        QVERIFY(text);
        QCOMPARE(*text, QStringLiteral("0000000000000000"));
    }
    // The figure includes starting xclip to write, a few ms each time.
    std::printf("the pad's slowest answer to a text copied right after ZANTO closed: %.1f ms\n",
                slowest);
    QVERIFY2(slowest < kStallBoundMs, qPrintable(QString::number(slowest)));
}

int main(int argc, char **argv)
{
    return runE2eTest<PortsE2eTest>(argc, argv);
}

#include "ports_e2e_test.moc"
