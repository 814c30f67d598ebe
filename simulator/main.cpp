#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "common/ui/message_sink.h"
#include "common/ui/student_folder.h"
#include "simulator/simulator_app.h"
#include "simulator/start_arguments.h"

#include <QApplication>
#include <QDir>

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
    const QStringList arguments = zanto::startInChosenLanguage();

    // ZANTO [--student-folder] [--exercise EXERCISE.json] [--edit SOURCE.asm] [FILE]. Files named on the command line
    // are those in the folder the simulator was started in, whichever folder it then works in.
    const zanto::StartArguments start = zanto::parseStartArguments(arguments.mid(1));
    // Started from the desktop menu: the file windows, and the programs started from here, work in
    // the student's own folder. The programs themselves are found beside this executable then.
    if (start.studentFolder)
        zanto::enterStudentFolder(
            QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("examples")));

    zanto::BoxMessageSink messages; // shared by every window of the process
    zanto::SimulatorApp simulator(messages);
    // Loads FILE as "読込" does, then opens the exercise as "課題を開く..." does.
    simulator.start(start.file, start.exercise, start.source);
    if (!start.error.isEmpty())
        messages.message(&simulator.mainWindow(), start.error);
    return app.exec();
}
