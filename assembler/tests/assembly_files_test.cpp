#include "assembler/assembly_files.h"
#include "common/machinecode.h"
#include "common/text/tests/file_size_limit_guard.h"
#include "common/text/textfile.h"

#include "common/tests/case_names.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <set>
#include <sys/resource.h>

namespace zanto {
namespace {

using testing::HasSubstr;

struct NameCase {
    const char *name;
    QString source;
    QString hex; // empty: no names
    QString log;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << '"' << c.source.toStdString() << '"';
}

class OutputNamesOf : public testing::TestWithParam<NameCase> {};

TEST_P(OutputNamesOf, ReplaceTheLastThreeCharacters)
{
    const auto names = outputNames(GetParam().source);
    if (GetParam().hex.isEmpty()) {
        EXPECT_FALSE(names.has_value());
        return;
    }
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->hexName, GetParam().hex);
    EXPECT_EQ(names->logName, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputNamesOf,
    testing::Values(NameCase{"LowerCaseExtension", "PROG.asm", "PROG.hex", "PROG.log"},
                    NameCase{"UpperCaseExtension", "TEST.ASM", "TEST.hex", "TEST.log"},
                    NameCase{"LongerExtension", "A.ASMX", "A.Ahex", "A.Alog"},
                    NameCase{"ThreeCharacters", "asm", "hex", "log"},
                    NameCase{"JapaneseName", "名前.ASM", "名前.hex", "名前.log"},
                    NameCase{"CharacterBeyondTheBasicPlane", "x\U0001F600ab", "xhex", "xlog"},
                    NameCase{"TwoCharacters", "ab", "", ""}, NameCase{"Empty", "", "", ""}),
    test::CaseName());

// A folder of its own for each case, with the three paths of one source in it.
class AssembleFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    void writeSource(const QByteArray &bytes) const { write(m_source, bytes); }
    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    AssemblyRun assemble() const { return assembleFile(m_source, m_hex, m_log); }

