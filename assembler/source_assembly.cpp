#include "assembler/source_assembly.h"

#include "common/files/error_texts.h"
#include "common/files/text_file.h"
#include "common/machinecode.h"
#include "common/translate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace zanto {

namespace {

SourceAssembly refuse(std::string message, std::string english)
{
    SourceAssembly run;
    run.outcome = AssemblyOutcome::Refused;
    run.message = std::move(message);
    run.englishMessage = std::move(english);
    return run;
}

// The log's last line when the machine-code file could not be written; a log without it lists
// exactly the code of the machine-code file beside it.
std::string hexNotWritten()
{
    return translate("Assembler",
                     "機械語ファイルを書けませんでした．上の機械語は機械語ファイルにありません．") +
           "\r\n";
}

bool exists(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Whether two paths name one file; a path that does not exist yet is compared as written.
bool sameFile(const std::string &a, const std::string &b)
{
    if (exists(a) && exists(b)) {
        char first[PATH_MAX];
        char second[PATH_MAX];
        return realpath(a.c_str(), first) && realpath(b.c_str(), second) &&
               std::string_view(first) == std::string_view(second);
    }
    std::error_code error;
    return std::filesystem::absolute(a, error).lexically_normal() ==
           std::filesystem::absolute(b, error).lexically_normal();
}

// The length of the UTF-8 character starting at `text[i]`; 1 for a byte that starts none.
std::size_t characterLength(const std::string &text, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (i + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

std::optional<OutputFileNames> outputFileNames(const std::string &sourceName)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < sourceName.size(); i += characterLength(sourceName, i))
        starts.push_back(i);
    if (starts.size() < 3)
        return std::nullopt;
    const std::string stem = sourceName.substr(0, starts[starts.size() - 3]);
    return OutputFileNames{stem + "hex", stem + "log"};
}

SourceAssembly assembleSource(const std::string &sourcePath, const std::string &hexPath,
                              const std::string &logPath,
                              const std::function<void()> &afterEachFileStep)
{
    const auto stepDone = [&afterEachFileStep] {
        if (afterEachFileStep)
            afterEachFileStep();
    };
    if (sourcePath.empty())
        return refuse(translate("Assembler", "ソースファイルが選ばれていません．"
                                             "ファイルの一覧からソースファイルを選んでください．"),
                      "no source file chosen");
    if (hexPath.empty() || logPath.empty())
        return refuse(translate("Assembler", "ファイル名が3文字より短いため，"
                                             "機械語ファイル名とログファイル名を決められません．"),
                      "the file name is shorter than three characters; no output names can be "
                      "formed");
    if (sameFile(sourcePath, hexPath) || sameFile(sourcePath, logPath))
        return refuse(translate("Assembler",
                                "出力ファイルがソースファイルと同じです．"
                                "ソースファイルを上書きしないよう，アセンブルしません．"),
                      "an output file would overwrite the source file");

    const files::TextFileRead read = files::readTextFile(sourcePath);
    if (!read.text)
        return refuse(fill(translate("Assembler", "ソースファイルを開けません．\n%1\n%2"),
                           {sourcePath, read.error}),
                      "cannot read " + sourcePath + ": " + read.englishError);

    const std::vector<std::string_view> lines = splitLines(*read.text);
    SourceAssembly run;
    run.translation = translate(lines);
    run.sourceText = *read.text;
    run.message = run.translation.closingMessage();
    if (run.translation.refused()) {
        run.outcome = AssemblyOutcome::Refused;
        run.englishMessage = describeRefusal(run.translation);
        return run;
    }

    // Both files are written whole before either is put in place, and the machine code goes in
    // first: a log is never found beside machine code other than the code it lists. The old log
    // is taken away before, so that a stop in between (a kill, a power cut) leaves the new
    // machine code or the old one without a log, never beside a log of the other. The log of a
    // translation with errors replaces the old one beside the old machine code, which it does not
    // claim to be.
    std::optional<files::PendingFileWrite> hex;
    if (!run.translation.error)
        hex.emplace(hexPath, writeMachineCode(run.translation.title, run.translation.words));
    const std::string log = run.translation.logText();
    const bool hexFailed = hex && hex->error().failed();
    std::optional<files::PendingFileWrite> logFile(std::in_place, logPath,
                                                   hexFailed ? log + hexNotWritten() : log);
    const auto cannotWrite = [](const std::string &path, const std::string &why) {
        return "cannot write " + path + ": " + why;
    };
    const auto logFailed = [&](const std::string &why, const std::string &englishWhy,
                               bool hexInPlace) {
        run.outcome = AssemblyOutcome::WriteFailed;
        run.message = fill(hexInPlace ? translate("Assembler", "ログファイルを書けません．\n%1\n%2")
                                      : translate("Assembler",
                                                  "ログファイルを書けません．機械語ファイルも作られ"
                                                  "ません．\n%1\n%2"),
                           {logPath, why});
        run.englishMessage = cannotWrite(logPath, englishWhy);
        return run; // a pending machine-code file is dropped with `hex`
    };
    if (logFile->error().failed())
        return logFailed(logFile->error().message, logFile->error().englishMessage, false);

    bool hexInPlace = false;
    if (hex && !hexFailed) {
        struct stat info {};
        if (stat(logPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            lstat(logPath.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
            if (unlink(logPath.c_str()) != 0) {
                const std::string why = files::systemErrorText(errno);
                return logFailed(why, why, false);
            }
            stepDone();
        }
        if (const files::WriteError error = hex->commit(); error.failed()) {
            // Seldom: the file was written but could not replace the old one. The log says so.
            logFile.emplace(logPath, log + hexNotWritten());
            hex.reset();
            run.message = fill(translate("Assembler", "機械語ファイルを書けません．\n%1\n%2"),
                               {hexPath, error.message});
            run.englishMessage = cannotWrite(hexPath, error.englishMessage);
        } else {
            hexInPlace = true;
            stepDone();
        }
    }
    if (const files::WriteError error = logFile->commit(); error.failed())
        return logFailed(error.message, error.englishMessage, hexInPlace);
    stepDone();
    if (run.translation.error) {
        run.outcome = AssemblyOutcome::SourceErrors;
        run.englishMessage = "errors found; no machine-code file written";
        return run;
    }
    if (!hexInPlace) {
        run.outcome = AssemblyOutcome::WriteFailed;
        if (hex) { // it could not be written at all
            run.message = fill(translate("Assembler", "機械語ファイルを書けません．\n%1\n%2"),
                               {hexPath, hex->error().message});
            run.englishMessage = cannotWrite(hexPath, hex->error().englishMessage);
        }
        return run;
    }
    run.outcome = AssemblyOutcome::Written;
    run.englishMessage = "assembled: " + std::to_string(run.translation.words.size()) + " words";
    run.warning = run.translation.memoryWarning();
    run.englishWarning = run.translation.englishMemoryWarning();
    return run;
}

} // namespace zanto
