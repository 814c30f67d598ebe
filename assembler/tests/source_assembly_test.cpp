// The plain assembly of a source file, with paths as the system's bytes.
#include "assembler/source_assembly.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zanto {
namespace {

struct NamesCase {
    const char *source;
    const char *hex; // null: no names
};

class OutputFileNamesOf : public testing::TestWithParam<NamesCase> {};

// A byte that is no part of a UTF-8 character is one character of the name.
TEST_P(OutputFileNamesOf, ReplaceTheLastThreeCharacters)
{
    const auto names = outputFileNames(GetParam().source);
    if (!GetParam().hex) {
        EXPECT_FALSE(names);
        return;
    }
    ASSERT_TRUE(names);
    EXPECT_EQ(names->hexName, GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputFileNamesOf,
    testing::Values(NamesCase{"PROG.asm", "PROG.hex"}, NamesCase{"名前.ASM", "名前.hex"},
                    NamesCase{"n_\xE9.asm", "n_\xE9.hex"}, NamesCase{"x\xE9\xE9\xE9", "xhex"},
                    NamesCase{"\xE9"
                              "ab",
                              "hex"},
                    NamesCase{"\xE3\x81", nullptr}, NamesCase{"\xE5\x90\x8D", nullptr}));

// The name of a file copied from another system, in its encoding, is still the file's name.
TEST(AssembleSource, ASourceWhoseNameIsNotUtf8IsAssembledBesideIt)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "asm-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    const std::string source = folder + "/n_\xE9.asm";
    std::ofstream(source) << "HALT\r\n";
    const SourceAssembly run =
        assembleSource(source, folder + "/n_\xE9.hex", folder + "/n_\xE9.log");
    EXPECT_EQ(run.outcome, AssemblyOutcome::Written) << run.englishMessage;
    EXPECT_TRUE(std::filesystem::exists(folder + "/n_\xE9.hex"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/n_\xE9.log"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zanto
