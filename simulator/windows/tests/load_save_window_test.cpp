#include "common/text/file_errors.h"
#include "common/text/tests/file_size_limit_guard.h"
#include "file_menu_fixture.h"

#include "common/ui/file_lists.h"
#include "simulator/windows/hex_file.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace zanto;
using namespace zanto::test;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray wordLines(int count, const QByteArray &word)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += word + "\r\n";
    return lines;
}

const QString kNoName = QStringLiteral("ファイル名が入力されていません．");

} // namespace

// What a load leaves in memory: the first words given, and this marker after them.
constexpr std::uint8_t kUntouched = 0x77;

class LoadSaveWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrangement();
    void saveWritesThirtyOneLinesExactly();
    void saveThenLoadRestoresEverything_data();
    void saveThenLoadRestoresEverything();
    void load_data();
    void load();
    void loadRewritesAnOpenMemoryMap();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void emptyNameBox_data();
    void emptyNameBox();
    void enterInTheNameBox();
    void fullNameInTheRootFolder();
    void nameUsedExactlyAsTyped();
    void clickingAFileCopiesItsName();
    void fileListReadAgainWhenActivated();
    void unreadableDrive();
    void hiddenKeepsItsPlaceClosedStartsAgain();
    void loadAtStart();
    void failedLoadAtStartGivesTheSameBox();

private:
    LoadSaveWindow *openLoadSave()
    {
        m_fx->trigger("H_open");
        LoadSaveWindow *form = m_fx->menu->loadSave();
        if (form)
            form->lists()->setFolder(m_tmp->path());
        return form;
    }
    void typeName(LoadSaveWindow *form, const QString &name)
    {
        QLineEdit *box = child<QLineEdit>(form, "Text4");
        box->clear();
        QTest::keyClicks(box, name);
    }
    void press(LoadSaveWindow *form, const char *button)
    {
        QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton);
    }
    QString path(const QString &name) const { return m_tmp->filePath(name); }
    void fillProgramArea(std::uint8_t value)
    {
        for (int i = 0; i < kProgramWords; ++i)
            m_fx->store.Mem[i] = value;
    }

    std::unique_ptr<FileMenuFixture> m_fx;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void LoadSaveWindowTest::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_fx = std::make_unique<FileMenuFixture>();
}

void LoadSaveWindowTest::cleanup()
{
    m_fx.reset();
    m_tmp.reset();
}

void LoadSaveWindowTest::arrangement()
{
    LoadSaveWindow *form = openLoadSave();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("機械語の読込・保存"));
    QCOMPARE(form->size(), QSize(294, 273));
    QCOMPARE(child<QLabel>(form, "Label7")->text(), QStringLiteral("ファイル名（.HEX）"));
    QCOMPARE(child<QPushButton>(form, "Command1")->text(), QStringLiteral("読込"));
    QCOMPARE(child<QPushButton>(form, "Command5")->text(), QStringLiteral("保存"));
    QCOMPARE(child<QPushButton>(form, "Command3")->text(), QStringLiteral("キャンセル"));
    QCOMPARE(child<QLineEdit>(form, "Text4")->text(), QString());
    QCOMPARE(form->lists()->fileList()->pattern(), QStringLiteral("*.HEX"));

    const auto at = [form](const char *name) { return child<QWidget>(form, name)->geometry(); };
    QVERIFY(at("Drive1").bottom() < at("Dir1").top());
    QVERIFY(at("Dir1").right() < at("File1").left());
    QVERIFY(at("File1").bottom() < at("Text4").top());
    QVERIFY(at("Label7").right() <= at("Text4").left());
    QVERIFY(at("Command1").right() < at("Command5").left());
    QVERIFY(at("Command5").right() < at("Command3").left());
    QCOMPARE(at("Command1").top(), at("Command3").top());
    QVERIFY(at("Command1").top() > at("Text4").bottom());
}

