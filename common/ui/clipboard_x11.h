#pragma once

#include "common/ui/clipboard_port.h"

#include <memory>

namespace zanto {

// The CLIPBOARD selection of an X server through connections of our own, beside the one Qt
// uses for the windows. Nothing waits: a read is a ConvertSelection whose answer comes back as an
// event, and a read that the owner does not answer within `timeoutMs` fails, so a busy or exiting
// owner never blocks the window that asks. While we own the selection, a thread of the port
// answers the requests of other programs (TARGETS, UTF8_STRING, STRING, TEXT) on a connection of
// its own, also while the window's thread is busy, for instance inside Qt's own clipboard read of
// a paste into a text box. Returns nullptr when the X server cannot be reached (display nullptr:
// $DISPLAY).
std::unique_ptr<ClipboardPort> createX11ClipboardPort(const char *display = nullptr,
                                                      int timeoutMs = 50);

} // namespace zanto
