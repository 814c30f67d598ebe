// The X11 clipboard port against a real X server, with xclip as the other program.
#include "common/ui/clipboard_x11.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zanto;

namespace {

constexpr int kSkipped = 77;

// Runs the event loop until the read is answered; the read may answer at once.
std::optional<ClipboardText> readNow(ClipboardPort &port, int waitMs = 2000)
{
    bool answered = false;
    std::optional<ClipboardText> result;
    port.readText([&](std::optional<ClipboardText> text) {
        answered = true;
        result = std::move(text);
    });
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < waitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!answered)
        qWarning("read not answered within %d ms", waitMs);
    return result;
}

// Lets the server's notices of a change of owner reach every connection of this process.
void settle(int ms = 20)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// xclip's parent may end before its child has taken the clipboard: wait for the text to arrive.
std::optional<ClipboardText> readOnceArrived(ClipboardPort &port, const QString &expected)
{
    std::optional<ClipboardText> text;
    for (int attempt = 0; attempt < 100; ++attempt) {
        text = readNow(port);
        if (text && text->text == expected)
            break;
        settle(10);
    }
    return text;
}

// xclip -o with a target, run while our event loop keeps answering its requests.
QString xclipOut(const QString &target = QStringLiteral("UTF8_STRING"))
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                 QStringLiteral("-t"), target});
    QElapsedTimer clock;
    clock.start();
    while (xclip.state() != QProcess::NotRunning && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        return QStringLiteral("<xclip hung>");
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// xclip -i: it stays in the background as the owner until somebody else takes the clipboard.
void xclipIn(const QByteArray &text)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-i")});
    xclip.write(text);
    xclip.closeWriteChannel();
    QVERIFY(xclip.waitForFinished(5000)); // the parent ends once its child owns the selection
}

// A raw client of the same server, for owners that never answer and for an empty clipboard.
class RawClient {
public:
    RawClient()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1,
                          0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char *name = "CLIPBOARD";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        m_clipboard = reply->atom;
        std::free(reply);
    }
    ~RawClient() { xcb_disconnect(m_connection); }

    // Takes the clipboard and then never reads its events, like a program that hangs.
    void ownAndHang() { setOwner(m_window); }
    void clearOwner() { setOwner(XCB_NONE); }
    // Asks for the clipboard as UTF-8 text and waits for the answer right here, without running
    // the event loop, as Qt's own clipboard read of a paste does; nullopt after `waitMs`.
    std::optional<QByteArray> readBlocking(int waitMs)
    {
        const char *name = "UTF8_STRING";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t utf8 = atom->atom;
        std::free(atom);
        xcb_convert_selection(m_connection, m_window, m_clipboard, utf8, utf8, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < waitMs) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
                ::poll(&fd, 1, 5);
                continue;
            }
            const bool answer = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            const xcb_atom_t property =
                answer ? reinterpret_cast<xcb_selection_notify_event_t *>(event)->property : 0;
            std::free(event);
            if (!answer)
                continue;
            if (property == XCB_NONE)
                return QByteArray();
            xcb_get_property_reply_t *reply = xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                 1024),
                nullptr);
            QByteArray text;
            if (reply)
                text = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
            std::free(reply);
            return text;
        }
        return std::nullopt;
    }

    xcb_window_t owner()
    {
        xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr);
        const xcb_window_t window = reply ? reply->owner : XCB_NONE;
        std::free(reply);
        return window;
    }

private:
    void setOwner(xcb_window_t owner)
    {
        xcb_set_selection_owner(m_connection, owner, m_clipboard, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection),
                                            nullptr)); // a round trip: the request is done
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0;
};

} // namespace

class ClipboardX11Test : public QObject {
    Q_OBJECT

private slots:
    void otherProgramsReadOurText_data();
    void otherProgramsReadOurText();
    void weReadOtherProgramsText();
    void emptyClipboardReadsAsEmptyText();
    void ownershipFollowsTheLastWriter();
    void writingBackTheTextJustReadKeepsTheOwner();
    void ourTextIsServedWhileThisThreadWaits();
    void longTextsAreReportedCut_data();
    void longTextsAreReportedCut();
    void unansweredReadFailsWithoutBlocking();
    void readWhileAReadIsPendingFailsAtOnce();
};

void ClipboardX11Test::otherProgramsReadOurText_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("UTF8_STRING") << "UTF8_STRING" << "1000000100001111";
    QTest::newRow("STRING") << "STRING" << "1000000100001111";
    QTest::newRow("TEXT") << "TEXT" << "1000000100001111";
    QTest::newRow("TARGETS") << "TARGETS" << "TARGETS\nUTF8_STRING\nSTRING\nTEXT\n";
}

void ClipboardX11Test::otherProgramsReadOurText()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    QVERIFY(port->writeText(QStringLiteral("1000000100001111")));
    QCOMPARE(xclipOut(target), expected);
}

void ClipboardX11Test::weReadOtherProgramsText()
{
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    xclipIn("0000111100000000");
    const auto text = readOnceArrived(*port, QStringLiteral("0000111100000000"));
    QVERIFY(text);
    QCOMPARE(text->text, QStringLiteral("0000111100000000"));
    QVERIFY(!text->cut);

    xclipIn("ポート");
    const auto japanese = readOnceArrived(*port, QStringLiteral("ポート"));
    QVERIFY(japanese);
    QCOMPARE(japanese->text, QStringLiteral("ポート"));
    port->writeText(QString()); // ends the xclip still serving
}

void ClipboardX11Test::emptyClipboardReadsAsEmptyText()
{
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    RawClient().clearOwner();
    const auto text = readNow(*port);
    QVERIFY(text);
    QCOMPARE(text->text, QString());
    QVERIFY(!text->cut);

    QVERIFY(port->writeText(QString()));
    QCOMPARE(xclipOut(), QString());
}

