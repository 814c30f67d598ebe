// The source editor driven as a student drives it: typing into EditorText, reading the marks,
// the listing column and the error list, "アセンブルして読み込む", stepping and running the machine
// from the main window, a breakpoint set in the gutter; and the file rules (recovery, failed
// saves, files that are not sources).

#include "common/hextext.h"
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/editor/code_view.h"
#include "simulator/editor/editor_menu.h"
#include "simulator/editor/editor_questions.h"
#include "simulator/editor/listing_column.h"
#include "simulator/editor/source_editor.h"
#include "simulator/run/run_controller.h"
#include "simulator/simulator_app.h"
#include "simulator/start_arguments.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/size_switch.h"
#include "simulator/windows/main_window.h"
#include "simulator/windows/memory_map_window.h"
#include "simulator/windows/source_chooser.h"
#include "simulator/windows/launch_menu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>

namespace zanto {
namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// zanto-cli asm on a copy of the source in a folder of its own: the files it writes there.
struct CliRun {
    QByteArray hex, log;
    int status = -1;
};

CliRun cliAsm(const QString &folder, const QString &name, const QByteArray &source)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    writeBytes(path, source);
    QProcess cli;
    cli.start(qEnvironmentVariable("ZANTO_BIN") + QStringLiteral("/zanto-cli"),
              {QStringLiteral("asm"), path});
    cli.waitForFinished(30000);
    const QString stem = path.left(path.size() - 3);
    return {readAll(stem + QStringLiteral("hex")), readAll(stem + QStringLiteral("log")),
            cli.exitCode()};
}

const QStringList kCountdownWithTypo = {
    QStringLiteral(";Count down"),       QStringLiteral("        LD    COUNT"),
    QStringLiteral("LOOP:   STT   &H1F"), QStringLiteral("        SUB   ONE"),
    QStringLiteral("        JPNZ  LOOP"), QStringLiteral("        ST    &H1F"),
    QStringLiteral("        HALT"),       QStringLiteral("COUNT:  DB    5"),
    QStringLiteral("ONE:    DB    1"),
};

struct Fixture {
    Fixture()
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        app = std::make_unique<SimulatorApp>(
            messages, [](const QString &, const QStringList &) { return QString(); },
            [] { return QString(); }, &questions);
        app->start();
    }
    ~Fixture()
    {
        app.reset();
        QDir::setCurrent(previous);
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    ProgramStore &store() { return app->mainWindow().store(); }
    MainWindow &form() { return app->mainWindow(); }

    // F9 in the main window's menu.
    SourceEditor &editor()
    {
        if (!app->sourceEditor().editor())
            app->mainWindow().findChild<QAction *>(QStringLiteral("A_srcedit"))->trigger();
        return *app->sourceEditor().editor();
    }
    SourceEditor &editorOn(const QString &file)
    {
        app->sourceEditor().editFile(file);
        return *app->sourceEditor().editor();
    }

    // Typed key by key, then the rest that starts the translation.
    static void type(SourceEditor &editor, const QStringList &lines)
    {
        for (const QString &line : lines) {
            QTest::keyClicks(editor.text(), line);
            QTest::keyClick(editor.text(), Qt::Key_Return);
        }
    }
    static bool translated(SourceEditor &editor)
    {
        return QTest::qWaitFor([&] { return !editor.analysisTimer().isActive(); }, 2000);
    }

    void click(const char *name)
    {
        auto *button = form().findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTemporaryDir dir;
    QString previous;
    RecordingMessageSink messages;
    RecordingQuestions questions;
    std::unique_ptr<SimulatorApp> app;
};

QStringList errorItems(const SourceEditor &editor)
{
    QStringList items;
    for (int i = 0; i < editor.errors()->count(); ++i)
        items << editor.errors()->item(i)->text();
    return items;
}

// The log's machine-code entries, one per address.
QStringList machineCodeLines(const QByteArray &log)
{
    const QStringList lines = QString::fromUtf8(log).split(QStringLiteral("\r\n"));
    const qsizetype from = lines.indexOf(QStringLiteral("機械語出力結果"));
    QStringList entries;
    for (qsizetype i = from + 1; i >= 1 && i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            entries << lines[i];
    return entries;
}

QStringList nonEmpty(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines)
        if (!line.isEmpty())
            kept << line;
    return kept;
}

QPoint gutterPointOf(SourceEditor &editor, int line)
{
    const QTextBlock block = editor.text()->document()->findBlockByNumber(line - 1);
    const QRectF box = editor.text()->lineBox(block);
    return {editor.text()->gutterWidth() / 2, int(box.center().y())};
}

} // namespace

