#include "common/ui/clipboard_watch.h"

#include <QGuiApplication>

namespace zanto {

std::unique_ptr<ClipboardWatch> createClipboardWatch()
{
    // The clipboard port works on the X server in the same cases (XWayland included); the
    // watch must see the clipboard that the port reads.
    const QString platform = QGuiApplication::platformName();
    const bool xServer =
        platform == QLatin1String("xcb") ||
        (platform.startsWith(QLatin1String("wayland")) && qEnvironmentVariableIsSet("DISPLAY"));
    return xServer ? createX11ClipboardWatch() : nullptr;
}

} // namespace zanto
