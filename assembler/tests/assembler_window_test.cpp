#include "assembler/assembler_window.h"
#include "common/text/tests/file_size_limit_guard.h"
#include "common/ui/file_lists.h"
#include "common/ui/message_sink.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace zanto;

namespace {

} // namespace

class AssemblerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsItsControls();
    void derivesOutputNames_data();
    void derivesOutputNames();
    void aNameTooShortForOutputNamesIsRefused();
    void picksAFileTranslatesAndCloses();
    void staysOpenUntilTheBoxIsClosed();
    void errorsLeaveTheWindowOpen();
    void theClosingMessageShowsTheFirstTenErrorsOfTheLog();
    void aProgramLongerThanTheMemoryIsWrittenWithAWarning_data();
    void aProgramLongerThanTheMemoryIsWrittenWithAWarning();
    void aLogThatCannotBeWrittenLeavesTheListingInTheBox();
    void failedWritesKeepTheOldFiles_data();
    void failedWritesKeepTheOldFiles();
    void refusesWithoutASource();
    void refusesAnUnreadableSource();
    void anotherFolderKeepsTheChosenSource();

private:
    template <typename T> T *control(const char *name) const
    {
        T *widget = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray contents(const QString &name) const;
    void clickFile(const QString &name);
    void clickAssemble() { QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); }

    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingMessageSink m_messages;
    std::unique_ptr<AssemblerWindow> m_window;
};

void AssemblerWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    write("TEST.ASM", ";test\r\nLD 30\r\nST 31\r\nHALT\r\n");
    write("bad.asm", "ADD 1\r\nMOV 2\r\n");
    write("A.ASMX", "HALT\r\n");
    write("other.hex", "\r\n");
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    m_messages = RecordingMessageSink();
    m_window = std::make_unique<AssemblerWindow>(m_messages, m_dir->path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void AssemblerWindowTest::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

void AssemblerWindowTest::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray AssemblerWindowTest::contents(const QString &name) const
{
    QFile file(m_dir->filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void AssemblerWindowTest::clickFile(const QString &name)
{
    auto *files = control<QListWidget>("File1");
    const QList<QListWidgetItem *> found = files->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    files->scrollToItem(found.first());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(found.first()).center());
}

void AssemblerWindowTest::showsItsControls()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("ZANTO アセンブラ"));
    QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("ファイル名"));
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("機械語ファイル名"));
    QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("ログファイル名"));
    QCOMPARE(control<QLabel>("Label4")->text(), QStringLiteral("Error Log"));
    QCOMPARE(control<QPushButton>("Command1")->text(), QStringLiteral("アセンブル"));
    QCOMPARE(control<QPushButton>("Command2")->text(), QStringLiteral("キャンセル"));
    auto *log = control<QPlainTextEdit>("Text4");
    QCOMPARE(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (const char *name : {"Text1", "Text2", "Text3", "Text5"})
        QVERIFY(control<QLineEdit>(name)->text().isEmpty());
    control<QWidget>("Drive1");
    control<QWidget>("Dir1");
    // Only sources are listed, letter case ignored.
    QCOMPARE(control<FileList>("File1")->names(),
             QStringList({QStringLiteral("bad.asm"), QStringLiteral("TEST.ASM")}));

    // The lists stand left of the names, the listing below both, the source path at the bottom.
    const QRect files = control<QWidget>("File1")->geometry();
    QVERIFY(control<QWidget>("Drive1")->geometry().right() < files.left());
    QVERIFY(control<QWidget>("Dir1")->geometry().top() >
            control<QWidget>("Drive1")->geometry().bottom());
    QVERIFY(control<QWidget>("Text1")->geometry().left() > files.right());
    QVERIFY(log->geometry().top() > files.bottom());
    QVERIFY(control<QWidget>("Text5")->geometry().top() > log->geometry().bottom());
}

