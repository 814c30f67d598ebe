#include "assembler/assembly_files.h"

#include "common/machinecode.h"
#include "common/text/textfile.h"

#include <QFileInfo>

#include <optional>
#include <string>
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

// The log's last line when the machine-code file could not be written; a log without it lists
// exactly the code of the machine-code file beside it.
const std::string kHexNotWritten =
    "機械語ファイルを書けませんでした．上の機械語は機械語ファイルにありません．\r\n";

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
        return refuse(
            QStringLiteral("ソースファイルを開けません．\n%1\n%2").arg(sourcePath, read.error),
            QStringLiteral("cannot read %1: %2").arg(sourcePath, read.englishError));

    const std::vector<std::string_view> lines = splitLines(*read.text);
    AssemblyRun run;
    run.translation = translate(lines);
    run.message = QString::fromStdString(run.translation.closingMessage());
    if (run.translation.refused()) {
        run.outcome = AssemblyOutcome::Refused;
        run.englishMessage = QString::fromStdString(describeRefusal(run.translation));
        return run;
    }

    // The machine-code file is written before the log and put in place after it, so that the log
    // can tell whether the code it lists is in the file beside it.
    std::optional<PendingFileWrite> hex;
    if (!run.translation.error)
        hex.emplace(hexPath, writeMachineCode(run.translation.title, run.translation.words));
    const std::string log = run.translation.logText();
    const bool hexFailed = hex && hex->error().failed();
    if (const WriteError error =
            writeFileAtomically(logPath, hexFailed ? log + kHexNotWritten : log);
        error.failed()) {
        run.outcome = AssemblyOutcome::WriteFailed;
        run.message =
            QStringLiteral("ログファイルを書けません．機械語ファイルも作られません．\n%1\n%2")
                .arg(logPath, error.message);
        run.englishMessage =
            QStringLiteral("cannot write %1: %2").arg(logPath, error.englishMessage);
        return run; // the pending machine-code file is dropped with `hex`
    }
    if (run.translation.error) {
        run.outcome = AssemblyOutcome::SourceErrors;
        run.englishMessage = QStringLiteral("errors found; no machine-code file written");
        return run;
    }

    WriteError error = hex->error();
    if (!hexFailed) {
        error = hex->commit();
        // Seldom: the file was written but could not replace the old one. The log already in
        // place says otherwise; replacing it is all that is left to do, and may fail in turn.
        if (error.failed())
            writeFileAtomically(logPath, log + kHexNotWritten);
    }
    if (error.failed()) {
        run.outcome = AssemblyOutcome::WriteFailed;
        run.message =
            QStringLiteral("機械語ファイルを書けません．\n%1\n%2").arg(hexPath, error.message);
        run.englishMessage =
            QStringLiteral("cannot write %1: %2").arg(hexPath, error.englishMessage);
        return run;
    }
    run.outcome = AssemblyOutcome::Written;
    run.englishMessage = QStringLiteral("assembled: %1 words").arg(run.translation.words.size());
    run.warning = QString::fromStdString(run.translation.memoryWarning());
    run.englishWarning = QString::fromStdString(run.translation.englishMemoryWarning());
    return run;
}

} // namespace zanto
