// Every window program of the build reads Qt's Japanese translation at start, so that Qt's own
// texts (the edit menu of a text box, the buttons of a box) are Japanese like the program's.
// The translation is mapped into the process when it is loaded: /proc tells which file.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

QString program(const QString &relativePath)
{
    return QDir(qEnvironmentVariable("ZANTO_BIN")).filePath(relativePath);
}

bool mapsQtJapanese(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/qtbase_ja.qm");
}

} // namespace

class JapaneseTextsTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowProgramLoadsQtsJapanese_data();
    void everyWindowProgramLoadsQtsJapanese();
};

void JapaneseTextsTest::everyWindowProgramLoadsQtsJapanese_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path :
         {"ZANTO", "Assembler/asm", "Parts/CONTROL", "Parts/MEMORY", "Parts/ALU", "Parts/REG",
          "Parts/TRAVI", "Parts/GELBO", "IOparts/Lunip", "IOparts/Kesmo"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void JapaneseTextsTest::everyWindowProgramLoadsQtsJapanese()
{
    QFETCH(QString, path);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    process.setWorkingDirectory(folder.path());
    // Whatever language the desktop speaks.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    environment.remove(QStringLiteral("LC_ALL"));
    process.setProcessEnvironment(environment);
    process.start(program(path), {});
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

    QElapsedTimer clock;
    clock.start();
    bool loaded = false;
    while (!(loaded = mapsQtJapanese(process.processId())) && clock.elapsed() < 15000 &&
           process.state() == QProcess::Running)
        QThread::msleep(20);
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(5000);
    QVERIFY2(running, "the program ended by itself");
    QVERIFY2(loaded, "Qt's Japanese translation (qtbase_ja.qm) was not loaded");
}

QTEST_GUILESS_MAIN(JapaneseTextsTest)
#include "japanese_texts_test.moc"