void LoadSaveWindowTest::saveWritesThirtyOneLinesExactly()
{
    const std::uint8_t head[] = {0x00, 0x0A, 0x3F, 0xFF};
    fillProgramArea(0);
    std::copy(std::begin(head), std::end(head), m_fx->store.Mem.begin());
    m_fx->store.Mem[30] = 0x11; // never written
    m_fx->store.Mem[31] = 0x22;

    LoadSaveWindow *form = openLoadSave();
    typeName(form, "PROG.HEX");
    press(form, "Command5");
    QVERIFY(m_fx->messages.records.empty());
    QVERIFY(form->isHidden());
    QCOMPARE(readBytes(path("PROG.HEX")), "\r\n0\r\nA\r\n3F\r\nFF\r\n" + wordLines(26, "0"));
    // Nothing is left beside it.
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PROG.HEX"});
}

void LoadSaveWindowTest::saveThenLoadRestoresEverything_data()
{
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QByteArray>("firstLine"); // as the file holds it
    QTest::newRow("Japanese and a tab")
        << QByteArray("合計を求める\tsum") << QByteArray("合計を求める\tsum\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray("\r\n");
    // A comment that starts with U+FEFF gets a byte-order mark before it, which the reader drops.
    QTest::newRow("starting with U+FEFF")
        << QByteArray("\xEF\xBB\xBF合計") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF合計\r\n");
}

void LoadSaveWindowTest::saveThenLoadRestoresEverything()
{
    QFETCH(QByteArray, comment);
    QFETCH(QByteArray, firstLine);
    ProgramStore &store = m_fx->store;
    for (int i = 0; i < kProgramWords; ++i)
        store.Mem[i] = static_cast<std::uint8_t>(i * 37 + 5);
    store.Mem[29] = 0xFF;
    store.Progcomment = comment.toStdString();
    const Memory saved = store.Mem;

    LoadSaveWindow *form = openLoadSave();
    typeName(form, "SUM.HEX");
    press(form, "Command5");
    const QByteArray bytes = readBytes(path("SUM.HEX"));
    QVERIFY(bytes.startsWith(firstLine)); // UTF-8, as the assembler writes
    QCOMPARE(bytes.count("\r\n"), 31);
    QCOMPARE(bytes.count('\n'), 31);

    store.Progcomment = "something else";
    fillProgramArea(0x99);
    m_fx->trigger("H_open");
    QVERIFY(form->isVisible());
    press(form, "Command1");
    QVERIFY(m_fx->messages.records.empty());
    QVERIFY(form->isHidden());
    QCOMPARE(store.Mem, saved);
    QCOMPARE(store.Progcomment, comment.toStdString());

    // And saved again, byte for byte the same file.
    QVERIFY(QFile::rename(path("SUM.HEX"), path("FIRST.HEX")));
    m_fx->trigger("H_open");
    press(form, "Command5");
    QCOMPARE(readBytes(path("SUM.HEX")), bytes);
}

void LoadSaveWindowTest::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QList<int>>("words"); // Mem from 00H; the rest keeps kUntouched

    QTest::newRow("5 word lines change Mem[0..4] only")
        << QByteArray("five\r\n1\r\n2\r\n3\r\n4\r\n5\r\n") << "five" << QList<int>{1, 2, 3, 4, 5};
    QList<int> thirty;
    for (int i = 0; i < 30; ++i)
        thirty << 0x3C;
    QTest::newRow("40 word lines: the first 30") << "forty\r\n" + wordLines(30, "3C") + wordLines(10, "1")
                                                 << "forty" << thirty;
    QTest::newRow("a word above FF after the 30th is not read")
        << "c\r\n" + wordLines(30, "3C") + "100\r\n" << "c" << thirty;
    QTest::newRow("a file that starts with its words")
        << QByteArray("3F\r\nA\r\nFF\r\n") << "3F" << QList<int>{0x0A, 0xFF};
    QTest::newRow("1f 1F 2X, blank line, spaces")
        << QByteArray("\r\n1f\r\n1F\r\n2X\r\n\r\n 9 e \r\n") << "" << QList<int>{0x1F, 0x1F, 2, 0, 0x9E};
    QTest::newRow("lone LF, no line end at the last line")
        << QByteArray("lf\n80\n81") << "lf" << QList<int>{0x80, 0x81};
    QTest::newRow("comment only") << QByteArray("only\r\n") << "only" << QList<int>{};
    QTest::newRow("empty comment line only") << QByteArray("\r\n") << "" << QList<int>{};
    QTest::newRow("Shift-JIS comment")
        << QByteArray("\x83\x65\x83\x58\x83\x67 \x89\xC1\x8E\x5A\r\n9E\r\nBF\r\n")
        << QStringLiteral("テスト 加算") << QList<int>{0x9E, 0xBF};
    QTest::newRow("UTF-8 comment") << QByteArray("テスト\r\nE0\r\n") << QStringLiteral("テスト")
                                   << QList<int>{0xE0};
}