class SourceEditorTest : public QObject {
    Q_OBJECT
private slots:
    void typedErrorIsMarkedAtItsLineAndTheListingIsAsms();
    void theTrapsAndAProgramPast1DHGiveWarnings();
    void assembleAndLoadWritesAsAsmDoesAndLoadsMemory();
    void stepModeLightsTheLineThatRunsAroundTheLoop();
    void aGutterBreakpointStopsTheAutomaticRun();
    void hoveringAMnemonicSaysWhatItDoes();
    void theTypedTextIsOfferedBackAfterACrash();
    void aFailedSaveKeepsTheFileAndTheText();
    void filesThatAreNotSourcesAreRefusedWhole_data();
    void filesThatAreNotSourcesAreRefusedWhole();
    void closingWithUnsavedChangesAsks();
    void savedFilesAreUtf8WithCrLfAndShiftJisIsRead();
    void theSourceChooserAndTheCommandLineOpenTheEditor();
    void theCompactWindowOpensAndRunsTheSameEditor();
};

void SourceEditorTest::typedErrorIsMarkedAtItsLineAndTheListingIsAsms()
{
    Fixture f;
    SourceEditor &editor = f.editor();
    QCOMPARE(editor.windowTitle(), QStringLiteral("ソースエディタ — untitled.asm"));
    Fixture::type(editor, kCountdownWithTypo);
    QVERIFY(Fixture::translated(editor));

    QCOMPARE(errorItems(editor),
             QStringList{QStringLiteral("3行目　エラー：アドレス1に文法エラーがあります．")});
    QCOMPARE(editor.errors()->item(0)->data(Qt::UserRole).toInt(), 3);
    QCOMPARE(editor.text()->marksOfLine(3), QStringLiteral("アドレス1に文法エラーがあります．"));
    QVERIFY(editor.text()->marksOfLine(2).isEmpty());

    // The column beside the lines holds the log's entries of zanto-cli asm, each level with
    // the line it came from.
    const CliRun cli = cliAsm(f.path(QStringLiteral("cli")), QStringLiteral("typo.asm"),
                              kCountdownWithTypo.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    QCOMPARE(cli.status, 1);
    QCOMPARE(nonEmpty(editor.listing()->lines()), machineCodeLines(cli.log));
    QCOMPARE(editor.listing()->lineText(1), QString());
    QCOMPARE(editor.listing()->lineText(5), QStringLiteral("アドレス=3  機械語=E1"));

    // A click on the error goes to its line; the typo is mended there.
    QTest::mouseClick(editor.errors()->viewport(), Qt::LeftButton, {},
                      editor.errors()->visualItemRect(editor.errors()->item(0)).center());
    QCOMPARE(editor.text()->textCursor().blockNumber() + 1, 3);
    for (int i = 0; i < 10; ++i) // past "LOOP:   ST"
        QTest::keyClick(editor.text(), Qt::Key_Right);
    QTest::keyClick(editor.text(), Qt::Key_Delete);
    QVERIFY(Fixture::translated(editor));
    QCOMPARE(errorItems(editor), QStringList());
    QVERIFY(editor.text()->marksOfLine(3).isEmpty());
    QCOMPARE(editor.counts()->text(), QStringLiteral("エラーも警告もありません"));
}

void SourceEditorTest::theTrapsAndAProgramPast1DHGiveWarnings()
{
    Fixture f;
    SourceEditor &editor = f.editor();
    Fixture::type(editor, {QStringLiteral("LOOP: ADD 1"), QStringLiteral("  JPC LOOP ; back"),
                           QStringLiteral("  ADD 5 ; why: here")});
    QVERIFY(Fixture::translated(editor));
    const QStringList items = errorItems(editor);
    QVERIFY2(items.filter(QStringLiteral("2行目　警告：コメントもオペランドのラベル名の一部")).size() ==
                 1,
             qPrintable(items.join('\n')));
    QVERIFY2(items.filter(QStringLiteral("3行目　警告：コメントの中の「:」")).size() == 1,
             qPrintable(items.join('\n')));

    QStringList program{QStringLiteral(";long")};
    for (int i = 0; i < 31; ++i)
        program << QStringLiteral("  HALT");
    editor.text()->setPlainText(program.join('\n'));
    QVERIFY(Fixture::translated(editor));
    QCOMPARE(errorItems(editor),
             QStringList{QStringLiteral("32行目　警告：プログラムが30語を超えています．"
                                        "アドレス1DHより後の1語はシミュレータに読み込まれません．")});
}

void SourceEditorTest::assembleAndLoadWritesAsAsmDoesAndLoadsMemory()
{
    Fixture f;
    const QByteArray source = readAll(QStringLiteral(ZANTO_EXAMPLES_DIR "/countdown.asm"));
    writeBytes(f.path(QStringLiteral("PROG.asm")), source);
    SourceEditor &editor = f.editorOn(f.path(QStringLiteral("PROG.asm")));
    QCOMPARE(editor.windowTitle(), QStringLiteral("ソースエディタ — PROG.asm"));
    // A machine that has run, and memory that holds something else.
    f.store().Mem.fill(0x77);
    f.click("Command14");
    QTRY_VERIFY(!f.form().machine().fetchphase);

    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("EditorAssemble")),
                      Qt::LeftButton);
    const CliRun cli = cliAsm(f.path(QStringLiteral("cli")), QStringLiteral("PROG.asm"), source);
    QCOMPARE(cli.status, 0);
    QCOMPARE(readAll(f.path(QStringLiteral("PROG.hex"))), cli.hex);
    QCOMPARE(readAll(f.path(QStringLiteral("PROG.log"))), cli.log);
    QVERIFY(f.messages.records.empty());

    const QStringList hexLines = QString::fromUtf8(cli.hex).split(QStringLiteral("\r\n"));
    QCOMPARE(QString::fromStdString(f.store().Progcomment), hexLines[0]);
    MemoryMapWindow *map = f.app->files().memoryMap();
    QVERIFY(map);
    for (int i = 1; i < hexLines.size() - 1; ++i) {
        QCOMPARE(QString::fromStdString(hexText(f.store().Mem[i - 1])), hexLines[i]);
        QCOMPARE(map->wordBox(i - 1)->text(), hexLines[i]);
    }
    QCOMPARE(f.store().Mem[9], 0x77); // after the program, as a load leaves it
    QCOMPARE(f.form().machine().pc, 0);
    QVERIFY(f.form().machine().fetchphase);
}

