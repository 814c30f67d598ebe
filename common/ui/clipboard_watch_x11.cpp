#include "common/ui/clipboard_watch.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace zanto {

namespace {

// The XFixes extension's selection notices on a connection of our own: the server sends one
// whenever the CLIPBOARD selection gets an owner or loses it, and nothing otherwise, so a
// program that waits for them sleeps until the clipboard really changes.
class X11ClipboardWatch : public ClipboardWatch {
public:
    X11ClipboardWatch(xcb_connection_t *connection, std::uint8_t firstEvent, xcb_atom_t clipboard)
        : m_connection(connection), m_notifyType(firstEvent + XCB_XFIXES_SELECTION_NOTIFY),
          m_clipboard(clipboard),
          m_notifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { processEvents(); });
        // Setting up waited for replies, which may have queued events the socket no longer shows.
        QMetaObject::invokeMethod(
            this, [this] { processEvents(); }, Qt::QueuedConnection);
    }

    ~X11ClipboardWatch() override { xcb_disconnect(m_connection); }

private:
    void processEvents()
    {
        bool changedHands = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == m_notifyType &&
                reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event)->selection ==
                    m_clipboard)
                changedHands = true;
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection))
            m_notifier.setEnabled(false); // the server is gone: nothing more will come
        // A burst of notices read at once is one change for the program.
        if (changedHands)
            emit changed();
    }

    xcb_connection_t *m_connection;
    std::uint8_t m_notifyType;
    xcb_atom_t m_clipboard;
    QSocketNotifier m_notifier;
};

xcb_connection_t *connectToServer(const char *display, int *screenNumber)
{
    // An X server resets itself when its last client leaves and drops the connections made
    // during that reset; a few short retries ride it out.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        xcb_connection_t *connection = xcb_connect(display, screenNumber);
        if (connection && !xcb_connection_has_error(connection))
            return connection;
        if (connection)
            xcb_disconnect(connection);
    }
    return nullptr;
}

} // namespace

std::unique_ptr<ClipboardWatch> createX11ClipboardWatch(const char *display)
{
    int screenNumber = 0;
    xcb_connection_t *connection = connectToServer(display, &screenNumber);
    if (!connection)
        return nullptr;
    auto fail = [connection]() -> std::unique_ptr<ClipboardWatch> {
        xcb_disconnect(connection);
        return nullptr;
    };

    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!extension || !extension->present)
        return fail();
    // The client must say which version it speaks before the extension takes other requests;
    // selection notices came with version 1.
    xcb_xfixes_query_version_reply_t *version = xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, 1, 0), nullptr);
    if (!version)
        return fail();
    std::free(version);

    constexpr const char *kClipboard = "CLIPBOARD";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kClipboard)),
                        kClipboard),
        nullptr);
    if (!atom)
        return fail();
    const xcb_atom_t clipboard = atom->atom;
    std::free(atom);

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return fail();
    // Notices are sent to each client that asked, whichever window it named: the root serves.
    const xcb_void_cookie_t selected = xcb_xfixes_select_selection_input_checked(
        connection, screens.data->root, clipboard,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    if (xcb_generic_error_t *error = xcb_request_check(connection, selected)) {
        std::free(error);
        return fail();
    }
    return std::make_unique<X11ClipboardWatch>(connection, extension->first_event, clipboard);
}

} // namespace zanto
