#include "common/text/file_size_limit.h"
#include "common/ui/message_sink.h"
#include "common/ui/qt_japanese.h"
#include "common/ui/student_folder.h"
#include "simulator/simulator_app.h"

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
    zanto::useJapaneseQtTexts();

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

    zanto::BoxMessageSink messages; // shared by every window of the process
    zanto::SimulatorApp simulator(messages);
    simulator.start(startFile); // ZANTO FILE: loads FILE as "読込" does
    return app.exec();
}