    QTemporaryDir m_dir;
    QString m_source = path("PROG.asm");
    QString m_hex = path("PROG.hex");
    QString m_log = path("PROG.log");
};

TEST_F(AssembleFile, WritesLogAndMachineCode)
{
    writeSource(";add two\r\nLD A\r\nADD B\nST 31\r\nHALT\r\nA: DB 2\r\nB: DB 3\r\n");
    const AssemblyRun run = assemble();
    EXPECT_EQ(run.outcome, AssemblyOutcome::Written);
    EXPECT_EQ(run.message, QStringLiteral("アセンブルが完了しました．"));
    EXPECT_EQ(contents(m_hex), QByteArray("add two\r\n84\r\n5\r\nBF\r\nFF\r\n2\r\n3\r\n"));
    EXPECT_EQ(contents(m_log).toStdString(), run.translation.logText());
    EXPECT_TRUE(contents(m_log).endsWith("アドレス=5  機械語=3\r\n\r\n"));
}

// The simulator loads words 00H to 1DH only: the file keeps every word, and the closing message
// stays, followed by a warning that counts the words beyond.
TEST_F(AssembleFile, MachineCodeMayHoldMoreThanThirtyWordsWithAWarning)
{
    QByteArray source;
    for (int i = 0; i < 40; ++i)
        source += "DB " + QByteArray::number(i) + "\r\n";
    writeSource(source);
    const AssemblyRun run = assemble();
    ASSERT_EQ(run.outcome, AssemblyOutcome::Written);
    const QList<QByteArray> lines = contents(m_hex).split('\n');
    ASSERT_EQ(lines.size(), 42); // the title, 40 words, nothing after the last line end
    EXPECT_EQ(lines[0], "\r");
    EXPECT_EQ(lines[40], "27\r");
    EXPECT_EQ(run.message, QStringLiteral("アセンブルが完了しました．"));
    EXPECT_EQ(run.warning,
              QStringLiteral("警告：プログラムが30語を超えています．"
                             "アドレス1DHより後の10語はシミュレータに読み込まれません．"));
    EXPECT_THAT(run.englishWarning.toStdString(), HasSubstr("10 words"));
    EXPECT_THAT(run.englishWarning.toStdString(), HasSubstr("1DH"));
}

TEST_F(AssembleFile, ThirtyWordsOrFewerGiveNoWarning)
{
    writeSource(QByteArray("HALT\r\n").repeated(30));
    const AssemblyRun run = assemble();
    ASSERT_EQ(run.outcome, AssemblyOutcome::Written);
    EXPECT_TRUE(run.warning.isEmpty());
    EXPECT_TRUE(run.englishWarning.isEmpty());
}

// A program too long with errors writes no machine-code file, so the errors alone are told.
TEST_F(AssembleFile, ErrorsInALongProgramGiveNoWarning)
{
    writeSource(QByteArray("HALT\r\n").repeated(35) + "MOV 1\r\n");
    const AssemblyRun run = assemble();
    ASSERT_EQ(run.outcome, AssemblyOutcome::SourceErrors);
    EXPECT_TRUE(run.warning.isEmpty());
}

TEST_F(AssembleFile, ErrorsWriteTheLogAndLeaveAnExistingMachineCodeFileAlone)
{
    write(m_hex, "old\r\n1\r\n");
    writeSource("ADD 1\r\nMOV 2\r\n");
    const AssemblyRun run = assemble();
    EXPECT_EQ(run.outcome, AssemblyOutcome::SourceErrors);
    EXPECT_EQ(run.message, QStringLiteral("エラーがあります．機械語ファイルは作られません．"));
    EXPECT_EQ(contents(m_hex), QByteArray("old\r\n1\r\n"));
    EXPECT_THAT(contents(m_log).toStdString(), HasSubstr("アドレス1に文法エラーがあります．\r\n"));
}

TEST_F(AssembleFile, ErrorsCreateNoMachineCodeFile)
{
    writeSource("JPC NOWHERE\r\n");
    EXPECT_EQ(assemble().outcome, AssemblyOutcome::SourceErrors);
    EXPECT_FALSE(QFile::exists(m_hex));
    EXPECT_TRUE(QFile::exists(m_log));
}

TEST_F(AssembleFile, ReadsShiftJisAndWritesUtf8)
{
    QStringEncoder toShiftJis("Shift_JIS");
    ASSERT_TRUE(toShiftJis.isValid());
    const QByteArray source =
        toShiftJis.encode(QStringLiteral(";足し算\r\n足す: HALT\r\nJPC 足す\r\n"));
    writeSource(source);
    ASSERT_EQ(assemble().outcome, AssemblyOutcome::Written);
    EXPECT_EQ(contents(m_hex), QByteArray("足し算\r\nFF\r\nC0\r\n"));
}

TEST_F(AssembleFile, AByteOrderMarkDoesNotHideTheTitle)
{
    writeSource("\xEF\xBB\xBF;marked\r\nHALT\r\n");
    ASSERT_EQ(assemble().outcome, AssemblyOutcome::Written);
    EXPECT_EQ(contents(m_hex), QByteArray("marked\r\nFF\r\n"));
}

// The title is line 1 of the machine-code file; one that starts with U+FEFF must reach the
// simulator with it, although a mark at the start of a file is dropped on reading.
TEST_F(AssembleFile, ATitleStartingWithFeffReadsBackWhole)
{
    writeSource(";\xEF\xBB\xBFmarked\r\nHALT\r\n");
    ASSERT_EQ(assemble().outcome, AssemblyOutcome::Written);
    const TextFileRead read = readTextFile(m_hex);
    ASSERT_TRUE(read.text);
    const MachineCodeResult code = readMachineCode(*read.text);
    ASSERT_TRUE(code.image);
    EXPECT_EQ(code.image->comment, "\xEF\xBB\xBFmarked");
    EXPECT_EQ(code.image->words, std::vector<std::uint8_t>{0xFF});
}

TEST_F(AssembleFile, CommentsOnlyGiveAMachineCodeFileOfTheTitle)
{
    writeSource("; nothing yet\r\n\r\n; more\r\n");
    ASSERT_EQ(assemble().outcome, AssemblyOutcome::Written);
    EXPECT_EQ(contents(m_hex), QByteArray(" nothing yet\r\n"));
}

// Text that editors and older tools write: lines ended by a lone CR, a stray CR before CR LF,
// form feeds between pages. All of it is text and translates.
struct PlainTextCase {
    const char *name;
    QByteArray source;
    QByteArray hex;
};

void PrintTo(const PlainTextCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlainTextSource : public AssembleFile, public testing::WithParamInterface<PlainTextCase> {};

TEST_P(PlainTextSource, Translates)
{
    writeSource(GetParam().source);
    const AssemblyRun run = assemble();
    EXPECT_EQ(run.outcome, AssemblyOutcome::Written) << run.message.toStdString();
    EXPECT_EQ(contents(m_hex), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, PlainTextSource,
    testing::Values(PlainTextCase{"LoneCarriageReturns", ";cr\rLD 30\rST 31\rHALT\r",
                                  "cr\r\n9E\r\nBF\r\nFF\r\n"},
                    PlainTextCase{"LoneCarriageReturnAtTheEnd", ";cr\rHALT", "cr\r\nFF\r\n"},
                    PlainTextCase{"StrayCarriageReturnBeforeCrLf", ";x\r\nADD 2\r\r\nHALT\r\r\n",
                                  "x\r\n2\r\nFF\r\n"},
                    PlainTextCase{"MixedLineEnds", ";m\nADD 1\rADD 2\r\nADD 3\n",
                                  "m\r\n1\r\n2\r\n3\r\n"},
                    PlainTextCase{"FormFeeds", ";ff\r\nADD 2\r\n\f\r\n\fHALT\r\nADD\f3\r\n\f",
                                  "ff\r\n2\r\nFF\r\n3\r\n"}),
    [](const testing::TestParamInfo<PlainTextCase> &info) { return info.param.name; });

struct RefusedCase {
    const char *name;
    QByteArray source; // written unless null
    QString message;   // a part of the box text
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedSource : public AssembleFile, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSource, WritesNothing)
{
    write(m_log, "old log");
    if (!GetParam().source.isNull())
        writeSource(GetParam().source);
    const AssemblyRun run = assemble();
    EXPECT_EQ(run.outcome, AssemblyOutcome::Refused);
    EXPECT_THAT(run.message.toStdString(), HasSubstr(GetParam().message.toStdString()));
    EXPECT_FALSE(run.englishMessage.isEmpty());
    EXPECT_EQ(contents(m_log), QByteArray("old log"));
    EXPECT_FALSE(QFile::exists(m_hex));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RefusedSource,
    testing::Values(RefusedCase{"Empty", QByteArray(""), QStringLiteral(" 空のファイルです !!")},
                    RefusedCase{"Missing", QByteArray(),
                                QStringLiteral("ソースファイルを開けません．")},
                    RefusedCase{"Binary", QByteArray("\x00\x01\x02\xFF\xFE", 5),
                                QStringLiteral("1行目に文字以外のデータがあります")},
                    RefusedCase{"NulInALineOfLoneCrs", QByteArray(";x\rADD 2\rAD\0D\r", 14),
                                QStringLiteral("3行目に文字以外のデータがあります")},
                    RefusedCase{"VerticalTab", QByteArray("ADD 2\r\nADD\v3\r\n"),
                                QStringLiteral("2行目に文字以外のデータがあります")},
                    RefusedCase{"Escape", QByteArray("\x1B[0mHALT\r\n"),
                                QStringLiteral("1行目に文字以外のデータがあります")},
                    RefusedCase{"TooManyLines", QByteArray("HALT\r\n").repeated(102),
                                QStringLiteral("102行目：ソースファイルは101行まで")},
                    RefusedCase{"OneMegabyteLine", "HALT\r\n" + QByteArray(1 << 20, '1') + "\r\n",
                                QStringLiteral("2行目が長すぎます")}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });

TEST_F(AssembleFile, RefusesWithoutASourceOrWithoutOutputNames)
{
    writeSource("HALT\r\n");
    EXPECT_EQ(assembleFile({}, m_hex, m_log).outcome, AssemblyOutcome::Refused);
    const AssemblyRun noNames = assembleFile(m_source, {}, {});
    EXPECT_EQ(noNames.outcome, AssemblyOutcome::Refused);
    EXPECT_THAT(noNames.message.toStdString(), HasSubstr("3文字より短い"));
    EXPECT_FALSE(QFile::exists(m_hex));
    EXPECT_FALSE(QFile::exists(m_log));
}

TEST_F(AssembleFile, NeverWritesOverTheSource)
{
    const QString source = path("odd.log");
    write(source, "HALT\r\n");
    const AssemblyRun run = assembleFile(source, path("odd.hex"), source);
    EXPECT_EQ(run.outcome, AssemblyOutcome::Refused);
    EXPECT_EQ(contents(source), QByteArray("HALT\r\n"));
    EXPECT_FALSE(QFile::exists(path("odd.hex")));
}

TEST_F(AssembleFile, AFolderAsSourceIsRefused)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("dir.asm"));
    EXPECT_EQ(assembleFile(path("dir.asm"), m_hex, m_log).outcome, AssemblyOutcome::Refused);
}

TEST_F(AssembleFile, ALogThatCannotBeWrittenStopsBeforeTheMachineCode)
{
    writeSource("HALT\r\n");
    const AssemblyRun run = assembleFile(m_source, m_hex, path("missing/PROG.log"));
    EXPECT_EQ(run.outcome, AssemblyOutcome::WriteFailed);
    EXPECT_THAT(run.message.toStdString(), HasSubstr("ログファイルを書けません"));
    EXPECT_FALSE(QFile::exists(m_hex));
}

TEST_F(AssembleFile, AMachineCodeFileThatCannotBeWrittenIsReported)
{
    writeSource("HALT\r\n");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("PROG.hex"));
    const AssemblyRun run = assemble();
    EXPECT_EQ(run.outcome, AssemblyOutcome::WriteFailed);
    EXPECT_THAT(run.message.toStdString(), HasSubstr("機械語ファイルを書けません"));
    EXPECT_TRUE(QFileInfo(m_hex).isDir());
    EXPECT_TRUE(QFile::exists(m_log));
}

