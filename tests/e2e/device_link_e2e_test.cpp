// End-to-end: the devices' line that says when they are on their own, and the pad that sleeps
// between changes of the clipboard, with ZANTO, Lunip and Kesmo from the build on one X server.
// What the windows say is read from their port traces ("link state=..."), which note each change.
#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_main.h"

#include "common/porttext.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>

using namespace zanto::e2e;

namespace {

constexpr QPoint kPadAt{700, 0};
constexpr QPoint kPlantAt{680, 380};
constexpr QPoint kPlantUse{260 + 20 + 8, 128 + 24 + 9}; // Option1 "使用する"
// A second without a sign, checked every half second, and a loaded machine's slack.
constexpr int kSayWithinMs = 4000;

std::function<bool(const TraceLine &)> linkIs(const char *state)
{
    return [state](const TraceLine &line) {
        return line.event == QLatin1String("link") &&
               line.fields.value(QStringLiteral("state")) == QLatin1String(state);
    };
}

bool ended(QProcess *process)
{
    return process->state() == QProcess::NotRunning || process->waitForFinished(5000);
}

} // namespace

class DeviceLinkE2eTest : public QObject {
    Q_OBJECT

private slots:
    void deviceSaysWhenTheSimulatorComesAndGoes_data();
    void deviceSaysWhenTheSimulatorComesAndGoes();
    void twoDevicesAtOnceAreCalledOut();
    void padRestsUntilTheClipboardChanges();
};

void DeviceLinkE2eTest::deviceSaysWhenTheSimulatorComesAndGoes_data()
{
    QTest::addColumn<QString>("device");
    QTest::newRow("pad") << QStringLiteral("lunip");
    QTest::newRow("plant") << QStringLiteral("kesmo");
}

void DeviceLinkE2eTest::deviceSaysWhenTheSimulatorComesAndGoes()
{
    QFETCH(QString, device);
    Desktop desktop;
    const long long started = nowUs();
    if (device == QLatin1String("lunip")) {
        desktop.start(QStringLiteral("IOparts/Lunip"), device);
        QVERIFY(!desktop.waitForWindow(QStringLiteral("^I/O パッド$")).isEmpty());
    } else {
        desktop.start(QStringLiteral("IOparts/Kesmo"), device);
        const QString plant = desktop.waitForWindow(QStringLiteral("^油温コントロール$"));
        QVERIFY(!plant.isEmpty());
        desktop.moveWindow(plant, kPlantAt.x(), kPlantAt.y());
        desktop.click(kPlantAt.x() + kPlantUse.x(), kPlantAt.y() + kPlantUse.y());
    }
    const TraceLine alone = desktop.waitForTrace(device, linkIs("waiting"), kSayWithinMs, started);
    QVERIFY2(alone.us, "a device started alone does not say that it waits");

    // ZANTO's output port stays 0, as it was on the clipboard: it writes nothing then, and only
    // its reads of the device's text show that it is there. Twice: once the device waits, it
    // sleeps until such a read wakes it.
    for (int round = 0; round < 2; ++round) {
        const long long starting = nowUs();
        const Desktop::Zanto zanto = desktop.startZanto(false);
        QVERIFY2(zanto.process, "ZANTO did not start exchanging");
        const long long exchanging = nowUs();
        // The device may see ZANTO before ZANTO's own trace says that it exchanges.
        const TraceLine there =
            desktop.waitForTrace(device, linkIs("exchanging"), kSayWithinMs, starting);
        QVERIFY2(there.us, "the device did not see ZANTO come");
        Desktop::wait(500);
        QVERIFY2(!desktop.waitForTrace(device, linkIs("waiting"), 0, there.us).us,
                 "the device said it waited while ZANTO exchanged");
        if (round == 0) {
            desktop.focus(zanto.window);
            desktop.keys({QStringLiteral("ctrl+q")}); // 終了
        } else {
            zanto.process->kill();
        }
        QVERIFY(ended(zanto.process));
        const long long gone = nowUs();
        const TraceLine waiting =
            desktop.waitForTrace(device, linkIs("waiting"), kSayWithinMs, gone);
        QVERIFY2(waiting.us, "the device did not see ZANTO go");
        std::printf("%s, round %d: saw ZANTO exchange %.0f ms after its trace said so, saw it "
                    "gone after %.0f ms\n",
                    qPrintable(device), round, (there.us - exchanging) / 1000.0,
                    (waiting.us - gone) / 1000.0);
    }
}

