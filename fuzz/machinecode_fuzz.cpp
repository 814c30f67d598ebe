// The machine-code file format on arbitrary text: the reader yields a whole image or none, never
// more words than the program area holds and never a word that its line does not spell, and
// whatever the writer writes reads back to the same comment and memory.

#include "common/hextext.h"
#include "common/machinecode.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace zanto;

namespace {

// The comment as the writer puts it on line 1: characters that would end the line or mark the
// file as binary become blanks.
std::string writtenComment(std::string_view comment)
{
    std::string line(comment);
    for (char &c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            c = ' ';
    }
    return line;
}

void checkReader(std::string_view text)
{
    const MachineCodeResult result = readMachineCode(text);
    const std::vector<std::string_view> lines = splitLines(text);

    FUZZ_CHECK(result.image.has_value() == (result.error == MachineCodeError::None),
               "an image comes exactly with success");
    if (!result.image) {
        FUZZ_CHECK(result.line >= 1 && (lines.empty() || result.line <= int(lines.size())),
                   "a refusal names a line of the file");
        FUZZ_CHECK(!describeJapanese(result).empty() && !describeEnglish(result).empty(),
                   "every refusal has a message");
        return;
    }

    const MachineCodeImage &image = *result.image;
    FUZZ_CHECK(!lines.empty() && image.comment == lines.front(), "line 1 is the comment");
    const std::size_t wordLines = std::min<std::size_t>(lines.size() - 1, kMachineCodeWords);
    FUZZ_CHECK(image.words.size() == wordLines,
               "one word per line, at most as many as the program area holds");
    for (std::size_t i = 0; i < image.words.size(); ++i)
        FUZZ_CHECK(Hexvalue(lines[i + 1]) == image.words[i],
                   "each word is the value its line spells, not a cut-off larger one");

    // What the simulator saves after this load reads back the same.
    const MachineCodeResult again = readMachineCode(writeMachineCode(image.comment, image.words));
    FUZZ_CHECK(again.image.has_value(), "a saved image reads back");
    FUZZ_CHECK(again.image->comment == image.comment, "the comment survives a save and a load");
    FUZZ_CHECK(again.image->words == image.words, "the words survive a save and a load");
}

// Any comment and any memory through the writer and back through the reader.
void checkWriter(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The assembler writes as many words as its source has instruction lines, up to 101.
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 101);
    const std::vector<std::uint8_t> words = input.ConsumeBytes<std::uint8_t>(count);
    const std::string comment = input.ConsumeRemainingBytesAsString();

    const std::string file = writeMachineCode(comment, words);
    FUZZ_CHECK(file.ends_with("\r\n"), "every line, the last included, ends CR LF");
    const MachineCodeResult read = readMachineCode(file);
    if (comment.size() > kMaxCommentLength) {
        // Longer than any comment the memory map window holds.
        FUZZ_CHECK(read.error == MachineCodeError::LineTooLong && read.line == 1,
                   "an overlong comment is refused as such");
        return;
    }
    FUZZ_CHECK(read.image.has_value(), "every file the writer writes reads back");
    FUZZ_CHECK(read.image->comment == writtenComment(comment),
               "the comment reads back, line ends and control characters as blanks");
    const std::size_t kept = std::min<std::size_t>(words.size(), kMachineCodeWords);
    FUZZ_CHECK(std::equal(read.image->words.begin(), read.image->words.end(), words.begin(),
                          words.begin() + kept) &&
                   read.image->words.size() == kept,
               "the words of the program area read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkReader(std::string_view(reinterpret_cast<const char *>(data), size));
    checkWriter(data, size);
    return 0;
}