void ClipboardX11Test::ownershipFollowsTheLastWriter()
{
    auto a = createX11ClipboardPort();
    auto b = createX11ClipboardPort();
    QVERIFY(a && b);
    for (int round = 0; round < 20; ++round) {
        ClipboardPort &writer = round % 2 ? *a : *b;
        ClipboardPort &reader = round % 2 ? *b : *a;
        const QString text = QString::number(round);
        QVERIFY(writer.writeText(text));
        settle();
        const auto seen = readNow(reader);
        QVERIFY(seen);
        QCOMPARE(seen->text, text);
        const auto own = readNow(writer);
        QVERIFY(own);
        QCOMPARE(own->text, text);
    }
    QCOMPARE(xclipOut(), QStringLiteral("19"));
}

// An exchange that changes nothing writes back what it read; the clipboard must not change hands
// for it, while a changed text still takes the clipboard at once.
void ClipboardX11Test::writingBackTheTextJustReadKeepsTheOwner()
{
    auto device = createX11ClipboardPort();
    auto simulator = createX11ClipboardPort();
    QVERIFY(device && simulator);
    RawClient watcher;
    QVERIFY(device->writeText(QStringLiteral("1000101000000000")));
    settle();
    const xcb_window_t deviceWindow = watcher.owner();
    QVERIFY(deviceWindow != XCB_NONE);

    const auto exchange = [&](const QString &reply) {
        bool wrote = false;
        bool answered = false;
        simulator->readText([&](std::optional<ClipboardText> text) {
            answered = true;
            wrote = text && simulator->writeText(reply);
        });
        QElapsedTimer clock;
        clock.start();
        while (!answered && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        settle();
        return wrote;
    };

    QVERIFY(exchange(QStringLiteral("1000101000000000")));
    QCOMPARE(watcher.owner(), deviceWindow);
    QCOMPARE(xclipOut(), QStringLiteral("1000101000000000"));

    QVERIFY(exchange(QStringLiteral("1000101000000001")));
    QVERIFY(watcher.owner() != deviceWindow);
    QCOMPARE(xclipOut(), QStringLiteral("1000101000000001"));
    const auto seen = readNow(*device);
    QVERIFY(seen);
    QCOMPARE(seen->text, QStringLiteral("1000101000000001"));
}

// A paste into one of our own text boxes makes Qt read the clipboard and wait in this thread;
// the owner, our port, must answer without this thread's event loop.
void ClipboardX11Test::ourTextIsServedWhileThisThreadWaits()
{
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    QVERIFY(port->writeText(QStringLiteral("0000000011110000")));
    RawClient paste;
    QElapsedTimer clock;
    clock.start();
    const std::optional<QByteArray> text = paste.readBlocking(3000);
    QVERIFY2(text, qPrintable(QStringLiteral("no answer in %1 ms").arg(clock.elapsed())));
    QCOMPARE(*text, QByteArray("0000000011110000"));
}

void ClipboardX11Test::longTextsAreReportedCut_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("5000 characters, one transfer") << 5000;
    QTest::newRow("4 MiB, incremental transfer") << 4 * 1024 * 1024;
}

void ClipboardX11Test::longTextsAreReportedCut()
{
    QFETCH(int, size);
    auto port = createX11ClipboardPort();
    QVERIFY(port);
    xclipIn(QByteArray(size, '1'));
    std::optional<ClipboardText> text;
    for (int attempt = 0; attempt < 100 && !(text && text->cut); ++attempt) {
        text = readNow(*port);
        settle(10);
    }
    QVERIFY(text);
    QVERIFY(text->cut);
    QVERIFY(text->text.size() < size);
    // Taking the clipboard back works at once, and others read our text.
    QVERIFY(port->writeText(QStringLiteral("0000000000000000")));
    QCOMPARE(xclipOut(), QStringLiteral("0000000000000000"));
}

void ClipboardX11Test::unansweredReadFailsWithoutBlocking()
{
    auto port = createX11ClipboardPort(nullptr, 50);
    QVERIFY(port);
    RawClient hung;
    hung.ownAndHang();

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    bool failed = false;
    port->readText([&](std::optional<ClipboardText> text) {
        answered = true;
        failed = !text;
    });
    QVERIFY(!answered);
    QTRY_VERIFY_WITH_TIMEOUT(answered, 2000);
    const qint64 elapsed = clock.elapsed();
    QVERIFY(failed);
    QVERIFY2(elapsed >= 40 && elapsed < 500, qPrintable(QString::number(elapsed)));
    QVERIFY2(ticks >= 5, "the event loop kept running while the read waited");

    // The port still works: it takes the clipboard from the hung owner.
    QVERIFY(port->writeText(QStringLiteral("ok")));
    QCOMPARE(xclipOut(), QStringLiteral("ok"));
}

void ClipboardX11Test::readWhileAReadIsPendingFailsAtOnce()
{
    auto port = createX11ClipboardPort(nullptr, 200);
    QVERIFY(port);
    RawClient hung;
    hung.ownAndHang();
    int first = 0;
    port->readText([&](std::optional<ClipboardText> text) { first = text ? 1 : -1; });
    int second = 0;
    port->readText([&](std::optional<ClipboardText> text) { second = text ? 1 : -1; });
    QCOMPARE(second, -1);
    QCOMPARE(first, 0);
    QTRY_COMPARE_WITH_TIMEOUT(first, -1, 2000);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("SKIP: DISPLAY is not set; this test needs an X server (run it under xvfb-run)");
        return kSkipped;
    }
    QCoreApplication app(argc, argv);
    ClipboardX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "clipboard_x11_test.moc"
