#include "common/text/file_size_limit.h"
#include "common/ui/message_sink.h"
#include "common/ui/student_folder.h"
#include "simulator/machine/program_store.h"
#include "simulator/ports/port_controller.h"
#include "simulator/windows/main_window.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/size_switch.h"
#include "simulator/windows/launch_menu.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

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
    zanto::ignoreFileSizeSignal();
    preferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZANTO"));

    // ZANTO [--student-folder] [FILE]. A file named on the command line is the one in the folder
    // the simulator was started in, whichever folder it then works in.
    QStringList arguments = QApplication::arguments().mid(1);
    const bool studentFolder = arguments.value(0) == QLatin1String(zanto::kStudentFolderOption);
    if (studentFolder)
        arguments.removeFirst();
    const QString startFile =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath();
    // Started from the desktop menu: the file windows, and the programs started from here, work in
    // the student's own folder. The programs themselves are found beside this executable then.
    if (studentFolder)
        zanto::enterStudentFolder(QDir(QApplication::applicationDirPath())
                                      .filePath(QStringLiteral("examples")));

    // Shared by every window of the process.
    zanto::ProgramStore store;
    store.clearProgramArea();
    zanto::BoxMessageSink messages;

    zanto::MainWindow form(store, messages);

    // Controllers: each attaches to the main window's controls by object name.

    zanto::attachPorts(form); // switches, external I/O and the clipboard port tick (Timer2)

    // Memory map and load/save windows (Command1, H_new, H_open); owned by the main window.
    auto *files = new zanto::FileMenu(&form, store, messages);

    auto *launch = new zanto::LaunchMenu(&form, messages); // Assembler and Parts menus

    // R_size: the compact window, made at the first switch, gets the same controllers.
    new zanto::SizeSwitch(form, store, messages, [files, launch](zanto::CompactWindow &compact) {
        zanto::attachPorts(compact); // empties the clipboard, as at start
        files->attach(&compact);
        launch->attach(compact);
    });

    form.show();
    files->loadAtStart(startFile); // ZANTO FILE: loads FILE as "読込" does
    return app.exec();
}