void LoadSaveWindowTest::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, comment);
    QFETCH(QList<int>, words);

    m_fx->store.Mem.fill(kUntouched);
    m_fx->store.Progcomment = "before";
    QVERIFY(writeBytes(path("IN.HEX"), bytes));

    LoadSaveWindow *form = openLoadSave();
    typeName(form, "IN.HEX");
    press(form, "Command1");
    QCOMPARE(m_fx->messages.records.size(), std::size_t(0));
    QVERIFY(form->isHidden());

    QCOMPARE(QString::fromStdString(m_fx->store.Progcomment), comment);
    for (int i = 0; i < kMemoryWords; ++i)
        QCOMPARE(int(m_fx->store.Mem[i]), i < words.size() ? words[i] : kUntouched);

    // The memory map window was created for the load, not shown; its boxes show the loaded words
    // without leading zeros, the others their old words in two digits.
    MemoryMapWindow *map = m_fx->menu->memoryMap();
    QVERIFY(map);
    QVERIFY(!map->isVisible());
    QCOMPARE(child<QLineEdit>(map, "Text2")->text(), comment);
    for (int i = 0; i < MemoryMapWindow::kWordBoxes; ++i) {
        const QString expected = i < words.size() ? QString::number(words[i], 16).toUpper()
                                                  : QStringLiteral("77");
        QCOMPARE(wordBox(map, i)->text(), expected);
    }
    QCOMPARE(wordBox(map, 30)->text(), QStringLiteral("入力ポート"));

    // Showing it later does not refill it.
    QTest::mouseClick(m_fx->memoryButton(), Qt::LeftButton);
    QCOMPARE(m_fx->menu->memoryMap(), map);
    QVERIFY(map->isVisible());
}

void LoadSaveWindowTest::loadRewritesAnOpenMemoryMap()
{
    QTest::mouseClick(m_fx->memoryButton(), Qt::LeftButton);
    MemoryMapWindow *map = m_fx->menu->memoryMap();
    wordBox(map, 0)->setText("FF");
    wordBox(map, 1)->setText("12");
    QVERIFY(writeBytes(path("A.HEX"), "new\r\nA\r\n"));

    LoadSaveWindow *form = openLoadSave();
    typeName(form, "A.HEX");
    press(form, "Command1");
    QCOMPARE(m_fx->menu->memoryMap(), map);
    QVERIFY(map->isVisible());
    QCOMPARE(wordBox(map, 0)->text(), QStringLiteral("A"));
    QCOMPARE(wordBox(map, 1)->text(), QStringLiteral("12"));
    QCOMPARE(child<QLineEdit>(map, "Text2")->text(), QStringLiteral("new"));
    QCOMPARE(m_fx->store.Mem[0], 0x0A);
    QCOMPARE(m_fx->store.Mem[1], 0x12);

    // The box still edits memory after the load.
    QTest::keyClicks(wordBox(map, 0), "5");
    QCOMPARE(m_fx->store.Mem[0], 0xA5);
}

