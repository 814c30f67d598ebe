#include "assembler/translator.h"
#include "web/core/program_files.h"

#include <gtest/gtest.h>

using namespace zanto;
using namespace zanto::web;

namespace {

struct Screened {
    const char *what;
    std::string head;  // what the page passes: the file, or its first kMaxSourceBytes + 1 bytes
    double fileBytes;  // the file's size
    std::string why;   // a piece of the message; empty when the file may be opened
};

std::string lines(std::size_t count, const std::string &line)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

class SourceScreening_ : public testing::TestWithParam<Screened> {};

TEST_P(SourceScreening_, refusesBeforeTheSourceIsReplaced)
{
    const Screened &c = GetParam();
    const SourceScreening screening = screenSourceFile(c.head, c.fileBytes);
    if (c.why.empty()) {
        EXPECT_TRUE(screening.ok) << c.what << ": " << screening.message;
    } else {
        EXPECT_FALSE(screening.ok) << c.what;
        EXPECT_NE(screening.message.find(c.why), std::string::npos)
            << c.what << ": " << screening.message;
    }
}

const std::string kHead101 = lines(101, std::string(kMaxSourceLineBytes, 'x'));
const std::string kManyLines = lines(200000, "  ADD A");

INSTANTIATE_TEST_SUITE_P(
    Files, SourceScreening_,
    testing::Values(
        Screened{"a source", lines(3, " LD A"), 21, ""},
        Screened{"the largest source", kHead101, static_cast<double>(kHead101.size()), ""},
        Screened{"an empty file", "", 0, "空のファイル"},
        Screened{"a binary file", std::string("\x7F" "ELF\x02\x01\x01\0\0", 9), 15.7e6,
                 "1行目に文字以外のデータがあります"},
        Screened{"many short lines", kManyLines.substr(0, kMaxSourceBytes + 1), 15e6,
                 "102行目：ソースファイルは101行までです"},
        Screened{"one long line", std::string(kMaxSourceBytes + 1, 'x'), 15e6,
                 "1行目が長すぎます"},
        Screened{"a 102nd line cut at the head's end", kHead101 + "y", 2e6,
                 "102行目：ソースファイルは101行までです"},
        Screened{"a source ending in blank padding beyond any source's size",
                 lines(3, " LD A") + std::string(kMaxSourceBytes, '\n'), 16e6,
                 "102行目"},
        Screened{"a head shorter than asked, of a file too large", lines(3, " LD A"), 3e9,
                 "ファイルが大きすぎます（3000000000 バイト）"},
        Screened{"a head of blank lines", std::string(kMaxSourceBytes + 1, ' ').replace(1, 1, "\n"),
                 3e9, "2行目が長すぎます"}));

TEST(SourceFile, everyLineEndsInCrLf)
{
    EXPECT_EQ(sourceFileText("; t\n LD A\r\nA: DB 1\rB: DB 2"),
              "; t\r\n LD A\r\nA: DB 1\r\nB: DB 2\r\n");
    EXPECT_EQ(sourceFileText(""), "");
    EXPECT_EQ(sourceFileText("\n\n"), "\r\n\r\n") << "empty lines stay";
}

} // namespace