void SourceEditorTest::stepModeLightsTheLineThatRunsAroundTheLoop()
{
    Fixture f;
    f.form().findChild<QAction *>(QStringLiteral("O_0"))->trigger(); // a phase per click
    writeBytes(f.path(QStringLiteral("countdown.asm")),
               readAll(QStringLiteral(ZANTO_EXAMPLES_DIR "/countdown.asm")));
    SourceEditor &editor = f.editorOn(f.path(QStringLiteral("countdown.asm")));
    editor.assembleAndLoad();
    QCOMPARE(editor.runningLine(), 3); // LD COUNT, the first to be fetched

    // Lines 3 LD, 4 LOOP: ST, 5 SUB, 6 JPNZ LOOP: after each fetch the line of the word fetched,
    // and back to 4 after the jump.
    const int expected[] = {3, 4, 5, 6, 4, 5, 6, 4};
    for (const int line : expected) {
        f.click("Command14"); // fetch
        QTRY_VERIFY(!f.form().machine().fetchphase);
        QCOMPARE(editor.runningLine(), line);
        QCOMPARE(editor.text()->extraSelections().size(), 1);
        QCOMPARE(editor.text()->extraSelections().front().cursor.blockNumber() + 1, line);
        f.click("Command14"); // execute
        QTRY_VERIFY(f.form().machine().fetchphase);
    }
    // Words no longer the editor's: no line stands for them.
    f.store().Mem[f.form().machine().pc] = 0x55;
    f.click("Command14");
    QTRY_VERIFY(!f.form().machine().fetchphase);
    QCOMPARE(editor.runningLine(), 0);
}

