#include "assembler/assembly_files.h"

#include "common/machinecode.h"
#include "common/text/textfile.h"

#include <QCoreApplication>
#include <QFile>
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
std::string hexNotWritten()
{
    return QCoreApplication::translate(
               "Assembler",
               "機械語ファイルを書けませんでした．上の機械語は機械語ファイルにありません．")
               .toStdString() +
           "\r\n";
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
    const QString stem =
        QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.data()), characters.size());
    return OutputNames{stem + QStringLiteral("hex"), stem + QStringLiteral("log")};
}

AssemblyRun assembleFile(const QString &sourcePath, const QString &hexPath, const QString &logPath)
{
    return assembleFile(sourcePath, hexPath, logPath, {});
}

AssemblyRun assembleFile(const QString &sourcePath, const QString &hexPath, const QString &logPath,
                         const std::function<void()> &afterEachFileStep)
{
    const auto stepDone = [&afterEachFileStep] {
        if (afterEachFileStep)
            afterEachFileStep();
    };
    if (sourcePath.isEmpty())
        return refuse(QCoreApplication::translate(
                          "Assembler", "ソースファイルが選ばれていません．"
                                       "ファイルの一覧からソースファイルを選んでください．"),
                      QStringLiteral("no source file chosen"));
    if (hexPath.isEmpty() || logPath.isEmpty())
        return refuse(QCoreApplication::translate(
                          "Assembler", "ファイル名が3文字より短いため，"
                                       "機械語ファイル名とログファイル名を決められません．"),
                      QStringLiteral("the file name is shorter than three characters; no output "
                                     "names can be formed"));
    if (sameFile(sourcePath, hexPath) || sameFile(sourcePath, logPath))
        return refuse(QCoreApplication::translate(
                          "Assembler", "出力ファイルがソースファイルと同じです．"
                                       "ソースファイルを上書きしないよう，アセンブルしません．"),
                      QStringLiteral("an output file would overwrite the source file"));

    const TextFileRead read = readTextFile(sourcePath);
    if (!read.text)
        return refuse(
            QCoreApplication::translate("Assembler", "ソースファイルを開けません．\n%1\n%2")
                .arg(sourcePath, read.error),
            QStringLiteral("cannot read %1: %2").arg(sourcePath, read.englishError));

    const std::vector<std::string_view> lines = splitLines(*read.text);
    AssemblyRun run;
    run.translation = translate(lines);
    run.sourceText = *read.text;
    run.message = QString::fromStdString(run.translation.closingMessage());
    if (run.translation.refused()) {
        run.outcome = AssemblyOutcome::Refused;
        run.englishMessage = QString::fromStdString(describeRefusal(run.translation));
        return run;
    }

    // Both files are written whole before either is put in place, and the machine code goes in
    // first: a log is never found beside machine code other than the code it lists. The old log
    // is taken away before, so that a stop in between (a kill, a power cut) leaves the new
    // machine code or the old one without a log, never beside a log of the other. The log of a
    // translation with errors replaces the old one beside the old machine code, which it does not
    // claim to be.
    std::optional<PendingFileWrite> hex;
    if (!run.translation.error)
        hex.emplace(hexPath, writeMachineCode(run.translation.title, run.translation.words));
    const std::string log = run.translation.logText();
    const bool hexFailed = hex && hex->error().failed();
    std::optional<PendingFileWrite> logFile(std::in_place, logPath,
                                            hexFailed ? log + hexNotWritten() : log);
    const auto logFailed = [&](const QString &why, const QString &englishWhy, bool hexInPlace) {
        run.outcome = AssemblyOutcome::WriteFailed;
        run.message =
            (hexInPlace
                 ? QCoreApplication::translate("Assembler", "ログファイルを書けません．\n%1\n%2")
                 : QCoreApplication::translate("Assembler",
                                               "ログファイルを書けません．機械語ファイルも作られ"
                                               "ません．\n%1\n%2"))
                .arg(logPath, why);
        run.englishMessage = QStringLiteral("cannot write %1: %2").arg(logPath, englishWhy);
        return run; // a pending machine-code file is dropped with `hex`
    };
    if (logFile->error().failed())
        return logFailed(logFile->error().message, logFile->error().englishMessage, false);

    bool hexInPlace = false;
    if (hex && !hexFailed) {
        const QFileInfo oldLog(logPath);
        if (oldLog.isFile() && !oldLog.isSymLink()) {
            QFile file(logPath);
            if (!file.remove())
                return logFailed(file.errorString(), file.errorString(), false);
            stepDone();
        }
        if (const WriteError error = hex->commit(); error.failed()) {
            // Seldom: the file was written but could not replace the old one. The log says so.
            logFile.emplace(logPath, log + hexNotWritten());
            hex.reset();
            run.message =
                QCoreApplication::translate("Assembler", "機械語ファイルを書けません．\n%1\n%2")
                    .arg(hexPath, error.message);
            run.englishMessage =
                QStringLiteral("cannot write %1: %2").arg(hexPath, error.englishMessage);
        } else {
            hexInPlace = true;
            stepDone();
        }
    }
    if (const WriteError error = logFile->commit(); error.failed())
        return logFailed(error.message, error.englishMessage, hexInPlace);
    stepDone();
    if (run.translation.error) {
        run.outcome = AssemblyOutcome::SourceErrors;
        run.englishMessage = QStringLiteral("errors found; no machine-code file written");
        return run;
    }
    if (!hexInPlace) {
        run.outcome = AssemblyOutcome::WriteFailed;
        if (hex) { // it could not be written at all
            run.message =
                QCoreApplication::translate("Assembler", "機械語ファイルを書けません．\n%1\n%2")
                    .arg(hexPath, hex->error().message);
            run.englishMessage =
                QStringLiteral("cannot write %1: %2").arg(hexPath, hex->error().englishMessage);
        }
        return run;
    }
    run.outcome = AssemblyOutcome::Written;
    run.englishMessage = QStringLiteral("assembled: %1 words").arg(run.translation.words.size());
    run.warning = QString::fromStdString(run.translation.memoryWarning());
    run.englishWarning = QString::fromStdString(run.translation.englishMemoryWarning());
    return run;
}

} // namespace zanto
