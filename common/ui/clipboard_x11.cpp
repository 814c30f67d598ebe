#include "common/ui/clipboard_x11.h"

#include <QByteArray>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace zanto {

namespace {

// A port text is sixteen characters; reading 4 KiB is plenty to tell any other text from one.
constexpr std::uint32_t kReadLimitWords = 1024;
// Texts we hand out in one piece; the exchanges write sixteen characters or nothing.
constexpr int kWriteLimitBytes = 64 * 1024;
// A property that received an incremental transfer stays out of use until the sender is done.
constexpr int kDrainQuietMs = 2000;
// Properties on our window that receive conversions, taken in turn so that a late answer to an
// abandoned read cannot be taken for the answer to a newer one.
constexpr int kReadProperties = 8;

struct Atoms {
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t utf8 = XCB_NONE;
    xcb_atom_t text = XCB_NONE;
    xcb_atom_t targets = XCB_NONE;
    xcb_atom_t incr = XCB_NONE;
    std::array<xcb_atom_t, kReadProperties> readProperty{};
};

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    if (!reply)
        return XCB_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// A connection to the X server with one small input-only window on it.
struct Connection {
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = XCB_NONE;
};

std::optional<Connection> connectWithWindow(const char *display, std::uint32_t eventMask)
{
    // An X server resets itself when its last client leaves and drops the connections made
    // during that reset; a few short retries ride it out.
    int screenNumber = 0;
    xcb_connection_t *connection = nullptr;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        connection = xcb_connect(display, &screenNumber);
        if (connection && !xcb_connection_has_error(connection))
            break;
        if (connection)
            xcb_disconnect(connection);
        connection = nullptr;
    }
    if (!connection)
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &eventMask);
    xcb_flush(connection);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    return Connection{connection, window};
}

// Two connections: reads are made on the first, in the window's thread, and never wait; the
// selection is owned through the second, whose requests a thread of its own answers, so that
// other programs get our text even while the window's thread waits, above all inside Qt's own
// clipboard read of a paste into one of our text boxes, which would otherwise wait on us.
class X11ClipboardPort : public ClipboardPort {
public:
    X11ClipboardPort(Connection reader, Connection owner, const Atoms &atoms, int timeoutMs);
    ~X11ClipboardPort() override;

    void readText(ReadDone done) override;
    bool writeText(const QString &text) override;
    std::optional<std::uint64_t> readsByOthers() const override { return m_readsByOthers.load(); }
    bool callAtNextReadByOthers(std::function<void()> read) override;
    bool takeText(const QString &text) override;
    bool holdsText() override
    {
        const std::lock_guard lock(m_ownLock);
        return m_owned;
    }

private:
    struct PendingRead {
        ReadDone done;
        xcb_atom_t property = XCB_NONE;
        xcb_atom_t target = XCB_NONE;
    };

    // Reading, in the window's thread.
    bool usable();
    void processEvents();
    void processLater();
    void handle(const xcb_generic_event_t *event);
    void onSelectionNotify(const xcb_selection_notify_event_t *notify);
    void onPropertyNotify(const xcb_property_notify_event_t *change);
    void requestConversion();
    void finishRead(std::optional<ClipboardText> result);
    void deliver(ReadDone &done, std::optional<ClipboardText> result);
    xcb_atom_t nextReadProperty();

    // Owning, in the server thread.
    void serve();
    void wakeServer();
    void onSelectionRequest(const xcb_selection_request_event_t *request);

    xcb_connection_t *m_connection;
    xcb_window_t m_window;
    xcb_connection_t *m_ownerConnection;
    xcb_window_t m_ownerWindow;
    Atoms m_atoms;
    QSocketNotifier m_notifier;
    QTimer m_deadline;
    QTimer m_drainQuiet;
    bool m_processPosted = false;

    std::optional<PendingRead> m_pending;
    // The text a read is handing to its caller at this moment. The exchanges write back what they
    // read when nothing changed; that write is left out, because it would leave the clipboard as
    // it is and only move its ownership, which costs every program a round of wake-ups per tick.
    std::optional<QByteArray> m_answering;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_nextProperty = 0;
    xcb_atom_t m_drainProperty = XCB_NONE;

    // What we own, shared between the window's thread, which writes, and the server thread.
    std::mutex m_ownLock;
    bool m_owned = false;
    QByteArray m_ownText;
    unsigned m_ownSequence = 0;