void AssemblerWindowTest::derivesOutputNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("log");
    QTest::newRow("PROG.asm") << "PROG.asm" << "PROG.hex" << "PROG.log";
    QTest::newRow("TEST.ASM") << "TEST.ASM" << "TEST.hex" << "TEST.log";
    QTest::newRow("longer extension") << "A.ASMX" << "A.Ahex" << "A.Alog";
    QTest::newRow("three characters") << "asm" << "hex" << "log";
    QTest::newRow("two characters") << "ab" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void AssemblerWindowTest::derivesOutputNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, hex);
    QFETCH(QString, log);
    auto *name = control<QLineEdit>("Text1");
    name->setText(QStringLiteral("seed.asm"));
    name->clear();
    QTest::keyClicks(name, typed);
    QCOMPARE(control<QLineEdit>("Text2")->text(), hex);
    QCOMPARE(control<QLineEdit>("Text3")->text(), log);
    QCOMPARE(m_window->hexPath(), hex.isEmpty() ? QString() : m_dir->filePath(hex));
    QCOMPARE(m_window->logPath(), log.isEmpty() ? QString() : m_dir->filePath(log));
    // Typing renames the outputs only; no source is chosen by it.
    QVERIFY(m_window->sourcePath().isEmpty());

    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QVERIFY(m_window->isVisible());
}

void AssemblerWindowTest::aNameTooShortForOutputNamesIsRefused()
{
    clickFile(QStringLiteral("TEST.ASM"));
    auto *name = control<QLineEdit>("Text1");
    name->clear();
    QTest::keyClicks(name, QStringLiteral("ab"));
    QVERIFY(control<QLineEdit>("Text2")->text().isEmpty());
    QVERIFY(control<QLineEdit>("Text3")->text().isEmpty());
    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QVERIFY(m_messages.records[0].text.contains(QStringLiteral("3文字より短い")));
    QVERIFY(m_window->isVisible());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 4);

    // Typed long enough again, the outputs take the typed name.
    QTest::keyClicks(name, QStringLiteral("c.asm"));
    clickAssemble();
    QCOMPARE(m_messages.records.back().text, QStringLiteral("アセンブルが完了しました．"));
    QCOMPARE(contents("abc.hex"), QByteArray("test\r\n9E\r\nBF\r\nFF\r\n"));
    QVERIFY(QFile::exists(m_dir->filePath("abc.log")));
}

void AssemblerWindowTest::picksAFileTranslatesAndCloses()
{
    clickFile(QStringLiteral("TEST.ASM"));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("TEST.ASM"));
    QCOMPARE(control<QLineEdit>("Text2")->text(), QStringLiteral("TEST.hex"));
    QCOMPARE(control<QLineEdit>("Text3")->text(), QStringLiteral("TEST.log"));
    QCOMPARE(control<QLineEdit>("Text5")->text(), m_dir->filePath("TEST.ASM"));

    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QCOMPARE(m_messages.records[0].text, QStringLiteral("アセンブルが完了しました．"));
    QCOMPARE(m_messages.records[0].title, QString());
    QCOMPARE(contents("TEST.hex"), QByteArray("test\r\n9E\r\nBF\r\nFF\r\n"));
    QVERIFY(contents("TEST.log").endsWith("アドレス=2  機械語=FF\r\n\r\n"));
    QVERIFY(control<QPlainTextEdit>("Text4")->toPlainText().isEmpty());
    QVERIFY(!m_window->isVisible());
}

void AssemblerWindowTest::staysOpenUntilTheBoxIsClosed()
{
    m_messages.autoClose = false;
    clickFile(QStringLiteral("TEST.ASM"));
    clickAssemble();
    QCOMPARE(m_messages.openCount(), 1);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_messages.closeNext());
    QVERIFY(!m_window->isVisible());
}

void AssemblerWindowTest::errorsLeaveTheWindowOpen()
{
    write("bad.hex", "kept\r\n");
    clickFile(QStringLiteral("bad.asm"));
    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QCOMPARE(m_messages.records[0].text,
             QStringLiteral("エラーがあります．機械語ファイルは作られません．\n\n"
                            "エラーは1件です．\nアドレス1に文法エラーがあります．"));
    QVERIFY(m_window->isVisible());
    QCOMPARE(contents("bad.hex"), QByteArray("kept\r\n"));
    QVERIFY(contents("bad.log").contains("アドレス1に文法エラーがあります．\r\n"));
    QVERIFY(control<QPlainTextEdit>("Text4")->toPlainText().isEmpty());

    // Mended elsewhere, the same source translates on the next press.
    write("bad.asm", "ADD 1\r\nSUB 2\r\n");
    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(2));
    QCOMPARE(m_messages.records[1].text, QStringLiteral("アセンブルが完了しました．"));
    QCOMPARE(contents("bad.hex"), QByteArray("\r\n1\r\n22\r\n"));
}