void DeviceLinkE2eTest::twoDevicesAtOnceAreCalledOut()
{
    Desktop desktop;
    const Desktop::Zanto zanto = desktop.startZanto(false);
    QVERIFY2(zanto.process, "ZANTO did not start exchanging");
    desktop.start(QStringLiteral("IOparts/Lunip"), QStringLiteral("lunip"));
    const QString pad = desktop.waitForWindow(QStringLiteral("^I/O パッド$"));
    QVERIFY(!pad.isEmpty());
    desktop.moveWindow(pad, kPadAt.x(), kPadAt.y());
    QVERIFY2(desktop
                 .waitForTrace(QStringLiteral("lunip"),
                               [](const TraceLine &l) { return l.event == "exchanged"; })
                 .us,
             "the pad did not exchange");

    QProcess *plant = desktop.start(QStringLiteral("IOparts/Kesmo"), QStringLiteral("kesmo"));
    const QString plantWindow = desktop.waitForWindow(QStringLiteral("^油温コントロール$"));
    QVERIFY(!plantWindow.isEmpty());
    desktop.moveWindow(plantWindow, kPlantAt.x(), kPlantAt.y());
    const long long both = nowUs();
    desktop.click(kPlantAt.x() + kPlantUse.x(), kPlantAt.y() + kPlantUse.y());
    // The pad writes 0 as its half, the plant 19H for 25 degrees.
    const TraceLine padSays =
        desktop.waitForTrace(QStringLiteral("lunip"), linkIs("crowded"), kSayWithinMs, both);
    const TraceLine plantSays =
        desktop.waitForTrace(QStringLiteral("kesmo"), linkIs("crowded"), kSayWithinMs, both);
    QVERIFY2(padSays.us, "the pad did not say that another device writes too");
    QVERIFY2(plantSays.us, "the plant did not say that another device writes too");

    plant->terminate();
    QVERIFY(ended(plant));
    const long long alone = nowUs();
    const TraceLine padAlone =
        desktop.waitForTrace(QStringLiteral("lunip"), linkIs("exchanging"), kSayWithinMs, alone);
    QVERIFY2(padAlone.us, "the pad still says that another device writes");
    std::printf("both devices said so after %.0f and %.0f ms; the pad alone again after %.0f ms\n",
                (padSays.us - both) / 1000.0, (plantSays.us - both) / 1000.0,
                (padAlone.us - alone) / 1000.0);
    // The exchange itself goes on: ZANTO still reads the pad's half.
    const std::optional<QString> text = desktop.clipboard();
    QVERIFY(text);
    QVERIFY2(zanto::isValidPortText(text->toStdString()), qPrintable(*text));
}

// Alone, the pad has nothing to do until the clipboard changes: its port trace stays silent.
// A text put on the clipboard then is answered at once.
void DeviceLinkE2eTest::padRestsUntilTheClipboardChanges()
{
    Desktop desktop;
    const long long started = nowUs();
    desktop.start(QStringLiteral("IOparts/Lunip"), QStringLiteral("lunip"));
    QVERIFY(!desktop.waitForWindow(QStringLiteral("^I/O パッド$")).isEmpty());
    const TraceLine waiting =
        desktop.waitForTrace(QStringLiteral("lunip"), linkIs("waiting"), kSayWithinMs, started);
    QVERIFY(waiting.us);
    for (int round = 0; round < 3; ++round) {
        // What the last change gave it to do (taking its text back, once) is done within ms.
        QVERIFY(desktop.waitForSilence(QStringLiteral("lunip"), 300, 3000));
        const long long quietFrom = nowUs();
        Desktop::wait(1000);
        int lines = 0;
        for (const TraceLine &line : desktop.trace(QStringLiteral("lunip")))
            lines += line.us > quietFrom;
        QCOMPARE(lines, 0);

        // Another program copies a sentence: the pad puts its own text in its place at once.
        // (A port text with another output half would look like the simulator, which the pad
        // would then wait a second for.)
        const long long written = nowUs();
        QVERIFY(desktop.setClipboard(QByteArray("a sentence copied in round ") +
                                     QByteArray::number(round)));
        const TraceLine answer = desktop.waitForTrace(
            QStringLiteral("lunip"), [](const TraceLine &l) { return l.event == "exchanged"; },
            kStallBoundMs * 4, written);
        QVERIFY2(answer.us, "the resting pad did not answer the new text");
        std::printf("the resting pad answered %.1f ms after xclip was started to write\n",
                    (answer.us - written) / 1000.0);
        QVERIFY(desktop
                    .waitForTrace(
                        QStringLiteral("lunip"),
                        [](const TraceLine &l) { return l.event == "rest"; }, 2000, answer.us)
                    .us);
        QCOMPARE(desktop.clipboard(), std::optional<QString>(QStringLiteral("0000000000000000")));
    }
}

int main(int argc, char **argv)
{
    return runE2eTest<DeviceLinkE2eTest>(argc, argv);
}

#include "device_link_e2e_test.moc"
