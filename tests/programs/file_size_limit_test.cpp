// Every program of the build under a file-size limit (ulimit -f): a write past the limit must
// fail and be reported, never end the program by SIGXFSZ.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

namespace {

QString program(const QString &relativePath)
{
    return QDir(qEnvironmentVariable("ZANTO_BIN")).filePath(relativePath);
}

// Starts the process with its file-size limit lowered to `bytes`.
void limitFileSize(QProcess &process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
}

// The signals that the process ignores, from the kernel's account of it.
quint64 ignoredSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

bool ignores(qint64 pid, int signal)
{
    return ignoredSignals(pid) & (quint64(1) << (signal - 1));
}

} // namespace

class FileSizeLimitTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowProgramIgnoresTheSignal_data();
    void everyWindowProgramIgnoresTheSignal();
    void commandLineAssemblerReportsTheLimit();
};

void FileSizeLimitTest::everyWindowProgramIgnoresTheSignal_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path :
         {"ZANTO", "Assembler/asm", "Parts/CONTROL", "Parts/MEMORY", "Parts/ALU", "Parts/REG",
          "Parts/TRAVI", "Parts/GELBO", "IOparts/Lunip", "IOparts/Kesmo"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

// A window program writes only when the student asks it to, so what is checked here is the
// disposition that decides what such a write does; the writes themselves are checked through
// the windows' own tests and the command line below.
void FileSizeLimitTest::everyWindowProgramIgnoresTheSignal()
{
    QFETCH(QString, path);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    process.setWorkingDirectory(folder.path());
    limitFileSize(process, 4096);
    process.start(program(path), {});
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

    // The program sets its disposition early in main(); wait for it, generously.
    QElapsedTimer clock;
    clock.start();
    bool ignored = false;
    while (!(ignored = ignores(process.processId(), SIGXFSZ)) && clock.elapsed() < 15000 &&
           process.state() == QProcess::Running)
        QThread::msleep(20);
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(5000);
    QVERIFY2(running, "the program ended by itself");
    QVERIFY2(ignored, "SIGXFSZ is not ignored: a write past the file-size limit ends the program");
}

void FileSizeLimitTest::commandLineAssemblerReportsTheLimit()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The log of this source is far longer than the limit below, its machine-code file is not.
    QFile source(folder.filePath(QStringLiteral("BIG.asm")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    for (int i = 0; i < 30; ++i)
        source.write("DB 1\r\n");
    source.close();
    QFile oldLog(folder.filePath(QStringLiteral("BIG.log")));
    QVERIFY(oldLog.open(QIODevice::WriteOnly));
    oldLog.write("old log\r\n");
    oldLog.close();

    QProcess cli;
    cli.setWorkingDirectory(folder.path());
    limitFileSize(cli, 200);
    cli.start(program(QStringLiteral("zanto-cli")),
              {QStringLiteral("asm"), QStringLiteral("BIG.asm")});
    QVERIFY(cli.waitForFinished(30000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 4);
    // The English line is English through and through, and names the cause.
    const QString english =
        err.split(QLatin1Char('\n')).filter(QStringLiteral("zanto-cli asm:")).value(0);
    QVERIFY2(english.contains(QStringLiteral("file-size limit of 200 bytes")), qPrintable(err));
    for (QChar c : english)
        QVERIFY2(c.unicode() < 0x80, qPrintable(english));
    // And the Japanese one names it too, not the disk's free space.
    QVERIFY2(err.contains(QStringLiteral("ファイルの大きさの上限")), qPrintable(err));
    QVERIFY(!err.contains(QStringLiteral("ディスクの空き")));

    QVERIFY(oldLog.open(QIODevice::ReadOnly));
    QCOMPARE(oldLog.readAll(), QByteArray("old log\r\n"));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("BIG.hex"))));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

QTEST_GUILESS_MAIN(FileSizeLimitTest)
#include "file_size_limit_test.moc"
