#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "devices/pad/pad_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    // A background window cannot read the clipboard on a Wayland session: use the X server
    // (XWayland) whenever there is one, unless a platform was asked for.
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lunip"));
    zanto::startInChosenLanguage();
    zanto::PadWindow pad;
    pad.show();
    return app.exec();
}