void AssemblerWindowTest::theClosingMessageShowsTheFirstTenErrorsOfTheLog()
{
    // Twelve errors of three kinds: an unknown mnemonic, a second colon, a missing label.
    QByteArray source = ";twelve\r\n";
    for (int i = 0; i < 10; ++i)
        source += i % 3 == 2 ? "A: B: ADD 1\r\n" : "MOV 1\r\n";
    source += "JPC nowhere\r\nJPNZ elsewhere\r\n";
    write("twelve.asm", source);
    m_window->fileLists().reread();
    clickFile(QStringLiteral("twelve.asm"));
    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    const QStringList box = m_messages.records[0].text.split(QLatin1Char('\n'));

    // The error lines of the log, in its order.
    QStringList logErrors;
    for (const QString &line :
         QString::fromUtf8(contents("twelve.log")).split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("アドレス")) &&
            !line.startsWith(QStringLiteral("アドレス=")))
            logErrors << line;
    QCOMPARE(logErrors.size(), 12);
    QCOMPARE(box.value(0), QStringLiteral("エラーがあります．機械語ファイルは作られません．"));
    QCOMPARE(box.value(2), QStringLiteral("エラーは12件です．はじめの10件："));
    QCOMPARE(box.mid(3, 10), logErrors.mid(0, 10));
    QCOMPARE(box.value(13), QStringLiteral("残りの2件はログファイルにあります．"));
    QCOMPARE(box.size(), 14);
    QVERIFY(logErrors[2].contains(QStringLiteral("2つ目の「:」")));
}

void AssemblerWindowTest::aProgramLongerThanTheMemoryIsWrittenWithAWarning_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("message");
    const QString done = QStringLiteral("アセンブルが完了しました．");
    QTest::newRow("30 words fill the memory") << 30 << done;
    QTest::newRow("31 words") << 31 << done + QStringLiteral(
        "\n警告：プログラムが30語を超えています．"
        "アドレス1DHより後の1語はシミュレータに読み込まれません．");
    QTest::newRow("40 words") << 40 << done + QStringLiteral(
        "\n警告：プログラムが30語を超えています．"
        "アドレス1DHより後の10語はシミュレータに読み込まれません．");
}

void AssemblerWindowTest::aProgramLongerThanTheMemoryIsWrittenWithAWarning()
{
    QFETCH(int, words);
    QFETCH(QString, message);
    QByteArray source = ";long\r\n";
    QByteArray hex = "long\r\n";
    for (int i = 0; i < words; ++i) {
        source += "DB " + QByteArray::number(i) + "\r\n";
        hex += QByteArray::number(i, 16).toUpper() + "\r\n";
    }
    write("long.asm", source);
    m_window->fileLists().reread();
    clickFile(QStringLiteral("long.asm"));
    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QCOMPARE(m_messages.records[0].text, message);
    QCOMPARE(contents("long.hex"), hex);
    QVERIFY(!m_window->isVisible());
}

void AssemblerWindowTest::aLogThatCannotBeWrittenLeavesTheListingInTheBox()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("bad.log")));
    clickFile(QStringLiteral("bad.asm"));
    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QVERIFY(m_window->isVisible());
    const QString listing = control<QPlainTextEdit>("Text4")->toPlainText();
    QVERIFY2(listing.contains(QStringLiteral("アドレス1に文法エラーがあります．")), qPrintable(listing));
    QVERIFY(!QFileInfo::exists(QDir(m_dir->path()).filePath(QStringLiteral("bad.hex"))));
}