void SourceEditorTest::aGutterBreakpointStopsTheAutomaticRun()
{
    Fixture f;
    f.form().findChild<QAction *>(QStringLiteral("O_0"))->trigger();
    writeBytes(f.path(QStringLiteral("countdown.asm")),
               readAll(QStringLiteral(ZANTO_EXAMPLES_DIR "/countdown.asm")));
    SourceEditor &editor = f.editorOn(f.path(QStringLiteral("countdown.asm")));
    editor.resize(800, 600);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.assembleAndLoad();

    // Line 5, SUB ONE at address 2: the memory map's mark, and off again with a second click.
    QTest::mouseClick(editor.text()->gutter(), Qt::LeftButton, {}, gutterPointOf(editor, 5));
    QVERIFY(f.store().breakpoints.test(2));
    QCOMPARE(f.store().breakpoints.count(), 1u);
    QTest::mouseClick(editor.text()->gutter(), Qt::LeftButton, {}, gutterPointOf(editor, 5));
    QVERIFY(f.store().breakpoints.none());
    // A comment line has no address: nothing to mark.
    QTest::mouseClick(editor.text()->gutter(), Qt::LeftButton, {}, gutterPointOf(editor, 2));
    QVERIFY(f.store().breakpoints.none());
    QTest::mouseClick(editor.text()->gutter(), Qt::LeftButton, {}, gutterPointOf(editor, 5));

    f.click("Command7"); // 自動
    QTRY_VERIFY(f.form().run().stepmode());
    QCOMPARE(f.form().machine().pc, 2);
    QVERIFY(f.form().machine().fetchphase);
    QCOMPARE(editor.runningLine(), 5);
    // The mark set in the memory map shows in the gutter's line 6 (address 3) too.
    f.app->files().showMemoryMap();
    f.app->files().memoryMap()->toggleBreakpoint(3);
    QVERIFY(f.store().breakpoints.test(3));
}

void SourceEditorTest::hoveringAMnemonicSaysWhatItDoes()
{
    Fixture f;
    SourceEditor &editor = f.editor();
    editor.resize(800, 600);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.text()->setPlainText(QStringLiteral("LOOP: JPNZ LOOP\n  FOO 1\n"));
    editor.analyzeNow();
    const auto pointAt = [&](int line, int column) {
        QTextCursor cursor(editor.text()->document()->findBlockByNumber(line - 1));
        cursor.setPosition(cursor.position() + column);
        return editor.text()->cursorRect(cursor).center() + QPoint(2, 0);
    };
    QCOMPARE(editor.text()->toolTipAt(pointAt(1, 7)),
             QStringLiteral("JPNZ: Z が 0 なら a へ飛ぶ"));
    QCOMPARE(editor.text()->toolTipAt(pointAt(2, 3)),
             QStringLiteral("アドレス1に文法エラーがあります．"));
    QCOMPARE(editor.text()->toolTipAt(pointAt(1, 1)), QString());
}

void SourceEditorTest::theTypedTextIsOfferedBackAfterACrash()
{
    Fixture f;
    const QString source = f.path(QStringLiteral("prog.asm"));
    writeBytes(source, "HALT\r\n");
    {
        SourceEditor &editor = f.editorOn(source);
        QTest::keyClicks(editor.text(), QStringLiteral("ADD 1 "));
        QVERIFY(Fixture::translated(editor));
        QCOMPARE(readAll(editor.recoveryPath()), QByteArray("ADD 1 HALT\n"));
        QVERIFY(editor.save());
        QVERIFY(!QFile::exists(editor.recoveryPath()));
        QTest::keyClicks(editor.text(), QStringLiteral("SUB 2 ")); // no rest before the end
    }
    // A crash: the window is gone without a word, the recovery file stays.
    const QString recovery = f.app->sourceEditor().editor()->recoveryPath();
    delete f.app->sourceEditor().editor();
    QVERIFY(QFile::exists(recovery));

    f.questions.answers = {0}; // 復元する
    SourceEditor &again = f.editorOn(source);
    QCOMPARE(f.questions.asked.size(), 1u);
    QVERIFY(f.questions.asked[0].contains(QStringLiteral("復元しますか")));
    QCOMPARE(again.currentText(), QStringLiteral("ADD 1 SUB 2 HALT\n"));
    QVERIFY(again.isModified());
    QCOMPARE(readAll(source), QByteArray("ADD 1 HALT\r\n"));

    // Thrown away: the file's text, and the recovery file goes.
    delete f.app->sourceEditor().editor();
    f.questions.answers = {1};
    SourceEditor &third = f.editorOn(source);
    QCOMPARE(third.currentText(), QStringLiteral("ADD 1 HALT\n"));
    QVERIFY(!QFile::exists(recovery));
}

