#include "common/ui/clipboard_port.h"

#include "common/ui/clipboard_qt.h"
#include "common/ui/clipboard_x11.h"

#include <QGuiApplication>

namespace zanto {

std::unique_ptr<ClipboardPort> createClipboardPort()
{
    // Under Wayland, X programs still share the X server's selection (XWayland), and it is the
    // only clipboard a window in the background may read.
    const QString platform = QGuiApplication::platformName();
    const bool xServer = platform == QLatin1String("xcb") ||
                         (platform.startsWith(QLatin1String("wayland")) && qEnvironmentVariableIsSet("DISPLAY"));
    if (xServer) {
        if (auto port = createX11ClipboardPort())
            return port;
    }
    return std::make_unique<QtClipboardPort>();
}

} // namespace zanto
