#include "assembler/assembly_files.h"

#include <QFile>

namespace zanto {

std::optional<OutputNames> outputNames(const QString &sourceName)
{
    const auto names = outputFileNames(sourceName.toStdString());
    if (!names)
        return std::nullopt;
    return OutputNames{QString::fromStdString(names->hexName),
                       QString::fromStdString(names->logName)};
}

AssemblyRun assembleFile(const QString &sourcePath, const QString &hexPath, const QString &logPath)
{
    return assembleFile(sourcePath, hexPath, logPath, {});
}

AssemblyRun assembleFile(const QString &sourcePath, const QString &hexPath, const QString &logPath,
                         const std::function<void()> &afterEachFileStep)
{
    const auto systemPath = [](const QString &path) {
        return QFile::encodeName(path).toStdString();
    };
    SourceAssembly plain = assembleSource(systemPath(sourcePath), systemPath(hexPath),
                                          systemPath(logPath), afterEachFileStep);
    AssemblyRun run;
    run.outcome = plain.outcome;
    run.message = QString::fromStdString(plain.message);
    run.englishMessage = QString::fromStdString(plain.englishMessage);
    run.warning = QString::fromStdString(plain.warning);
    run.englishWarning = QString::fromStdString(plain.englishWarning);
    run.translation = std::move(plain.translation);
    run.sourceText = std::move(plain.sourceText);
    return run;
}

} // namespace zanto