    // Reads of our text by other programs, counted by the server thread.
    std::atomic<std::uint64_t> m_readsByOthers{0};
    std::mutex m_readWatchLock;
    std::function<void()> m_atNextRead;

    int m_wakeFd = -1;
    std::atomic<bool> m_stopping{false};
    std::thread m_server;
};

X11ClipboardPort::X11ClipboardPort(Connection reader, Connection owner, const Atoms &atoms,
                                   int timeoutMs)
    : m_connection(reader.connection), m_window(reader.window),
      m_ownerConnection(owner.connection), m_ownerWindow(owner.window), m_atoms(atoms),
      m_notifier(xcb_get_file_descriptor(reader.connection), QSocketNotifier::Read)
{
    QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier,
                     [this] { processEvents(); });
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(timeoutMs);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_notifier,
                     [this] { finishRead(std::nullopt); });
    m_drainQuiet.setSingleShot(true);
    m_drainQuiet.setInterval(kDrainQuietMs);
    QObject::connect(&m_drainQuiet, &QTimer::timeout, &m_notifier,
                     [this] { m_drainProperty = XCB_NONE; });
    // Setting up waited for replies, which may have queued events the socket no longer shows.
    processLater();
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_server = std::thread([this] { serve(); });
}

X11ClipboardPort::~X11ClipboardPort()
{
    // The server thread has answered every request that had arrived; it stops at once.
    m_pending.reset();
    m_stopping = true;
    wakeServer();
    m_server.join();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    xcb_disconnect(m_ownerConnection);
    xcb_disconnect(m_connection);
}

// ---- reading

bool X11ClipboardPort::usable()
{
    if (!xcb_connection_has_error(m_connection) && !xcb_connection_has_error(m_ownerConnection))
        return true;
    m_notifier.setEnabled(false);
    const std::lock_guard lock(m_ownLock);
    m_owned = false;
    return false;
}

void X11ClipboardPort::processLater()
{
    if (m_processPosted)
        return;
    m_processPosted = true;
    QMetaObject::invokeMethod(
        &m_notifier,
        [this] {
            m_processPosted = false;
            processEvents();
        },
        Qt::QueuedConnection);
}

void X11ClipboardPort::processEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        handle(event);
        std::free(event);
    }
    if (!usable() && m_pending)
        finishRead(std::nullopt);
}

void X11ClipboardPort::handle(const xcb_generic_event_t *event)
{
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_NOTIFY:
        onSelectionNotify(reinterpret_cast<const xcb_selection_notify_event_t *>(event));
        break;
    case XCB_PROPERTY_NOTIFY:
        onPropertyNotify(reinterpret_cast<const xcb_property_notify_event_t *>(event));
        break;
    default:
        break;
    }
}

void X11ClipboardPort::onSelectionNotify(const xcb_selection_notify_event_t *notify)
{
    if (notify->requestor != m_window || notify->selection != m_atoms.clipboard)
        return;
    if (!m_pending) {
        if (notify->property != XCB_NONE)
            xcb_delete_property(m_connection, m_window, notify->property);
        return;
    }
    if (notify->property == XCB_NONE) {
        if (notify->target != m_pending->target)
            return; // a refusal of an abandoned read
        if (m_pending->target == m_atoms.utf8) {
            // Older programs offer only Latin-1 text.
            m_pending->target = XCB_ATOM_STRING;
            requestConversion();
            return;
        }
        // No owner, or an owner without text: the clipboard holds no text.
        finishRead(ClipboardText{});
        return;
    }
    if (notify->property != m_pending->property) {
        xcb_delete_property(m_connection, m_window, notify->property);
        return; // the answer to an abandoned read
    }

    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 1, m_window, notify->property, XCB_GET_PROPERTY_TYPE_ANY,
                         0, kReadLimitWords),
        nullptr);
    // Events that came along with the reply are taken by the loop of processEvents, which is
    // where every event handler runs.
    if (!reply) {
        finishRead(std::nullopt);
        return;
    }
    if (reply->type == m_atoms.incr) {
        // The owner sends its text in pieces, so it is long, longer than any port text. Let the
        // transfer run to its end on this property so that the owner is not left waiting.
        std::free(reply);
        m_drainProperty = notify->property;
        m_drainQuiet.start();
        finishRead(ClipboardText{QString(), true});
        return;
    }
    ClipboardText result;
    if (reply->format == 8) {
        const char *data = static_cast<const char *>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        result.text = reply->type == XCB_ATOM_STRING ? QString::fromLatin1(data, length)
                                                     : QString::fromUtf8(data, length);
    }
    result.cut = reply->bytes_after > 0;
    if (result.cut)
        xcb_delete_property(m_connection, m_window, notify->property);
    std::free(reply);
    finishRead(result);
}

