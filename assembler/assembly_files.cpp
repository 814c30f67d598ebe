#include "assembler/assembly_files.h"

#include "common/machinecode.h"
#include "common/text/textfile.h"

#include <QFileInfo>

#include <string_view>
#include <vector>

namespace zanto {

namespace {

AssemblyRun refuse(const QString &message, const QString &english)
{
    AssemblyRun run;
    run.outcome = AssemblyOutcome::Refused;
    run.message = message;
    run.englishMessage = english;
    return run;
}

// Whether two paths name one file; a path that does not exist yet is compared as written.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

std::optional<OutputNames> outputNames(const QString &sourceName)
{
    // Characters, not UTF-16 units: a name ending in a character outside the basic plane still
    // loses exactly three characters.
    QList<uint> characters = sourceName.toUcs4();
    if (characters.size() < 3)
        return std::nullopt;
    characters.resize(characters.size() - 3);
    const QString stem = QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.data()),
                                           characters.size());
    return OutputNames{stem + QStringLiteral("hex"), stem + QStringLiteral("log")};
}

AssemblyRun assembleFile(const QString &sourcePath, const QString &hexPath,
                         const QString &logPath)
{
    if (sourcePath.isEmpty())
        return refuse(QStringLiteral("ソースファイルが選ばれていません．"
                                     "ファイルの一覧からソースファイルを選んでください．"),
                      QStringLiteral("no source file chosen"));
    if (hexPath.isEmpty() || logPath.isEmpty())
        return refuse(QStringLiteral("ファイル名が3文字より短いため，"
                                     "機械語ファイル名とログファイル名を決められません．"),
                      QStringLiteral("the file name is shorter than three characters; no output "
                                     "names can be formed"));
    if (sameFile(sourcePath, hexPath) || sameFile(sourcePath, logPath))
        return refuse(QStringLiteral("出力ファイルがソースファイルと同じです．"
                                     "ソースファイルを上書きしないよう，アセンブルしません．"),
                      QStringLiteral("an output file would overwrite the source file"));

    const TextFileRead read = readTextFile(sourcePath);
    if (!read.text)
        return refuse(QStringLiteral("ソースファイルを開けません．\n%1\n%2")
                          .arg(sourcePath, read.error),
                      QStringLiteral("cannot read %1: %2").arg(sourcePath, read.error));

    const std::vector<std::string_view> lines = splitSourceLines(*read.text);
    AssemblyRun run;
    run.translation = translate(lines);
    run.message = QString::fromStdString(run.translation.closingMessage());
    if (run.translation.refused()) {
        run.outcome = AssemblyOutcome::Refused;
        run.englishMessage = QString::fromStdString(describeRefusal(run.translation));
        return run;
    }

    if (const QString error = writeFileAtomically(logPath, run.translation.logText());
        !error.isEmpty()) {
        run.outcome = AssemblyOutcome::WriteFailed;
        run.message = QStringLiteral("ログファイルを書けません．機械語ファイルも作られません．\n%1\n%2")
                          .arg(logPath, error);
        run.englishMessage = QStringLiteral("cannot write %1: %2").arg(logPath, error);
        return run;
    }
    if (run.translation.error) {
        run.outcome = AssemblyOutcome::SourceErrors;
        run.englishMessage = QStringLiteral("errors found; no machine-code file written");
        return run;
    }

    const std::string machineCode = writeMachineCode(run.translation.title, run.translation.words);
    if (const QString error = writeFileAtomically(hexPath, machineCode); !error.isEmpty()) {
        run.outcome = AssemblyOutcome::WriteFailed;
        run.message =
            QStringLiteral("機械語ファイルを書けません．\n%1\n%2").arg(hexPath, error);
        run.englishMessage = QStringLiteral("cannot write %1: %2").arg(hexPath, error);
        return run;
    }
    run.outcome = AssemblyOutcome::Written;
    run.englishMessage = QStringLiteral("assembled: %1 words").arg(run.translation.words.size());
    run.warning = QString::fromStdString(run.translation.memoryWarning());
    run.englishWarning = QString::fromStdString(run.translation.englishMemoryWarning());
    return run;
}

} // namespace zanto
