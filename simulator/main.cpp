#include "common/ui/message_sink.h"
#include "simulator/simulator_app.h"

#include <QApplication>

namespace {

// A background window cannot read the clipboard on a Wayland session, so the simulator talks
// to the X server (XWayland) whenever there is one, unless a platform was asked for.
void preferX11()
{
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace

int main(int argc, char *argv[])
{
    preferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZANTO"));

    zanto::BoxMessageSink messages; // shared by every window of the process
    zanto::SimulatorApp simulator(messages);
    simulator.start(QApplication::arguments().value(1));
    return app.exec();
}