void X11ClipboardPort::onPropertyNotify(const xcb_property_notify_event_t *change)
{
    if (change->window != m_window || change->atom != m_drainProperty ||
        change->state != XCB_PROPERTY_NEW_VALUE)
        return;
    // Each deletion asks the sender for its next piece; the last piece is empty.
    xcb_delete_property(m_connection, m_window, change->atom);
    xcb_flush(m_connection);
    m_drainQuiet.start();
}

xcb_atom_t X11ClipboardPort::nextReadProperty()
{
    for (int tries = 0; tries < kReadProperties; ++tries) {
        const xcb_atom_t property = m_atoms.readProperty[m_nextProperty];
        m_nextProperty = (m_nextProperty + 1) % kReadProperties;
        if (property != m_drainProperty)
            return property;
    }
    return m_atoms.readProperty[0];
}

void X11ClipboardPort::requestConversion()
{
    xcb_convert_selection(m_connection, m_window, m_atoms.clipboard, m_pending->target,
                          m_pending->property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void X11ClipboardPort::readText(ReadDone done)
{
    if (m_pending || !usable()) {
        done(std::nullopt); // the previous read is still unanswered: this one is dropped
        return;
    }
    std::optional<QByteArray> own;
    {
        const std::lock_guard lock(m_ownLock);
        if (m_owned)
            own = m_ownText;
    }
    if (own) {
        deliver(done, ClipboardText{QString::fromUtf8(*own), false});
        return;
    }
    m_pending = PendingRead{std::move(done), nextReadProperty(), m_atoms.utf8};
    requestConversion();
    m_deadline.start();
}

void X11ClipboardPort::finishRead(std::optional<ClipboardText> result)
{
    m_deadline.stop();
    if (!m_pending)
        return;
    ReadDone done = std::move(m_pending->done);
    m_pending.reset();
    deliver(done, std::move(result));
}

void X11ClipboardPort::deliver(ReadDone &done, std::optional<ClipboardText> result)
{
    std::optional<QByteArray> answering;
    if (result && !result->cut)
        answering = result->text.toUtf8();
    // A read may be made from inside another read's callback.
    std::optional<QByteArray> outer = std::exchange(m_answering, std::move(answering));
    const std::weak_ptr<bool> alive = m_alive;
    done(std::move(result));
    if (!alive.expired())
        m_answering = std::move(outer);
}

bool X11ClipboardPort::writeText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > kWriteLimitBytes || !usable())
        return false;
    if (m_answering && *m_answering == utf8)
        return true; // the clipboard holds this text already
    {
        // Held across the request, so that the server thread compares a SelectionClear with the
        // sequence number of the request it may follow.
        const std::lock_guard lock(m_ownLock);
        m_ownText = utf8;
        const xcb_void_cookie_t cookie = xcb_set_selection_owner(
            m_ownerConnection, m_ownerWindow, m_atoms.clipboard, XCB_CURRENT_TIME);
        m_ownSequence = cookie.sequence;
        m_owned = true;
    }
    const bool flushed = xcb_flush(m_ownerConnection) > 0;
    // Flushing may have read a request of another program into the connection's queue, where
    // the server thread's poll of the socket no longer sees it: it would wait there, unanswered,
    // until something else came. Wake the thread to look at the queue.
    wakeServer();
    return flushed && usable();
}

bool X11ClipboardPort::takeText(const QString &text)
{
    // Without the text being answered, writeText leaves nothing out.
    std::optional<QByteArray> answering = std::exchange(m_answering, std::nullopt);
    const bool taken = writeText(text);
    m_answering = std::move(answering);
    return taken;
}

bool X11ClipboardPort::callAtNextReadByOthers(std::function<void()> read)
{
    if (!usable())
        return false;
    const std::lock_guard lock(m_readWatchLock);
    m_atNextRead = std::move(read);
    return true;
}

// ---- owning

