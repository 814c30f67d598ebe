#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zanto {

// What a clipboard read delivers. Long texts are cut: a port exchange only ever has to see that
// such a text is not one of its sixteen-character texts.
struct ClipboardText {
    QString text;     // the text, or its beginning when cut
    bool cut = false; // the clipboard holds more than `text`
};

// The desktop clipboard as the port exchanges of the simulator and the device programs use it:
// one plain text that every program can read and replace. A read never blocks the caller: the
// answer comes through a callback, and a clipboard whose owner does not answer in time counts as
// a failed read, so that a busy or dying program cannot stall the window that asks.
class ClipboardPort {
public:
    using ReadDone = std::function<void(std::optional<ClipboardText>)>;

    virtual ~ClipboardPort() = default;

    // Asks for the clipboard text. `done` runs exactly once, with the text or with nullopt for a
    // failed read; it may run before readText returns or later from the event loop. It never runs
    // after the port has been destroyed.
    virtual void readText(ReadDone done) = 0;

    // Replaces the clipboard text; false when the clipboard could not be taken.
    virtual bool writeText(const QString &text) = 0;

    // What a device needs to tell whether the simulator is there. The defaults are those of a
    // clipboard that says nothing of its readers.

    // How many times other programs have read the text this port put on the clipboard, since
    // the port was made; nullopt where the clipboard does not tell.
    virtual std::optional<std::uint64_t> readsByOthers() const { return std::nullopt; }
    // Calls `read` once, later, from the event loop, at the next such read; false (and `read`
    // is dropped) where the clipboard does not tell. A newer call replaces a waiting one.
    virtual bool callAtNextReadByOthers(std::function<void()> read)
    {
        (void)read;
        return false;
    }
    // As writeText, but the text becomes this program's own also when the clipboard holds it
    // already, held by another program: after it the others read the text from us.
    virtual bool takeText(const QString &text) { return writeText(text); }
    // Whether the clipboard holds the text this port put there, as far as the port knows; false
    // where the clipboard does not tell.
    virtual bool holdsText() { return false; }
};

// The clipboard of the platform the application runs on: on an X server our own connection,
// which answers other programs itself and never waits for them; elsewhere (the offscreen
// platform of the tests, other window systems) Qt's clipboard.
std::unique_ptr<ClipboardPort> createClipboardPort();

} // namespace zanto