void LoadSaveWindowTest::failedLoadChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty with missing: no file at all
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("says");

    QTest::newRow("no such file") << QByteArray() << true << "ファイルを読み込めません．";
    QTest::newRow("empty file") << QByteArray() << false << "空のファイルです．";
    QTest::newRow("binary bytes")
        << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0", 18) << false
        << "1 行目に文字以外のデータがあります．";
    QTest::newRow("a 10 MB line") << "x\r\n" + QByteArray(10 * 1024 * 1024, '1') + "\r\n" << false
                                  << "2 行目が長すぎます．";
    QTest::newRow("word above FF on line 4") << QByteArray("c\r\n1\r\n2\r\n100\r\n4\r\n") << false
                                             << "4 行目の値が FF を越えています．";
    QTest::newRow("word above FF on line 31") << "c\r\n" + wordLines(29, "1") + "1FF\r\n" << false
                                              << "31 行目の値が FF を越えています．";
}

void LoadSaveWindowTest::failedLoadChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, missing);
    QFETCH(QString, says);

    m_fx->store.Mem.fill(kUntouched);
    m_fx->store.Progcomment = "kept";
    if (!missing)
        QVERIFY(writeBytes(path("BAD.HEX"), bytes));

    LoadSaveWindow *form = openLoadSave();
    typeName(form, "BAD.HEX");
    press(form, "Command1");

    QCOMPARE(m_fx->messages.records.size(), std::size_t(1));
    const RecordingMessageSink::Record &box = m_fx->messages.records[0];
    QVERIFY2(box.text.contains(says), qPrintable(box.text));
    QVERIFY2(box.text.contains(path("BAD.HEX")), qPrintable(box.text));
    QCOMPARE(box.title, QString()); // the program's title
    QVERIFY(form->isVisible());     // so that another name can be tried
    QCOMPARE(m_fx->store.Progcomment, std::string("kept"));
    for (int i = 0; i < kMemoryWords; ++i)
        QCOMPARE(m_fx->store.Mem[i], kUntouched);
    QVERIFY(!m_fx->menu->memoryMap());
}

void LoadSaveWindowTest::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause"); // what the box says stopped the write
    QTest::newRow("folder without write permission") << "read-only folder"
                                                     << "許可がありません";
    QTest::newRow("disk full") << "file-size limit"
                               << "ファイルの大きさの上限（16 バイト）を越えるため，書き込めません．";
    QTest::newRow("folder does not exist") << "missing folder"
                                           << "そのようなファイルやディレクトリはありません";
    QTest::newRow("name of a folder") << "folder" << "は通常のファイルではありません．";
}

void LoadSaveWindowTest::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    const QByteArray old = "old program\r\n" + wordLines(30, "E0");
    QString name = "PROG.HEX";
    std::unique_ptr<FileSizeLimit> limit;

    if (fault == "read-only folder") {
        if (::geteuid() == 0)
            QSKIP("running as root: permissions do not stop the write (the disk-full row covers "
                  "a failing write)");
        QVERIFY(writeBytes(path(name), old));
        QVERIFY(QFile::setPermissions(m_tmp->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else if (fault == "file-size limit") {
        QVERIFY(writeBytes(path(name), old));
    } else if (fault == "missing folder") {
        name = "no/such/PROG.HEX";
    } else {
        QVERIFY(QDir(m_tmp->path()).mkdir(name));
    }

    fillProgramArea(0x01);
    m_fx->store.Progcomment = "new program";
    LoadSaveWindow *form = openLoadSave();
    typeName(form, name);
    if (fault == "file-size limit")
        limit = std::make_unique<FileSizeLimit>(16); // smaller than any machine-code file
    press(form, "Command5");
    limit.reset();
    QFile::setPermissions(m_tmp->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);

    QCOMPARE(m_fx->messages.records.size(), std::size_t(1));
    const QString text = m_fx->messages.records[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("ファイルを保存できません．")), qPrintable(text));
    QVERIFY2(text.contains(path(name)), qPrintable(text));
    QVERIFY2(text.contains(cause), qPrintable(text));
    QVERIFY(form->isVisible());
    if (fault == "read-only folder" || fault == "file-size limit")
        QCOMPARE(readBytes(path(name)), old);
    else if (fault == "folder")
        QVERIFY(QFileInfo(path(name)).isDir());
    // No temporary file is left behind.
    QStringList expected;
    if (fault != "missing folder")
        expected << name;
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             expected);
}

