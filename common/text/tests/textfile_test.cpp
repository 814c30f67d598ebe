#include "common/text/decode.h"
#include "common/text/tests/file_size_limit_guard.h"
#include "common/text/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace zanto;

TEST(DecodeFileText, Utf8AsItIsElseShiftJis)
{
    EXPECT_EQ(decodeFileText(QByteArray("plain")), "plain");
    EXPECT_EQ(decodeFileText(QByteArray("足し算")), "足し算");
    // "足し算" in Shift-JIS.
    EXPECT_EQ(decodeFileText(QByteArray("\x91\xab\x82\xb5\x8e\x5a")), "足し算");
    // Half-width katakana "ｱ" (one Shift-JIS byte) and the full-width period.
    EXPECT_EQ(decodeFileText(QByteArray("\xb1\x81\x44")), "ｱ．");
    EXPECT_EQ(decodeFileText(QByteArray("\xEF\xBB\xBF;title\r\n")), ";title\r\n");
}

TEST(TextFile, WritesAtomicallyAndReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("prog.hex");
    EXPECT_FALSE(writeFileAtomically(path, "old\r\n").failed());
    EXPECT_FALSE(writeFileAtomically(path, "new\r\n").failed());
    const TextFileRead read = readTextFile(path);
    ASSERT_TRUE(read.text);
    EXPECT_EQ(*read.text, "new\r\n");
    // Nothing but the file itself is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(TextFile, FailuresCarryADescriptionAndKeepTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(readTextFile(dir.filePath("missing.hex")).text);
    EXPECT_FALSE(readTextFile(dir.filePath("missing.hex")).error.isEmpty());
    EXPECT_FALSE(readTextFile(dir.path()).text);

    // Into a folder that does not exist: fails, and reports why.
    EXPECT_TRUE(writeFileAtomically(dir.filePath("no/such/folder/x.hex"), "x").failed());

    // A device is never replaced by a regular file, not even by root.
    EXPECT_TRUE(writeFileAtomically("/dev/null", "x").failed());
    EXPECT_FALSE(QFileInfo("/dev/null").isFile());
}

struct RoundTripCase {
    const char *name;
    std::string text;
};

