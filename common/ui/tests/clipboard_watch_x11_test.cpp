// The clipboard watch and the port's count of reads by other programs, against a real X server,
// with xclip as the other program.
#include "common/ui/clipboard_watch.h"
#include "common/ui/clipboard_x11.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zanto;

namespace {

constexpr int kSkipped = 77;

void settle(int ms = 50)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs xclip while our event loop keeps answering its requests; its output.
QString xclip(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral("xclip"),
                  QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} +
                      arguments);
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("<xclip hung>");
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString xclipOut(const QString &target = QStringLiteral("UTF8_STRING"))
{
    return xclip({QStringLiteral("-o"), QStringLiteral("-t"), target});
}

// A client of the same server that takes the clipboard and goes away when told.
class Owner {
public:
    Owner()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char *name = "CLIPBOARD";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        m_clipboard = reply->atom;
        std::free(reply);
    }
    ~Owner() { leave(); }

    void take()
    {
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        roundTrip();
    }
    xcb_window_t owner()
    {
        xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr);
        const xcb_window_t window = reply ? reply->owner : XCB_NONE;
        std::free(reply);
        return window;
    }
    xcb_window_t window() const { return m_window; }
    // Asks for the clipboard as UTF-8 text without waiting.
    void ask()
    {
        if (!m_utf8) {
            const char *name = "UTF8_STRING";
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
            m_utf8 = reply->atom;
            std::free(reply);
        }
        xcb_convert_selection(m_connection, m_window, m_clipboard, m_utf8, m_utf8,
                              XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }
    // Waits for the answer to ask(); false when none came within `waitMs`.
    bool answered(int waitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < waitMs) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                QThread::usleep(200);
                continue;
            }
            const bool answer = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            std::free(event);
            if (answer)
                return true;
        }
        return false;
    }
    void leave()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        m_connection = nullptr;
    }

private:
    void roundTrip()
    {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0;
    xcb_atom_t m_utf8 = 0;
};

} // namespace

class ClipboardWatchX11Test : public QObject {
    Q_OBJECT

private slots:
    void signalsEachChangeOfHandsAndNothingElse();
    void countsTheTextReadsOfOtherProgramsOnly();
    void callsOnceAtTheNextReadByOthersInThisThread();
    void takeTextTakesTheClipboardBackWithTheSameText();
    void aReadThatMeetsAWriteIsAnsweredAtOnce();
};

void ClipboardWatchX11Test::signalsEachChangeOfHandsAndNothingElse()
{
    auto watch = createX11ClipboardWatch();
    QVERIFY(watch);
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    QSignalSpy changed(watch.get(), &ClipboardWatch::changed);
    settle();
    changed.clear();

    struct Step {
        const char *what;
        std::function<void()> act;
        bool notices;
    };
    Owner other;
    const std::vector<Step> steps = {
        {"our port writes", [&] { port->writeText(QStringLiteral("1000000000000000")); }, true},
        {"another program reads", [&] { xclipOut(); }, false},
        {"we read our own text and write it back",
         [&] {
             port->readText([&](std::optional<ClipboardText> text) {
                 if (text)
                     port->writeText(text->text);
             });
         },
         false},
        {"another program takes it", [&] { other.take(); }, true},
        {"its owner goes away", [&] { other.leave(); }, true},
        {"xclip puts a text on it", [&] { xclip({QStringLiteral("-i")}, "a copied sentence"); },
         true},
    };
    for (const Step &step : steps) {
        changed.clear();
        step.act();
        settle(150);
        QVERIFY2(changed.isEmpty() != step.notices, step.what);
    }
}