struct KillCase {
    const char *name;
    const char *before; // the source assembled in the folder before, or nullptr for none
    const char *now;    // the source assembled now
    bool errors;        // `now` has errors: its log goes beside the old machine code
};

void PrintTo(const KillCase &c, std::ostream *os)
{
    *os << c.name;
}

class KilledBetweenTheWrites : public AssembleFile, public testing::WithParamInterface<KillCase> {};

// A program killed at any moment of an assembly leaves a folder in which the log, where there is
// one, describes the machine-code file beside it: the old pair, the new pair, or machine code
// without a log. After a translation with errors its log stands beside the old machine code, as
// it does when nothing goes wrong.
TEST_P(KilledBetweenTheWrites, NoLogEverDescribesOtherCodeThanTheFileBesideIt)
{
    const KillCase &c = GetParam();
    const QByteArray missing("<missing>");
    // The files each source gives on its own, from a folder of their own.
    const auto outputs = [this](const char *source) {
        QTemporaryDir dir;
        write(dir.filePath("PROG.asm"), source);
        assembleFile(dir.filePath("PROG.asm"), dir.filePath("PROG.hex"), dir.filePath("PROG.log"));
        return std::pair{contents(dir.filePath("PROG.hex")), contents(dir.filePath("PROG.log"))};
    };
    const auto [newHex, newLog] = outputs(c.now);
    QByteArray oldHex = missing, oldLog = missing;
    if (c.before) {
        writeSource(c.before);
        ASSERT_EQ(assemble().outcome, AssemblyOutcome::Written);
        oldHex = contents(m_hex);
        oldLog = contents(m_log);
    }
    std::set<std::pair<QByteArray, QByteArray>> allowed = {
        {oldHex, oldLog}, {oldHex, missing}, {newHex, missing}, {missing, missing}};
    if (c.errors)
        allowed.insert({oldHex, newLog});
    else
        allowed.insert({newHex, newLog});

    writeSource(c.now);
    int steps = 0;
    const auto look = [&] {
        ++steps;
        const std::pair found{contents(m_hex), contents(m_log)};
        EXPECT_TRUE(allowed.count(found)) << "after file step " << steps << ":\n"
                                          << found.first.toStdString() << "\nbeside\n"
                                          << found.second.toStdString();
    };
    const AssemblyRun run = assembleFile(m_source, m_hex, m_log, look);
    look();
    EXPECT_GE(steps, 2);
    EXPECT_EQ(run.outcome, c.errors ? AssemblyOutcome::SourceErrors : AssemblyOutcome::Written);
    EXPECT_EQ(contents(m_log), newLog);
    EXPECT_EQ(contents(m_hex), c.errors ? oldHex : newHex);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, KilledBetweenTheWrites,
    testing::Values(KillCase{"FirstAssembly", nullptr, "LD 5\r\nHALT\r\n", false},
                    KillCase{"OverAnotherProgram", ";old\r\nHALT\r\n",
                             ";new\r\nLD 30\r\nST 31\r\nHALT\r\n", false},
                    KillCase{"ErrorsOverAnotherProgram", ";old\r\nHALT\r\n",
                             "LD NOWHERE\r\nHALT\r\n", true}),
    [](const testing::TestParamInfo<KillCase> &info) { return info.param.name; });