void X11ClipboardPort::wakeServer()
{
    if (m_wakeFd < 0)
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void X11ClipboardPort::serve()
{
    pollfd watched[2] = {{xcb_get_file_descriptor(m_ownerConnection), POLLIN, 0},
                         {m_wakeFd, POLLIN, 0}};
    const nfds_t count = m_wakeFd >= 0 ? 2 : 1;
    while (!m_stopping) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_ownerConnection)) {
            switch (event->response_type & 0x7f) {
            case XCB_SELECTION_REQUEST:
                onSelectionRequest(reinterpret_cast<const xcb_selection_request_event_t *>(event));
                break;
            case XCB_SELECTION_CLEAR: {
                // Only a clear that the server generated after our latest SetSelectionOwner
                // means that somebody else owns the clipboard now; an older one was undone by
                // that request.
                const auto *clear = reinterpret_cast<const xcb_selection_clear_event_t *>(event);
                const std::lock_guard lock(m_ownLock);
                if (event->full_sequence >= m_ownSequence &&
                    clear->selection == m_atoms.clipboard && clear->owner == m_ownerWindow)
                    m_owned = false;
                break;
            }
            default:
                // Errors of requests nobody waits for (a requestor that vanished) need no action.
                break;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(m_ownerConnection))
            return;
        // Without the wake-up descriptor, look for a stop now and then.
        if (::poll(watched, count, count == 2 ? -1 : 100) > 0 && count == 2 &&
            (watched[1].revents & POLLIN)) {
            std::uint64_t wakes = 0;
            [[maybe_unused]] const ssize_t got = ::read(m_wakeFd, &wakes, sizeof wakes);
        }
    }
}

void X11ClipboardPort::onSelectionRequest(const xcb_selection_request_event_t *request)
{
    const xcb_atom_t property = request->property == XCB_NONE ? request->target : request->property;
    bool owned = false;
    QByteArray ownText;
    {
        const std::lock_guard lock(m_ownLock);
        owned = m_owned;
        ownText = m_ownText;
    }
    xcb_connection_t *c = m_ownerConnection;
    bool answered = false;
    if (owned && request->selection == m_atoms.clipboard && request->owner == m_ownerWindow) {
        if (request->target == m_atoms.targets) {
            const std::array<xcb_atom_t, 4> offered{m_atoms.targets, m_atoms.utf8,
                                                    XCB_ATOM_STRING, m_atoms.text};
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                XCB_ATOM_ATOM, 32, offered.size(), offered.data());
            answered = true;
        } else if (request->target == m_atoms.utf8 || request->target == m_atoms.text) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                m_atoms.utf8, 8, ownText.size(), ownText.constData());
            answered = true;
        } else if (request->target == XCB_ATOM_STRING) {
            const QByteArray latin1 = QString::fromUtf8(ownText).toLatin1();
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                XCB_ATOM_STRING, 8, latin1.size(), latin1.constData());
            answered = true;
        }
    }
    if (answered && request->target != m_atoms.targets && request->requestor != m_window) {
        ++m_readsByOthers;
        std::function<void()> read;
        {
            const std::lock_guard lock(m_readWatchLock);
            read = std::exchange(m_atNextRead, nullptr);
        }
        // To the window's thread; the port's destructor stops this thread before the notifier
        // goes, and a call still queued then goes with it.
        if (read)
            QMetaObject::invokeMethod(&m_notifier, std::move(read), Qt::QueuedConnection);
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = answered ? property : XCB_NONE;
    xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&notify));
    xcb_flush(c);
}

} // namespace

std::unique_ptr<ClipboardPort> createX11ClipboardPort(const char *display, int timeoutMs)
{
    std::optional<Connection> reader = connectWithWindow(display, XCB_EVENT_MASK_PROPERTY_CHANGE);
    if (!reader)
        return nullptr;
    std::optional<Connection> owner = connectWithWindow(display, XCB_EVENT_MASK_NO_EVENT);
    if (!owner) {
        xcb_disconnect(reader->connection);
        return nullptr;
    }
    xcb_connection_t *connection = reader->connection;
    Atoms atoms;
    atoms.clipboard = internAtom(connection, "CLIPBOARD");
    atoms.utf8 = internAtom(connection, "UTF8_STRING");
    atoms.text = internAtom(connection, "TEXT");
    atoms.targets = internAtom(connection, "TARGETS");
    atoms.incr = internAtom(connection, "INCR");
    for (int i = 0; i < kReadProperties; ++i) {
        const std::string name = "ZANTO_PORT_" + std::to_string(i);
        atoms.readProperty[i] = internAtom(connection, name.c_str());
    }
    if (atoms.clipboard == XCB_NONE || atoms.utf8 == XCB_NONE || atoms.targets == XCB_NONE) {
        xcb_disconnect(owner->connection);
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::make_unique<X11ClipboardPort>(*reader, *owner, atoms, timeoutMs);
}

} // namespace zanto
