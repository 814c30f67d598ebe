#pragma once

#include "core/machine/machine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zanto::web {

// A program shared as the fragment of the page's address:
//   p=WORDS      the 30 words of 00H to 1DH, two hexadecimal digits each (60 digits)
//   &c=COMMENT   the program comment, percent-encoded UTF-8 (optional)
//   &clock=SPEED fastest, 0.5, 2 or 10 (optional; 0.5 s when absent)
//   &s=SOURCE    the assembler's source, percent-encoded UTF-8 (optional)
// Parts may come in any order; unknown parts are left alone, so that later pages can add some.
// A part given twice is refused, as it is not clear which one was meant; so is a fragment that
// names no program, since the student followed a link to one.
struct SharedProgram {
    std::array<std::uint8_t, kProgramWords> words{};
    std::string comment;
    int clockSpeed = 1; // index of kClockWaitMs
    std::optional<std::string> source;
};

struct LinkReading {
    bool present = false; // the fragment names a program at all
    bool ok = false;
    SharedProgram program;
    std::string error; // why the link was refused, for the student
};

// Reads the fragment, with or without its leading "#".
LinkReading readShareLink(std::string_view fragment);

// The longest source a link carries, percent-encoded: links of about 2 MB open in Chromium, of
// far less in some mail and chat programs; 32 KiB leaves room in all of them.
inline constexpr std::size_t kMaxLinkSourceChars = 32 * 1024;

// The fragment (without "#") for what memory holds now, with the source when it is not empty and
// fits in kMaxLinkSourceChars; sourceLeftOut says when it did not.
struct MadeLink {
    std::string fragment;
    bool sourceLeftOut = false;
};
MadeLink makeShareLink(const Memory &mem, std::string_view comment, int clockSpeed,
                       std::string_view source = {});

// Percent-encoding of UTF-8 text: every byte but A-Z a-z 0-9 - _ . ~ as %XX.
std::string percentEncode(std::string_view text);

} // namespace zanto::web
