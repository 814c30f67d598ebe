// A hostile third program on the clipboard, for the end-to-end tests: it takes the CLIPBOARD
// selection every millisecond, and either answers every request with foreign text ("flood") or
// answers none at all ("mute"), the way a hung or badly written program on a student's desktop
// would; or it takes the selection once and answers nothing, also after it lost it ("silent"),
// like a program that hangs right after a copy. It runs until it is killed and prints "ready"
// once it owns the clipboard.
//
//   hostile_clipboard_owner flood|mute|silent
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

struct Atoms {
    xcb_atom_t clipboard, utf8, targets;
};

// Hands over the foreign text, or refuses a target that is not text.
void answer(xcb_connection_t *c, const Atoms &atoms, const xcb_selection_request_event_t *request,
            const std::string &text)
{
    xcb_atom_t property = request->property;
    if (property == XCB_ATOM_NONE) // an obsolete requestor: the target names the property
        property = request->target;
    if (request->target == atoms.targets) {
        const xcb_atom_t offered[] = {atoms.targets, atoms.utf8, XCB_ATOM_STRING};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM,
                            32, 3, offered);
    } else if (request->target == atoms.utf8 || request->target == XCB_ATOM_STRING) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target,
                            8, static_cast<uint32_t>(text.size()), text.data());
    } else {
        property = XCB_ATOM_NONE;
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = property;
    xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&notify));
}

} // namespace

int main(int argc, char **argv)
{
    const bool silent = argc == 2 && std::strcmp(argv[1], "silent") == 0;
    const bool mute = silent || (argc == 2 && std::strcmp(argv[1], "mute") == 0);
    if (argc != 2 || (!mute && std::strcmp(argv[1], "flood") != 0)) {
        std::fprintf(stderr, "usage: hostile_clipboard_owner flood|mute|silent\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "hostile_clipboard_owner: no X server\n");
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const Atoms atoms{atom(c, "CLIPBOARD"), atom(c, "UTF8_STRING"), atom(c, "TARGETS")};

    bool announced = false;
    unsigned long round = 0;
    for (;;) {
        if (!silent || round == 0) {
            xcb_set_selection_owner(c, window, atoms.clipboard, XCB_CURRENT_TIME);
            xcb_flush(c);
        }
        if (!announced) {
            xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                c, xcb_get_selection_owner(c, atoms.clipboard), nullptr);
            if (owner && owner->owner == window) {
                std::puts("ready");
                std::fflush(stdout);
                announced = true;
            }
            std::free(owner);
        }
        // Requests are read either way, so that the server never has to hold them for us; the
        // mute owner simply never sends the notification that a reader waits for.
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST && !mute)
                answer(c, atoms, reinterpret_cast<xcb_selection_request_event_t *>(event),
                       "foreign text " + std::to_string(round));
            std::free(event);
        }
        xcb_flush(c);
        if (xcb_connection_has_error(c))
            return 1;
        ++round;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
