#pragma once

#include "common/ui/clipboard_port.h"

#include <memory>

namespace zanto {

// The CLIPBOARD selection of an X server through a connection of our own, beside the one Qt
// uses for the windows. Everything is asynchronous: a read is a ConvertSelection whose answer
// arrives through a socket notifier, and a read that the owner does not answer within
// `timeoutMs` fails, so a busy or exiting owner never blocks the window that asks. While we own
// the selection we answer the requests of other programs ourselves (TARGETS, UTF8_STRING, STRING,
// TEXT). Returns nullptr when the X server cannot be reached (display nullptr: $DISPLAY).
std::unique_ptr<ClipboardPort> createX11ClipboardPort(const char *display = nullptr,
                                                      int timeoutMs = 50);

} // namespace zanto