void PrintTo(const RoundTripCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextReadsBackAsWritten : public testing::TestWithParam<RoundTripCase> {};

// The reader takes a byte-order mark at the start of a file for an editor's mark and drops it;
// a text whose own first character is U+FEFF must not lose it on the way through a file.
TEST_P(TextReadsBackAsWritten, ThroughAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("prog.hex");
    ASSERT_FALSE(writeFileAtomically(path, GetParam().text).failed());
    const TextFileRead read = readTextFile(path);
    ASSERT_TRUE(read.text);
    EXPECT_EQ(*read.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextReadsBackAsWritten,
                         testing::Values(RoundTripCase{"Empty", ""},
                                         RoundTripCase{"Plain", "comment\r\n1\r\n"},
                                         RoundTripCase{"Japanese", "足し算\r\nFF\r\n"},
                                         RoundTripCase{"LeadingFeff", "\xEF\xBB\xBF"
                                                                      "comment\r\n1\r\n"},
                                         RoundTripCase{"OnlyFeff", "\xEF\xBB\xBF"},
                                         RoundTripCase{"TwoFeff", "\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                  "x\r\n"},
                                         RoundTripCase{"FeffLater", "a\xEF\xBB\xBF\r\n"}),
                         [](const testing::TestParamInfo<RoundTripCase> &info) {
                             return info.param.name;
                         });

TEST(TextFromUtf8, KeepsALeadingFeff)
{
    EXPECT_EQ(textFromUtf8("\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + QStringLiteral("x"));
    EXPECT_EQ(textFromUtf8("足し算"), QStringLiteral("足し算"));
    EXPECT_EQ(textFromUtf8(""), QString());
}

// Files that exist read as they always have: one mark at the start is dropped, nothing else.
TEST(DecodeFileText, DropsOneMarkAtTheStartOnly)
{
    EXPECT_EQ(decodeFileText(QByteArray("\xEF\xBB\xBF"
                                        "x")),
              "x");
    EXPECT_EQ(decodeFileText(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                        "x")),
              "\xEF\xBB\xBF"
              "x");
    EXPECT_EQ(decodeFileText(QByteArray("x\xEF\xBB\xBF")), "x\xEF\xBB\xBF");
    // A mark before Shift-JIS bytes is dropped too.
    EXPECT_EQ(decodeFileText(QByteArray("\xEF\xBB\xBF\x91\xab\x82\xb5\x8e\x5a")), "足し算");
}

struct LimitCase {
    const char *name;
    std::size_t bytes; // written under a limit of 16 bytes
};

void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.name;
}

class OverTheFileSizeLimit : public testing::TestWithParam<LimitCase> {};

// A file-size limit makes every write beyond it fail as a full disk would, for root too. A write
// far beyond the limit fails at once; one just beyond it is cut short without an error on the
// file. Both leave the old file, and both say that the limit is the cause, in either language.
TEST_P(OverTheFileSizeLimit, LeavesTheOldFileAndNamesTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("prog.hex");
    ASSERT_FALSE(writeFileAtomically(path, "old contents\r\n").failed());

    FileSizeLimit limit(16);
    const WriteError error = writeFileAtomically(path, std::string(GetParam().bytes, 'x'));
    limit.restore();

    EXPECT_TRUE(error.failed());
    EXPECT_EQ(error.message,
              QStringLiteral("ファイルの大きさの上限（16 バイト）を越えるため，書き込めません．"));
    EXPECT_EQ(error.englishMessage,
              QStringLiteral("the file would exceed the file-size limit of 16 bytes (ulimit -f)"));
    const TextFileRead read = readTextFile(path);
    ASSERT_TRUE(read.text);
    EXPECT_EQ(*read.text, "old contents\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Writes, OverTheFileSizeLimit,
                         testing::Values(LimitCase{"FarBeyond", 64 * 1024},
                                         LimitCase{"JustBeyond", 100},
                                         LimitCase{"OneByteOver", 17}),
                         [](const testing::TestParamInfo<LimitCase> &info) {
                             return info.param.name;
                         });

TEST(TextFile, AFileWithinTheLimitIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("prog.hex");
    FileSizeLimit limit(16);
    const WriteError error = writeFileAtomically(path, std::string(16, 'x'));
    limit.restore();
    EXPECT_FALSE(error.failed()) << error.message.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), 16);
}

TEST(PendingFileWrite, ReplacesNothingUntilCommitted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("prog.hex");
    ASSERT_FALSE(writeFileAtomically(path, "old\r\n").failed());
    {
        PendingFileWrite abandoned(path, "abandoned\r\n");
        EXPECT_FALSE(abandoned.error().failed());
    }
    EXPECT_EQ(*readTextFile(path).text, "old\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    PendingFileWrite kept(path, "new\r\n");
    EXPECT_EQ(*readTextFile(path).text, "old\r\n");
    EXPECT_FALSE(kept.commit().failed());
    EXPECT_EQ(*readTextFile(path).text, "new\r\n");
}

TEST(TextFile, RefusesFilesFarTooLargeForText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("big.hex");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxTextFileBytes + 1));
    file.close();
    const TextFileRead read = readTextFile(path);
    EXPECT_FALSE(read.text);
    EXPECT_FALSE(read.error.isEmpty());
}

// A pipe with no writer would block the open for ever, and a device may never end.
TEST(TextFile, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("P.asm");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, QStringLiteral("/dev/zero"), QString(dir.path())}) {
        const TextFileRead read = readTextFile(path);
        EXPECT_FALSE(read.text) << path.toStdString();
        EXPECT_TRUE(read.error.contains(path)) << read.error.toStdString();
    }
}
