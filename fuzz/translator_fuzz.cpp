// The assembler's translation on arbitrary source text: a refused source yields nothing, every
// other one a listing whose closing table shows exactly the words produced, one per instruction
// line; an error is always listed; letter case never changes a word.

#include "assembler/translator.h"
#include "common/hextext.h"
#include "common/machinecode.h"
#include "fuzz_check.h"
#include "listing.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace zanto;

namespace {

// What no text file holds: the control characters but tab and form feed (a blank to the
// assembler), and DEL. CR and LF never reach a line: each ends one.
bool holdsNonText(std::string_view line)
{
    for (unsigned char c : line)
        if ((c < 0x20 && c != '\t' && c != '\f') || c == 0x7F)
            return true;
    return false;
}

bool isInstructionLine(std::string_view line)
{
    const std::size_t start = line.find_first_not_of(" \t\f");
    return start != std::string_view::npos && line[start] != ';';
}

std::string swapAsciiCase(std::string_view text)
{
    std::string swapped(text);
    for (char &c : swapped) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return swapped;
}

void checkRefusal(const Translation &t, const std::vector<std::string_view> &lines)
{
    FUZZ_CHECK(t.listing.empty() && t.words.empty() && !t.error,
               "a refused source yields no listing and no word");
    FUZZ_CHECK(!t.closingMessage().empty() && !describeRefusal(t).empty(), "a refusal says why");
    if (t.refusal == Refusal::Empty) {
        FUZZ_CHECK(lines.empty(), "only a source without lines is empty");
        return;
    }
    FUZZ_CHECK(t.refusedLine >= 1 && std::size_t(t.refusedLine) <= lines.size(),
               "a refusal names a line of the source");
    const std::string_view line = lines[std::size_t(t.refusedLine) - 1];
    switch (t.refusal) {
    case Refusal::TooManyLines:
        FUZZ_CHECK(std::size_t(t.refusedLine) == kMaxSourceLines + 1, "the first line too many");
        break;
    case Refusal::LineTooLong:
        FUZZ_CHECK(line.size() > kMaxSourceLineBytes, "the named line is too long");
        break;
    case Refusal::NotText:
        FUZZ_CHECK(holdsNonText(line), "the named line holds binary data");
        break;
    case Refusal::None:
    case Refusal::Empty:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view source(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string_view> lines = splitLines(source);
    const Translation t = translate(lines);

    if (t.refused()) {
        checkRefusal(t, lines);
        return 0;
    }
    FUZZ_CHECK(!lines.empty() && lines.size() <= kMaxSourceLines, "an accepted source fits");
    for (std::string_view line : lines)
        FUZZ_CHECK(line.size() <= kMaxSourceLineBytes && !holdsNonText(line),
                   "an accepted source holds text lines only");

    const auto instructions =
        static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), isInstructionLine));
    FUZZ_CHECK(t.words.size() == instructions, "one word per instruction line");

    const auto listed = listedWords(t.listing, t.words.size());
    FUZZ_CHECK(listed.has_value(), "the listing ends in the table of words");
    for (std::size_t r = 0; r < t.words.size(); ++r)
        FUZZ_CHECK((*listed)[r] == hexText(t.words[r]), "the listing shows each word produced");

    FUZZ_CHECK(t.error == !t.errorLines.empty(), "an error comes with its listing line");
    const std::vector<std::string_view> listing = splitLines(t.listing);
    for (const std::string &error : t.errorLines)
        FUZZ_CHECK(std::find(listing.begin(), listing.end(), error) != listing.end(),
                   "every error line stands in the listing");
    FUZZ_CHECK(t.listing.ends_with("\r\n") && t.logText() == t.listing + "\r\n",
               "the log is the listing and one more line end");
    FUZZ_CHECK(lines[0].starts_with(';') ? t.title == lines[0].substr(1) : t.title.empty(),
               "the title is the first line after its semicolon");

    // Mnemonics, labels, "&H" and hexadecimal digits are read without regard to letter case.
    const std::string swapped = swapAsciiCase(source);
    const std::vector<std::string_view> swappedLines = splitLines(swapped);
    const Translation s = translate(swappedLines);
    FUZZ_CHECK(!s.refused() && s.words == t.words && s.error == t.error,
               "letter case changes no word and no error");
    return 0;
}