void LoadSaveWindowTest::emptyNameBox_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("読込") << QByteArray("Command1");
    QTest::newRow("保存") << QByteArray("Command5");
}

void LoadSaveWindowTest::emptyNameBox()
{
    QFETCH(QByteArray, button);
    m_fx->store.Mem.fill(kUntouched);
    LoadSaveWindow *form = openLoadSave();
    press(form, button.constData());
    QCOMPARE(m_fx->messages.records.size(), std::size_t(1));
    QCOMPARE(m_fx->messages.records[0].text, kNoName);
    QCOMPARE(m_fx->messages.records[0].title, QString());
    QVERIFY(form->isVisible());
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(m_fx->store.Mem[0], kUntouched);
    QVERIFY(!m_fx->menu->memoryMap());
}

void LoadSaveWindowTest::enterInTheNameBox()
{
    LoadSaveWindow *form = openLoadSave();
    QLineEdit *name = child<QLineEdit>(form, "Text4");
    QTest::keyClicks(name, "PROG.HEX");
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(form->isVisible()); // Enter after a name does nothing
    QVERIFY(m_fx->messages.records.empty());
    QVERIFY(!QFile::exists(path("PROG.HEX")));

    name->clear();
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(form->isHidden());
    QCOMPARE(m_fx->menu->loadSave(), form);
    QVERIFY(m_fx->messages.records.empty());
}

void LoadSaveWindowTest::fullNameInTheRootFolder()
{
    LoadSaveWindow *form = openLoadSave();
    typeName(form, "PROG.HEX");
    QCOMPARE(form->fullName(), path("PROG.HEX"));
    QVERIFY(form->lists()->setFolder("/"));
    QCOMPARE(form->fullName(), QStringLiteral("/PROG.HEX"));
}

void LoadSaveWindowTest::nameUsedExactlyAsTyped()
{
    LoadSaveWindow *form = openLoadSave();
    typeName(form, "prog");
    press(form, "Command5");
    QVERIFY(QFile::exists(path("prog")));
    QVERIFY(!QFile::exists(path("prog.HEX")));

    m_fx->trigger("H_open");
    typeName(form, "Two.hex");
    press(form, "Command5");
    m_fx->trigger("H_open");
    form->lists()->reread();
    QCOMPARE(form->lists()->fileList()->names(), QStringList{"Two.hex"});
}

void LoadSaveWindowTest::clickingAFileCopiesItsName()
{
    QVERIFY(writeBytes(path("B.HEX"), "b\r\n"));
    LoadSaveWindow *form = openLoadSave();
    FileList *files = form->lists()->fileList();
    QCOMPARE(files->names(), QStringList{"B.HEX"});
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    QCOMPARE(child<QLineEdit>(form, "Text4")->text(), QStringLiteral("B.HEX"));
    press(form, "Command1");
    QCOMPARE(m_fx->store.Progcomment, std::string("b"));
}

void LoadSaveWindowTest::fileListReadAgainWhenActivated()
{
    LoadSaveWindow *form = openLoadSave();
    QCOMPARE(form->lists()->fileList()->names(), QStringList());
    QVERIFY(writeBytes(path("ASM.hex"), "from the assembler\r\n")); // written meanwhile
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form, &activate);
    QCOMPARE(form->lists()->fileList()->names(), QStringList{"ASM.hex"});
}

