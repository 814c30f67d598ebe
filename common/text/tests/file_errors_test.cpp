// A failed file operation names its cause in Japanese, for the common causes.
#include "common/text/file_errors.h"
#include "common/text/textfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace zanto;

namespace {

bool hasJapanese(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x3040)
            return true;
    return false;
}

} // namespace

TEST(FileErrors, CommonCausesInJapaneseAlsoAfterTheNameOfTheCall)
{
    for (const int number : {ENOENT, EACCES, EPERM, EISDIR, ENOTDIR, EEXIST, ENOSPC, EDQUOT, EROFS,
                             EFBIG, EIO, ENAMETOOLONG, ELOOP, EMFILE, ETXTBSY, ENOEXEC}) {
        const QString japanese = japaneseErrorText(number);
        const QString system = qt_error_string(number);
        SCOPED_TRACE(system.toStdString());
        EXPECT_TRUE(hasJapanese(japanese));
        EXPECT_EQ(errorText(number), japanese);
        EXPECT_EQ(japaneseFailure(system), japanese);
        EXPECT_EQ(japaneseFailure(QStringLiteral("execve: ") + system),
                  QStringLiteral("execve: ") + japanese);
    }
    EXPECT_EQ(japaneseErrorText(ENOENT),
              QStringLiteral("そのようなファイルやディレクトリはありません"));
}

TEST(FileErrors, OtherTextsStandAsTheyAre)
{
    // An error number without a Japanese text keeps the system's.
    EXPECT_TRUE(japaneseErrorText(EDOM).isEmpty());
    EXPECT_EQ(errorText(EDOM), qt_error_string(EDOM));
    for (const QString &text :
         {QStringLiteral("ファイルが大きすぎます．"), QStringLiteral("Unknown error"), QString(),
          QStringLiteral("No such file or directory, said twice: no")})
        EXPECT_EQ(japaneseFailure(text), text);
}

// The reads and writes of the workbench's files, as they fail.
TEST(FileErrors, ReadsAndWritesThatFailSayWhyInJapanese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    const struct {
        const char *path;
        int number;
    } reads[] = {{"missing.hex", ENOENT}, {"plain/prog.hex", ENOTDIR}};
    for (const auto &r : reads) {
        const TextFileRead read = readTextFile(dir.filePath(r.path));
        EXPECT_FALSE(read.text);
        EXPECT_EQ(read.error, japaneseErrorText(r.number)) << r.path;
        EXPECT_EQ(read.englishError, qt_error_string(r.number)) << r.path;
    }
    // The program's own checks say it in both languages too.
    const TextFileRead folder = readTextFile(dir.path());
    EXPECT_TRUE(folder.error.endsWith(QStringLiteral("はフォルダです．")));
    EXPECT_TRUE(folder.englishError.endsWith(QStringLiteral(" is a folder")));

    const struct {
        const char *path;
        int number;
    } writes[] = {{"no folder/prog.hex", ENOENT}, {"plain/prog.hex", ENOTDIR}};
    for (const auto &w : writes) {
        const WriteError error = writeFileAtomically(dir.filePath(w.path), "prog\r\n");
        EXPECT_EQ(error.message, japaneseErrorText(w.number)) << w.path;
        // The command line keeps the system's text.
        EXPECT_EQ(error.englishMessage, qt_error_string(w.number)) << w.path;
    }
}

// A folder this process may not write into even as root (/sys), where there is one.
TEST(FileErrors, AFolderThatRefusesWritesSaysSo)
{
    const int fd = ::open("/sys/zanto-file-errors-test", O_WRONLY | O_CREAT | O_EXCL, 0600);
    const int number = errno;
    if (fd >= 0) {
        ::close(fd);
        ::unlink("/sys/zanto-file-errors-test");
        GTEST_SKIP() << "/sys takes new files here";
    }
    if (japaneseErrorText(number).isEmpty())
        GTEST_SKIP() << "/sys refuses with " << qt_error_string(number).toStdString();
    const WriteError error = writeFileAtomically(QStringLiteral("/sys/prog.hex"), "prog\r\n");
    EXPECT_EQ(error.message, japaneseErrorText(number));
}
