#include "simulator/start_arguments.h"

#include "common/ui/student_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zanto {

StartArguments parseStartArguments(const QStringList &arguments)
{
    StartArguments start;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String(kStudentFolderOption)) {
            start.studentFolder = true;
        } else if (argument == QLatin1String(kExerciseOption)) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                start.error = QCoreApplication::translate(
                                  "Simulator", "%1 の後に課題ファイル (.json) の名前がありません．")
                                  .arg(QLatin1String(kExerciseOption));
                continue;
            }
            start.exercise = QFileInfo(arguments[++i]).absoluteFilePath();
        } else if (argument == QLatin1String(kEditOption)) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                start.error = QStringLiteral("%1 の後にソースファイル (.asm) の名前がありません．")
                                  .arg(QLatin1String(kEditOption));
                continue;
            }
            start.source = QFileInfo(arguments[++i]).absoluteFilePath();
        } else if (start.file.isEmpty()) {
            start.file = QFileInfo(argument).absoluteFilePath();
        }
    }
    return start;
}

} // namespace zanto
