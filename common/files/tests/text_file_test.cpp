// The plain file layer on its own: what it keeps of the file it replaces, and what it says when
// it cannot read or write. (The QString face's tests in common/text/tests go through it too.)
#include "common/files/error_texts.h"
#include "common/files/text_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zanto::files {
namespace {

class ScratchFolder : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string path(const std::string &name) const { return m_folder + "/" + name; }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto &entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::string contents(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static mode_t modeOf(const std::string &file)
    {
        struct stat info {};
        return stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    std::string m_folder;
};

struct ModeCase {
    mode_t before;
    mode_t after;
};

class ReplacedFileMode : public ScratchFolder, public testing::WithParamInterface<ModeCase> {};

// The permissions of the file replaced carry over, made writable by the owner, without set-id.
TEST_P(ReplacedFileMode, CarriesOver)
{
    const std::string file = path("PROG.hex");
    std::ofstream(file) << "old\r\n";
    ASSERT_EQ(chmod(file.c_str(), GetParam().before), 0);
    ASSERT_FALSE(writeFileAtomically(file, "new\r\n").failed());
    EXPECT_EQ(contents(file), "new\r\n");
    EXPECT_EQ(modeOf(file), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacedFileMode,
                         testing::Values(ModeCase{0640, 0640}, ModeCase{0600, 0600},
                                         ModeCase{0444, 0644}, ModeCase{04755, 0755}));

TEST_F(ScratchFolder, ANewFileGetsTheUmasksMode)
{
    const mode_t mask = umask(027);
    const WriteError error = writeFileAtomically(path("new.log"), "x");
    umask(mask);
    ASSERT_FALSE(error.failed()) << error.englishMessage;
    EXPECT_EQ(modeOf(path("new.log")), 0640);
}

// A link keeps being a link; the file it names is what is replaced, even from another folder.
TEST_F(ScratchFolder, AWriteThroughALinkReplacesTheFileItNames)
{
    std::filesystem::create_directory(path("real"));
    std::ofstream(path("real/PROG.hex")) << "old\r\n";
    std::filesystem::create_symlink("real/PROG.hex", path("PROG.hex"));
    ASSERT_FALSE(writeFileAtomically(path("PROG.hex"), "new\r\n").failed());
    EXPECT_TRUE(std::filesystem::is_symlink(path("PROG.hex")));
    EXPECT_EQ(contents(path("real/PROG.hex")), "new\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"PROG.hex", "real"}));
}

TEST_F(ScratchFolder, NothingIsLeftOfAWriteNeverCommittedOrThatFailed)
{
    std::ofstream(path("PROG.hex")) << "old\r\n";
    {
        PendingFileWrite abandoned(path("PROG.hex"), "new\r\n");
        EXPECT_FALSE(abandoned.error().failed());
        EXPECT_EQ(names().size(), 2u); // the old file and the complete copy beside it
    }
    EXPECT_EQ(names(), std::vector<std::string>{"PROG.hex"});
    EXPECT_EQ(contents(path("PROG.hex")), "old\r\n");

    const WriteError missing = writeFileAtomically(path("no/such/folder/x.hex"), "x");
    EXPECT_EQ(missing.englishMessage, "No such file or directory");
    EXPECT_EQ(missing.message, "そのようなファイルやディレクトリはありません");
    const WriteError device = writeFileAtomically("/dev/null", "x");
    EXPECT_EQ(device.englishMessage, "/dev/null is not a regular file");
}

TEST_F(ScratchFolder, ReadFailuresNameTheirCauseInBothLanguages)
{
    const TextFileRead missing = readTextFile(path("missing.hex"));
    EXPECT_FALSE(missing.text);
    EXPECT_EQ(missing.englishError, "No such file or directory");
    EXPECT_EQ(missing.error, "そのようなファイルやディレクトリはありません");

    const TextFileRead folder = readTextFile(m_folder);
    EXPECT_FALSE(folder.text);
    EXPECT_EQ(folder.englishError, m_folder + " is a folder");
    EXPECT_EQ(folder.error, m_folder + " はフォルダです．");

    std::ofstream(path("sjis.asm"), std::ios::binary) << "\x91\xab\x82\xb5\x8e\x5a";
    const TextFileRead sjis = readTextFile(path("sjis.asm"));
    ASSERT_TRUE(sjis.text);
    EXPECT_EQ(*sjis.text, "足し算");
}

TEST(ErrorTexts, SayInJapaneseWhatTheSystemSaysInEnglish)
{
    EXPECT_EQ(systemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(japaneseFailure("Permission denied"), "許可がありません");
    EXPECT_EQ(japaneseFailure("open: No space left on device"),
              "open: デバイスに空き領域がありません");
    EXPECT_EQ(japaneseFailure("something else"), "something else");
    EXPECT_EQ(errorText(EROFS), "読み込み専用のファイルシステムです");
}

} // namespace
} // namespace zanto::files