const QByteArray kNotWrittenLine =
    QStringLiteral("機械語ファイルを書けませんでした．上の機械語は機械語ファイルにありません．\r\n")
        .toUtf8();

struct UnwritableCase {
    const char *name;
    bool folderInTheWay; // else: over the file-size limit
};

void PrintTo(const UnwritableCase &c, std::ostream *os)
{
    *os << c.name;
}

class MachineCodeNotWritten : public AssembleFile,
                              public testing::WithParamInterface<UnwritableCase> {};

// The log must not describe code that is not in the machine-code file beside it: when only the
// log could be written, its last line says so, and the rest is the log of a good translation.
TEST_P(MachineCodeNotWritten, TheLogSaysSoInItsLastLine)
{
    // A long title makes the machine-code file larger than the log, which does not hold it.
    const QByteArray title(2000, 't');
    writeSource(";" + title + "\r\nLD 30\r\nST 31\r\nHALT\r\n");
    std::unique_ptr<FileSizeLimit> limit;
    if (GetParam().folderInTheWay) {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("PROG.hex"));
    } else {
        write(m_hex, "old\r\n1\r\n");
        limit = std::make_unique<FileSizeLimit>(1500);
    }
    const AssemblyRun run = assemble();
    limit.reset();

    EXPECT_EQ(run.outcome, AssemblyOutcome::WriteFailed);
    EXPECT_THAT(run.message.toStdString(), HasSubstr("機械語ファイルを書けません"));
    const QByteArray log = contents(m_log);
    EXPECT_EQ(log.toStdString(), run.translation.logText() + kNotWrittenLine.toStdString());
    EXPECT_TRUE(log.contains("アドレス=2  機械語=FF\r\n\r\n"));
    if (GetParam().folderInTheWay)
        EXPECT_TRUE(QFileInfo(m_hex).isDir());
    else
        EXPECT_EQ(contents(m_hex), QByteArray("old\r\n1\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"PROG.asm", "PROG.hex", "PROG.log"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, MachineCodeNotWritten,
                         testing::Values(UnwritableCase{"FolderInTheWay", true},
                                         UnwritableCase{"OverTheFileSizeLimit", false}),
                         [](const testing::TestParamInfo<UnwritableCase> &info) {
                             return info.param.name;
                         });

} // namespace
} // namespace zanto
