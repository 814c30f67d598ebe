#pragma once

#include <QString>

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
};

// The clipboard of the platform the application runs on: on an X server our own connection,
// which answers other programs itself and never waits for them; elsewhere (the offscreen
// platform of the tests, other window systems) Qt's clipboard.
std::unique_ptr<ClipboardPort> createClipboardPort();

} // namespace zanto
