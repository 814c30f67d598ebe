// asm: translates an assembly source into a machine-code file and a log beside it.
#include "assembler/assembler_window.h"
#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "common/ui/message_sink.h"
#include "common/ui/student_folder.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("asm"));
    const QStringList arguments = zanto::startInChosenLanguage();

    // Started from its desktop entry, the assembler opens on the student's own folder as the
    // simulator does; the examples lie one folder up, beside the simulator.
    if (arguments.value(1) == QLatin1String(zanto::kStudentFolderOption))
        zanto::enterStudentFolder(QDir(QApplication::applicationDirPath())
                                      .filePath(QStringLiteral("../examples")));

    zanto::BoxMessageSink messages;
    zanto::AssemblerWindow window(messages, QDir::currentPath());
    window.show();
    return app.exec();
}