void AssemblerWindowTest::failedWritesKeepTheOldFiles_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("box");     // the start of the box text
    QTest::addColumn<QString>("cause");   // what the box says stopped the write
    QTest::addColumn<bool>("logWritten"); // else the old log is left as it was
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "ログファイルを書けません．機械語ファイルも作られません．"
                                      << "許可がありません" << false;
    QTest::newRow("read-only machine-code file") << "read-only hex"
                                                 << "機械語ファイルを書けません．"
                                                 << "is not writable" << true;
    QTest::newRow("disk full") << "file-size limit"
                               << "ログファイルを書けません．機械語ファイルも作られません．"
                               << "ファイルの大きさの上限（64 バイト）" << false;
}

void AssemblerWindowTest::failedWritesKeepTheOldFiles()
{
    QFETCH(QString, fault);
    QFETCH(QString, box);
    QFETCH(QString, cause);
    QFETCH(bool, logWritten);
    if (fault.startsWith("read-only") && ::geteuid() == 0)
        QSKIP("running as root: permissions do not stop the write (the disk-full row covers a "
              "failing write)");
    write("TEST.hex", "old code\r\n1\r\n");
    write("TEST.log", "old log\r\n");
    clickFile(QStringLiteral("TEST.ASM"));

    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    std::unique_ptr<FileSizeLimit> limit;
    if (fault == "read-only folder")
        QVERIFY(
            QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    else if (fault == "read-only hex")
        QVERIFY(QFile::setPermissions(m_dir->filePath("TEST.hex"), QFileDevice::ReadOwner));
    else
        limit = std::make_unique<FileSizeLimit>(64); // the log is longer, the code is not
    clickAssemble();
    limit.reset();
    QFile::setPermissions(m_dir->path(), writable);
    QFile::setPermissions(m_dir->filePath("TEST.hex"), writable);

    QCOMPARE(m_messages.records.size(), std::size_t(1));
    const QString text = m_messages.records[0].text;
    QVERIFY2(text.startsWith(box) && text.contains(cause), qPrintable(text));
    QVERIFY(m_window->isVisible());
    QCOMPARE(contents("TEST.hex"), QByteArray("old code\r\n1\r\n"));
    if (logWritten) {
        const QByteArray log = contents("TEST.log");
        QVERIFY2(
            log.endsWith(
                "アドレス=2  機械語=FF\r\n\r\n"
                "機械語ファイルを書けませんでした．上の機械語は機械語ファイルにありません．\r\n"),
            log.constData());
    } else {
        QCOMPARE(contents("TEST.log"), QByteArray("old log\r\n"));
    }
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 6);
}

void AssemblerWindowTest::refusesWithoutASource()
{
    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QVERIFY(m_messages.records[0].text.contains(QStringLiteral("ソースファイルが選ばれていません")));
    QVERIFY(m_window->isVisible());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 4);
}

void AssemblerWindowTest::refusesAnUnreadableSource()
{
    clickFile(QStringLiteral("TEST.ASM"));
    QVERIFY(QFile::remove(m_dir->filePath("TEST.ASM")));
    clickAssemble();
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QVERIFY(m_messages.records[0].text.startsWith(QStringLiteral("ソースファイルを開けません．")));
    QVERIFY(m_window->isVisible());
    QVERIFY(!QFile::exists(m_dir->filePath("TEST.log")));
}

void AssemblerWindowTest::anotherFolderKeepsTheChosenSource()
{
    clickFile(QStringLiteral("TEST.ASM"));
    QVERIFY(m_window->fileLists().setFolder(m_dir->filePath("sub")));
    QCOMPARE(m_window->fileLists().folder(), m_dir->filePath("sub"));
    QCOMPARE(m_window->sourcePath(), m_dir->filePath("TEST.ASM"));
    QCOMPARE(control<QLineEdit>("Text5")->text(), m_dir->filePath("TEST.ASM"));
    QCOMPARE(m_window->hexPath(), m_dir->filePath("TEST.hex"));

    // Picking the same name in another folder moves the outputs there too.
    write("sub/TEST.ASM", "HALT\r\n");
    m_window->fileLists().reread();
    clickFile(QStringLiteral("TEST.ASM"));
    QCOMPARE(m_window->sourcePath(), m_dir->filePath("sub/TEST.ASM"));
    QCOMPARE(m_window->hexPath(), m_dir->filePath("sub/TEST.hex"));
}

QTEST_MAIN(AssemblerWindowTest)
#include "assembler_window_test.moc"
