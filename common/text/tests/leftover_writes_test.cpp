#include "common/text/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace zanto;

namespace {

struct LeftoverCase {
    const char *name;
    const char *file;
    int ageSeconds;
    bool removed;
};

void PrintTo(const LeftoverCase &c, std::ostream *os)
{
    *os << c.name;
}

class LeftoverOfAKilledWrite : public testing::TestWithParam<LeftoverCase> {};

// A save killed between naming its complete temporary copy and renaming it over the file leaves
// that copy, named after the file with a dot and six letters or digits. The next save into the
// folder removes such copies of machine-code, log and report files once they are old enough that no
// save can still be at work on them; everything else in the folder stays.
TEST_P(LeftoverOfAKilledWrite, GoesAtTheNextSaveIntoItsFolder)
{
    const LeftoverCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString leftover = dir.filePath(QString::fromUtf8(c.file));
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("leftover\r\n0\r\n");
        ASSERT_TRUE(file.flush()); // before the time is set, which the write would change
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-c.ageSeconds),
                                     QFileDevice::FileModificationTime));
    }
    // Another folder's save leaves this one alone.
    QTemporaryDir elsewhere;
    ASSERT_FALSE(writeFileAtomically(elsewhere.filePath("PROG.hex"), "x\r\n").failed());
    ASSERT_TRUE(QFile::exists(leftover));

    ASSERT_FALSE(writeFileAtomically(dir.filePath("OTHER.hex"), "saved\r\n").failed());
    EXPECT_EQ(!QFile::exists(leftover), c.removed);
    EXPECT_TRUE(QFile::exists(dir.filePath("OTHER.hex")));
}

INSTANTIATE_TEST_SUITE_P(
    Names, LeftoverOfAKilledWrite,
    testing::Values(LeftoverCase{"MachineCode", "PROG.hex.hpRxqz", 3600, true},
                    LeftoverCase{"Log", "PROG.log.Ab12Cd", 120, true},
                    LeftoverCase{"UpperCaseExtension", "prog.HEX.qwerty", 3600, true},
                    LeftoverCase{"JapaneseName", "足し算.hex.zzzzzz", 3600, true},
                    LeftoverCase{"CsvReport", "r.csv.fbFNhA", 3600, true},
                    LeftoverCase{"ClassReport", "report.html.Qw3rty", 120, true},
                    LeftoverCase{"JunitReport", "junit.xml.a1b2c3", 3600, true},
                    LeftoverCase{"GradescopeResults", "results.json.zzzzzz", 3600, true},
                    LeftoverCase{"Plot", "prog.asm-heats_up.png.AbCdEf", 3600, true},
                    LeftoverCase{"YoungReport", "r.csv.fbFNhA", 5, false},
                    LeftoverCase{"TooYoung", "PROG.hex.hpRxqz", 5, false},
                    LeftoverCase{"SevenCharacters", "PROG.hex.backup1", 3600, false},
                    LeftoverCase{"FiveCharacters", "PROG.hex.back1", 3600, false},
                    LeftoverCase{"NotALetterOrDigit", "PROG.hex.ab-cde", 3600, false},
                    LeftoverCase{"NotOurKindOfFile", "notes.txt.abcdef", 3600, false},
                    LeftoverCase{"SourceFile", "PROG.asm.abcdef", 3600, false},
                    LeftoverCase{"TheFileItself", "PROG.hex", 3600, false}),
    [](const testing::TestParamInfo<LeftoverCase> &info) { return info.param.name; });

TEST(LeftoverOfAKilledWrite, AFolderOrALinkOfThatNameStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("PROG.hex.abcdef"));
    {
        QFile target(dir.filePath("target"));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("PROG.log.abcdef")));
    // Old enough both, the link by its target's time.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(dir.filePath("target"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_FALSE(writeFileAtomically(dir.filePath("OTHER.hex"), "saved\r\n").failed());
    EXPECT_TRUE(QFileInfo(dir.filePath("PROG.hex.abcdef")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("PROG.log.abcdef")).isSymLink());
    EXPECT_TRUE(QFile::exists(dir.filePath("target")));
}

} // namespace
