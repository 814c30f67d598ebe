#include "common/ui/launch.h"

#include "common/text/file_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zanto {

QString Launch(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return QCoreApplication::translate("Common", "起動するプログラムが決まっていません");

    // The child would resolve a relative path against its own working folder; fixing it here
    // keeps the meaning "beside this process" whatever the child is given.
    const QString path = program.contains(QLatin1Char('/')) ? findOwn(program) : program;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setWorkingDirectory(QDir::currentPath());
    // The child gets no pipes of ours: it must not block on a full pipe nor die of a closed one.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        return {};

    // Qt prefixes the failing call ("execv: No such file or directory"); the student needs why,
    // in Japanese.
    QString reason = process.errorString();
    const int colon = reason.indexOf(QLatin1String(": "));
    if (colon > 0 && !reason.left(colon).contains(QLatin1Char(' ')))
        reason = reason.mid(colon + 2);
    return reason.isEmpty() ? QCoreApplication::translate("Common", "原因のわからないエラーです")
                            : japaneseFailure(reason);
}

QString findBeside(const QString &relative, const QString &executableFolder)
{
    const QString here = QDir::cleanPath(QDir::current().absoluteFilePath(relative));
    if (QFileInfo(relative).isAbsolute() || QFileInfo::exists(here) || executableFolder.isEmpty())
        return here;
    const QString beside = QDir::cleanPath(QDir(executableFolder).absoluteFilePath(relative));
    return QFileInfo::exists(beside) ? beside : here;
}

QString findOwn(const QString &relative)
{
    return findBeside(relative, QCoreApplication::applicationDirPath());
}

QStringList knownTextEditors()
{
    return {QStringLiteral("gedit"),  QStringLiteral("mousepad"),   QStringLiteral("kate"),
            QStringLiteral("xed"),    QStringLiteral("pluma"),      QStringLiteral("featherpad"),
            QStringLiteral("leafpad")};
}

QString textEditor()
{
    const QString chosen = qEnvironmentVariable("ZANTO_EDITOR");
    if (!chosen.isEmpty())
        return chosen;
    for (const QString &name : knownTextEditors()) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

} // namespace zanto