void LoadSaveWindowTest::unreadableDrive()
{
    LoadSaveWindow *form = openLoadSave();
    const QString gone = path("gone");
    form->lists()->driveList()->setDrives({"/", gone});
    form->lists()->driveList()->showDriveOf(m_tmp->path());
    QVERIFY(form->lists()->driveList()->chooseDrive(gone));
    QCOMPARE(m_fx->messages.records.size(), std::size_t(1));
    QCOMPARE(m_fx->messages.records[0].title, QStringLiteral("ドライブエラー !!"));
    QCOMPARE(m_fx->messages.records[0].text, errorText(ENOENT));
    QCOMPARE(form->lists()->folder(), m_tmp->path());
    QCOMPARE(form->lists()->driveList()->drive(), gone);
}

void LoadSaveWindowTest::hiddenKeepsItsPlaceClosedStartsAgain()
{
    QDir(m_tmp->path()).mkdir("sub");
    LoadSaveWindow *form = openLoadSave();
    QVERIFY(form->lists()->setFolder(path("sub")));
    typeName(form, "KEEP.HEX");
    press(form, "Command3");
    QVERIFY(form->isHidden());

    m_fx->trigger("H_open");
    QCOMPARE(m_fx->menu->loadSave(), form);
    QVERIFY(form->isVisible());
    QCOMPARE(form->lists()->folder(), path("sub"));
    QCOMPARE(child<QLineEdit>(form, "Text4")->text(), QStringLiteral("KEEP.HEX"));

    QPointer<LoadSaveWindow> watch(form);
    form->close();
    FileMenuFixture::runDeferredDeletes();
    QVERIFY(watch.isNull());
    QVERIFY(!m_fx->menu->loadSave());

    m_fx->trigger("H_open");
    form = m_fx->menu->loadSave();
    QVERIFY(form);
    QCOMPARE(form->lists()->folder(), QDir::currentPath());
    QCOMPARE(child<QLineEdit>(form, "Text4")->text(), QString());
}

void LoadSaveWindowTest::loadAtStart()
{
    QVERIFY(writeBytes(path("START.HEX"), "started\r\n9E\r\nBF\r\nFF\r\n"));
    m_fx->store.Mem.fill(kUntouched);
    QVERIFY(m_fx->menu->loadAtStart(path("START.HEX")));
    QVERIFY(m_fx->messages.records.empty());
    QCOMPARE(m_fx->store.Progcomment, std::string("started"));
    QCOMPARE(m_fx->store.Mem[0], 0x9E);
    QCOMPARE(m_fx->store.Mem[2], 0xFF);
    QCOMPARE(m_fx->store.Mem[3], kUntouched);
    MemoryMapWindow *map = m_fx->menu->memoryMap();
    QVERIFY(map && !map->isVisible());
    QCOMPARE(wordBox(map, 1)->text(), QStringLiteral("BF"));
    QVERIFY(!m_fx->menu->loadSave());

    QVERIFY(!m_fx->menu->loadAtStart(QString())); // started without a file
    QVERIFY(m_fx->messages.records.empty());
}

void LoadSaveWindowTest::failedLoadAtStartGivesTheSameBox()
{
    QVERIFY(writeBytes(path("BAD.HEX"), "c\r\n300\r\n"));
    m_fx->store.Mem.fill(kUntouched);
    QVERIFY(!m_fx->menu->loadAtStart(path("BAD.HEX")));
    QVERIFY(!m_fx->menu->loadAtStart(path("NONE.HEX")));

    LoadSaveWindow *form = openLoadSave();
    typeName(form, "BAD.HEX");
    press(form, "Command1");
    typeName(form, "NONE.HEX");
    press(form, "Command1");
    QCOMPARE(m_fx->messages.records.size(), std::size_t(4));
    QCOMPARE(m_fx->messages.records[0].text, m_fx->messages.records[2].text);
    QCOMPARE(m_fx->messages.records[1].text, m_fx->messages.records[3].text);
    QCOMPARE(m_fx->messages.records[0].title, m_fx->messages.records[2].title);
    QCOMPARE(m_fx->store.Mem[0], kUntouched);
    QVERIFY(!m_fx->menu->memoryMap());
}

QTEST_MAIN(LoadSaveWindowTest)
#include "load_save_window_test.moc"