void ClipboardWatchX11Test::countsTheTextReadsOfOtherProgramsOnly()
{
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    QVERIFY(port->readsByOthers());
    const std::uint64_t before = *port->readsByOthers();
    QVERIFY(port->writeText(QStringLiteral("0000000011110000")));
    settle();
    QCOMPARE(xclipOut(), QStringLiteral("0000000011110000"));
    QCOMPARE(xclipOut(), QStringLiteral("0000000011110000"));
    // Asking which forms the text comes in reads no text.
    QVERIFY(xclipOut(QStringLiteral("TARGETS")).contains(QStringLiteral("UTF8_STRING")));
    bool answered = false;
    port->readText([&](std::optional<ClipboardText>) { answered = true; }); // our own read
    QTRY_VERIFY(answered);
    settle();
    QCOMPARE(*port->readsByOthers(), before + 2);

    // Once another program holds the clipboard, its readers are none of ours.
    xclip({QStringLiteral("-i")}, "someone else's text");
    settle();
    QCOMPARE(xclipOut(), QStringLiteral("someone else's text"));
    QCOMPARE(*port->readsByOthers(), before + 2);
}

void ClipboardWatchX11Test::callsOnceAtTheNextReadByOthersInThisThread()
{
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    QVERIFY(port->writeText(QStringLiteral("0000000000000001")));
    settle();
    int calls = 0;
    QThread *calledIn = nullptr;
    QVERIFY(port->callAtNextReadByOthers([&] {
        ++calls;
        calledIn = QThread::currentThread();
    }));
    settle(100);
    QCOMPARE(calls, 0);
    xclipOut();
    QTRY_COMPARE(calls, 1);
    QCOMPARE(calledIn, QThread::currentThread());
    xclipOut();
    settle();
    QCOMPARE(calls, 1);

    // A call still waiting goes with the port.
    QVERIFY(port->callAtNextReadByOthers([&] { ++calls; }));
    port.reset();
    settle();
    QCOMPARE(calls, 1);
}

void ClipboardWatchX11Test::takeTextTakesTheClipboardBackWithTheSameText()
{
    auto device = createX11ClipboardPort();
    auto simulator = createX11ClipboardPort();
    QVERIFY(device && simulator);
    Owner watcher;
    const QString text = QStringLiteral("0001100100000111");
    QVERIFY(simulator->writeText(text));
    settle();
    const xcb_window_t simulatorWindow = watcher.owner();

    // Inside the read's answer: writeText leaves the unchanged text out, takeText does not.
    const auto exchange = [&](bool take) {
        bool done = false;
        device->readText([&](std::optional<ClipboardText> read) {
            QVERIFY(read);
            QCOMPARE(read->text, text);
            QVERIFY(take ? device->takeText(read->text) : device->writeText(read->text));
            done = true;
        });
        QTRY_VERIFY(done);
        settle();
    };
    exchange(false);
    QCOMPARE(watcher.owner(), simulatorWindow);
    exchange(true);
    QVERIFY(watcher.owner() != simulatorWindow);
    QVERIFY(watcher.owner() != XCB_NONE);
    const std::uint64_t before = *device->readsByOthers();
    bool read = false;
    simulator->readText(
        [&](std::optional<ClipboardText> answer) { read = answer && answer->text == text; });
    QTRY_VERIFY(read);
    QCOMPARE(*device->readsByOthers(), before + 1);
}

// Another program's request that arrives while the port writes may be read off the socket by the
// write itself; the server thread must still answer it, not leave it until something else comes.
// The race is narrow: many rounds, each a request and a write at once.
void ClipboardWatchX11Test::aReadThatMeetsAWriteIsAnsweredAtOnce()
{
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    Owner reader;
    int late = 0;
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    for (; rounds < 10000 && clock.elapsed() < 20000; ++rounds) {
        QVERIFY(port->writeText(QString::number(rounds)));
        reader.ask();
        QThread::usleep(rounds % 50); // lands anywhere around the server thread's waking
        QVERIFY(port->writeText(QStringLiteral("x%1").arg(rounds)));
        late += !reader.answered(500);
    }
    std::printf("%d of %d reads met by a write went unanswered for 500 ms\n", late, rounds);
    QCOMPARE(late, 0);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("SKIP: DISPLAY is not set; this test needs an X server (run it under xvfb-run)");
        return kSkipped;
    }
    QCoreApplication app(argc, argv);
    ClipboardWatchX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "clipboard_watch_x11_test.moc"