void SourceEditorTest::aFailedSaveKeepsTheFileAndTheText()
{
    Fixture f;
    QDir(f.dir.path()).mkdir(QStringLiteral("ro"));
    const QString source = f.path(QStringLiteral("ro/prog.asm"));
    writeBytes(source, "HALT\r\n");
    QFile::setPermissions(f.path(QStringLiteral("ro")),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    SourceEditor &editor = f.editorOn(source);
    QTest::keyClicks(editor.text(), QStringLiteral("ADD 1 "));
    QVERIFY(!editor.save());
    QCOMPARE(f.messages.records.size(), 1u);
    const QString said = f.messages.records[0].text;
    QVERIFY2(said.startsWith(QStringLiteral("ソースファイルを保存できません．")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("入力した内容はこのウィンドウにそのまま残っています")),
             qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("Permission denied")), qPrintable(said));
    QCOMPARE(readAll(source), QByteArray("HALT\r\n"));
    QCOMPARE(editor.currentText(), QStringLiteral("ADD 1 HALT\n"));
    QVERIFY(editor.isModified());
    // Assembling saves first: it stops at the failed save and writes nothing.
    editor.assembleAndLoad();
    QCOMPARE(f.messages.records.size(), 2u);
    QVERIFY(!QFile::exists(f.path(QStringLiteral("ro/prog.log"))));
    QFile::setPermissions(f.path(QStringLiteral("ro")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void SourceEditorTest::filesThatAreNotSourcesAreRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    QTest::newRow("5 MB") << QByteArray(5 * 1024 * 1024, 'A') << QStringLiteral("大きすぎます");
    QTest::newRow("binary") << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0", 10)
                            << QStringLiteral("文字以外のデータ");
    QTest::newRow("neither UTF-8 nor Shift-JIS")
        << QByteArray("ADD 1 ; \x80\xFD\xFE\r\n") << QStringLiteral("UTF-8 としても Shift-JIS としても");
}

void SourceEditorTest::filesThatAreNotSourcesAreRefusedWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    Fixture f;
    const QString good = f.path(QStringLiteral("good.asm"));
    writeBytes(good, "HALT\r\n");
    SourceEditor &editor = f.editorOn(good);
    const QString bad = f.path(QStringLiteral("bad.asm"));
    writeBytes(bad, bytes);
    QVERIFY(!editor.openFile(bad));
    QCOMPARE(f.messages.records.size(), 1u);
    QVERIFY2(f.messages.records[0].text.contains(says), qPrintable(f.messages.records[0].text));
    QCOMPARE(editor.path(), good);
    QCOMPARE(editor.currentText(), QStringLiteral("HALT\n"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("ソースエディタ — good.asm"));
}

void SourceEditorTest::closingWithUnsavedChangesAsks()
{
    Fixture f;
    const QString source = f.path(QStringLiteral("prog.asm"));
    SourceEditor &editor = f.editorOn(source);
    editor.show();
    QTest::keyClicks(editor.text(), QStringLiteral("HALT"));
    f.questions.answers = {2}; // キャンセル
    QVERIFY(!editor.close());
    QCOMPARE(f.questions.asked.size(), 1u);
    QVERIFY(f.questions.asked[0].contains(QStringLiteral("保存しますか")));
    QVERIFY(editor.isVisible());

    // Asked, the typed text is on disk already, also the last keys before the rest.
    QCOMPARE(readAll(QDir(f.dir.path()).filePath(QStringLiteral(".prog.asm.recovery"))),
             QByteArray("HALT"));

    f.questions.answers = {0}; // 保存する
    QPointer<SourceEditor> closing(&editor);
    editor.close();
    QTRY_VERIFY(!closing);
    QCOMPARE(readAll(source), QByteArray("HALT\r\n"));
    QVERIFY(!QFile::exists(QDir(f.dir.path()).filePath(QStringLiteral(".prog.asm.recovery"))));

    // "保存しない": the file as it was, and no recovery file left behind.
    SourceEditor &again = f.editorOn(source);
    again.show();
    QTest::keyClicks(again.text(), QStringLiteral("ADD 1 "));
    f.questions.answers = {1};
    QPointer<SourceEditor> discarded(&again);
    again.close();
    QTRY_VERIFY(!discarded);
    QCOMPARE(readAll(source), QByteArray("HALT\r\n"));
    QVERIFY(!QFile::exists(QDir(f.dir.path()).filePath(QStringLiteral(".prog.asm.recovery"))));
}

void SourceEditorTest::savedFilesAreUtf8WithCrLfAndShiftJisIsRead()
{
    Fixture f;
    const QString source = f.path(QStringLiteral("sjis.asm"));
    // ";日本語" CR LF "HALT" LF in Shift-JIS, a lone LF included.
    writeBytes(source, QByteArray(";\x93\xFA\x96\x7B\x8C\xEA\r\nHALT\n"));
    SourceEditor &editor = f.editorOn(source);
    QCOMPARE(editor.currentText(), QStringLiteral(";日本語\nHALT\n"));
    QVERIFY(editor.save());
    QCOMPARE(readAll(source), QStringLiteral(";日本語\r\nHALT\r\n").toUtf8());
}

void SourceEditorTest::theSourceChooserAndTheCommandLineOpenTheEditor()
{
    Fixture f;
    writeBytes(f.path(QStringLiteral("a.asm")), "HALT\r\n");
    f.app->launchMenu().showSourceChooser();
    SourceChooser *chooser = f.app->launchMenu().sourceChooser();
    auto *open = chooser->findChild<QPushButton *>(QStringLiteral("Command2"));
    QVERIFY(open);
    QCOMPARE(open->text(), QStringLiteral("エディタで開く"));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(f.messages.records.back().text, QStringLiteral("No file name !"));
    chooser->nameBox()->setText(QStringLiteral("a.asm"));
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
    SourceEditor *editor = f.app->sourceEditor().editor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->currentText(), QStringLiteral("HALT\n"));

    const StartArguments start = parseStartArguments(
        {QStringLiteral("--edit"), QStringLiteral("x.asm"), QStringLiteral("y.hex")});
    QCOMPARE(start.source, QDir::current().absoluteFilePath(QStringLiteral("x.asm")));
    QCOMPARE(start.file, QDir::current().absoluteFilePath(QStringLiteral("y.hex")));
    QVERIFY(!parseStartArguments({QStringLiteral("--edit")}).error.isEmpty());

    QAction *item = f.form().findChild<QAction *>(QStringLiteral("A_srcedit"));
    QCOMPARE(item->text(), QStringLiteral("ソースエディタ"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F9));
}

// F9 of the compact window opens the one editor, and its run lights the lines too.
void SourceEditorTest::theCompactWindowOpensAndRunsTheSameEditor()
{
    Fixture f;
    f.form().findChild<QAction *>(QStringLiteral("O_0"))->trigger();
    writeBytes(f.path(QStringLiteral("countdown.asm")),
               readAll(QStringLiteral(ZANTO_EXAMPLES_DIR "/countdown.asm")));
    f.app->sizeSwitch().Sizeswitch();
    CompactWindow *compact = f.app->sizeSwitch().compact();
    QVERIFY(compact && compact->isVisible());
    compact->findChild<QAction *>(QStringLiteral("O_0"))->trigger();
    compact->findChild<QAction *>(QStringLiteral("A_srcedit"))->trigger();
    SourceEditor *editor = f.app->sourceEditor().editor();
    QVERIFY(editor && editor->isVisible());
    QVERIFY(editor->openFile(f.path(QStringLiteral("countdown.asm"))));
    editor->assembleAndLoad();
    QCOMPARE(compact->machine().pc, 0);
    auto *phase = compact->findChild<QPushButton *>(QStringLiteral("Command14"));
    QTest::mouseClick(phase, Qt::LeftButton); // fetch LD COUNT
    QTRY_VERIFY(!compact->machine().fetchphase);
    QCOMPARE(editor->runningLine(), 3);
    QTest::mouseClick(phase, Qt::LeftButton);
    QTRY_VERIFY(compact->machine().fetchphase);
    QTest::mouseClick(phase, Qt::LeftButton); // fetch LOOP: ST
    QTRY_VERIFY(!compact->machine().fetchphase);
    QCOMPARE(editor->runningLine(), 4);
}

} // namespace zanto

QTEST_MAIN(zanto::SourceEditorTest)
#include "source_editor_test.moc"
