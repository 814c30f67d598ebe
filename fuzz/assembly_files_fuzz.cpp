// The assembler's file step on arbitrary source files: the source is read and translated as the
// translator alone would; a refused source writes nothing; a source with errors writes its log
// and leaves the old machine-code file as it was; a clean one writes both, and every word in the
// machine-code file is the word that the log's table shows.

#include "assembler/assembly_files.h"
#include "common/machinecode.h"
#include "common/text/decode.h"
#include "fuzz_check.h"
#include "listing.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

using namespace zanto;

namespace {

// Stands in the output files before each run; a file that was not to be written still holds it.
constexpr std::string_view kOldHex = "old machine code\r\n1\r\n";
constexpr std::string_view kOldLog = "old log\r\n";

void put(const QString &path, std::string_view bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                   file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()),
               "a scratch file is written");
}

std::string contents(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), "an output file is there");
    return file.readAll().toStdString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid(), "a scratch folder");
    const QString source = folder.filePath(QStringLiteral("PROG.asm"));
    const QString hex = folder.filePath(QStringLiteral("PROG.hex"));
    const QString log = folder.filePath(QStringLiteral("PROG.log"));
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    put(source, bytes);
    put(hex, kOldHex);
    put(log, kOldLog);

    const AssemblyRun run = assembleFile(source, hex, log);
    FUZZ_CHECK(!run.message.isEmpty() && !run.englishMessage.isEmpty(),
               "every outcome has its messages");
    FUZZ_CHECK(run.outcome != AssemblyOutcome::WriteFailed, "a scratch folder takes every write");

    const std::string text =
        decodeFileText(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const std::vector<std::string_view> lines = splitLines(text);
    const Translation alone = translate(lines);
    const Translation &t = run.translation;
    FUZZ_CHECK(t.refusal == alone.refusal && t.listing == alone.listing && t.words == alone.words &&
                   t.title == alone.title,
               "the file step translates the decoded source as the translator does");

    if (run.outcome == AssemblyOutcome::Refused) {
        FUZZ_CHECK(t.refused(), "only a refused source is refused here");
        FUZZ_CHECK(contents(log) == kOldLog && contents(hex) == kOldHex,
                   "a refused source writes nothing");
        return 0;
    }

    const std::string logText = contents(log);
    FUZZ_CHECK(logText == t.logText(), "the log holds the listing");
    if (run.outcome == AssemblyOutcome::SourceErrors) {
        FUZZ_CHECK(t.error, "errors are reported only for a source with errors");
        FUZZ_CHECK(contents(hex) == kOldHex, "no machine-code file is written on an error");
        return 0;
    }

    FUZZ_CHECK(run.outcome == AssemblyOutcome::Written, "the remaining outcome is a write");
    FUZZ_CHECK(!t.error, "no machine-code file is written for a source with errors");
    // Files are written through encodeFileText, which puts a byte-order mark before a text that
    // itself starts with U+FEFF (a title can), so that reading drops the mark and keeps the text.
    const std::string hexBytes = contents(hex);
    FUZZ_CHECK(hexBytes == encodeFileText(writeMachineCode(t.title, t.words)).toStdString(),
               "the machine-code file holds the title and the words");
    const std::string machineCode =
        decodeFileText(QByteArray(hexBytes.data(), qsizetype(hexBytes.size())));
    const std::vector<std::string_view> fileLines = splitLines(machineCode);
    FUZZ_CHECK(fileLines.size() == t.words.size() + 1, "a comment line and one line per word");
    // The writer turns control characters of the comment (a form feed is a blank in a source)
    // into blanks, so that the file still reads as text.
    std::string title = t.title;
    for (char &c : title)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            c = ' ';
    FUZZ_CHECK(fileLines[0] == title, "line 1 is the title, control characters as blanks");
    const auto listed = listedWords(logText.substr(0, logText.size() - 2), t.words.size());
    FUZZ_CHECK(listed.has_value(), "the log ends in the table of words");
    for (std::size_t r = 0; r < t.words.size(); ++r)
        FUZZ_CHECK(fileLines[r + 1] == (*listed)[r], "each word written is the word the log shows");

    // The simulator loads what fits its program area, the title as comment.
    const MachineCodeResult loaded = readMachineCode(machineCode);
    FUZZ_CHECK(
        loaded.image && loaded.image->comment == title &&
            std::equal(loaded.image->words.begin(), loaded.image->words.end(), t.words.begin()),
        "the simulator reads the words back");
    return 0;
}
