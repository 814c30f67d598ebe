#pragma once

#include <QObject>

#include <memory>

namespace zanto {

// Tells a program when the clipboard has changed hands: some program (this one too) has put a
// text on it, or the program that held it has gone. A device can then answer the simulator's
// rewrite at once instead of reading the clipboard on a timer. The base class never signals by
// itself; tests signal through it.
class ClipboardWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void changed();
};

// The watch of the platform the application runs on: on an X server the server's notices of
// new owners of the CLIPBOARD selection, on a connection of its own. nullptr where the platform
// gives no such notice (the offscreen platform of the tests, other window systems, an X server
// without the XFixes extension): there a device reads the clipboard on its timer.
std::unique_ptr<ClipboardWatch> createClipboardWatch();

// The same on the X server of `display` (nullptr: $DISPLAY), whatever platform Qt runs on.
std::unique_ptr<ClipboardWatch> createX11ClipboardWatch(const char *display = nullptr);

} // namespace zanto
