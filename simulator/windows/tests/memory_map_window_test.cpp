#include "file_menu_fixture.h"
#include "main_window_fixture.h"

#include "common/machinecode.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/size_switch.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zanto;
using namespace zanto::test;

// One keystroke of a row: a character typed, or '\b' for backspace.
using Keys = QString;

class MemoryMapWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fx = std::make_unique<FileMenuFixture>(); }
    void cleanup() { m_fx.reset(); }

    void opensWithZerosPortNamesAndAnEmptyComment();
    void typingIsStoredKeyByKey_data();
    void typingIsStoredKeyByKey();
    void aProgramSettingATextIsStoredToo();
    void commentBoxEditsTheComment();
    void aLongCommentIsShownFromItsStart_data();
    void aLongCommentIsShownFromItsStart();
    void aCommentStartingWithFeffKeepsIt();
    void showingAgainOnlyBringsToFront();
    void closingDestroysAndReopeningRefills_data();
    void closingDestroysAndReopeningRefills();
    void newProgramWithTheWindowClosed();
    void newProgramWithTheWindowOpen();
    void fileButtonShowsTheLoadSaveWindow();
    void windowsLeftOpenGoWithTheMenu();
    void newProgramAfterALoadShowsTheClearedMemory();
    void boxesFollowWhatTheMachineStores_data();
    void boxesFollowWhatTheMachineStores();

private:
    MemoryMapWindow *openMemoryMap()
    {
        QTest::mouseClick(m_fx->memoryButton(), Qt::LeftButton);
        return m_fx->menu->memoryMap();
    }

    std::unique_ptr<FileMenuFixture> m_fx;
};

void MemoryMapWindowTest::opensWithZerosPortNamesAndAnEmptyComment()
{
    m_fx->store.Mem[30] = 0x12; // the port addresses are never shown as words
    MemoryMapWindow *form = openMemoryMap();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("メモリマップ"));
    QCOMPARE(form->size(), QSize(449, 253));
    for (int i = 0; i < MemoryMapWindow::kWordBoxes; ++i) {
        QCOMPARE(wordBox(form, i)->text(), QStringLiteral("00"));
        QVERIFY(!wordBox(form, i)->isReadOnly());
    }
    QCOMPARE(wordBox(form, 30)->text(), QStringLiteral("入力ポート"));
    QCOMPARE(wordBox(form, 31)->text(), QStringLiteral("出力ポート"));
    QVERIFY(wordBox(form, 30)->isReadOnly());
    QVERIFY(wordBox(form, 31)->isReadOnly());
    QCOMPARE(child<QLineEdit>(form, "Text2")->text(), QString());
    QCOMPARE(child<QLabel>(form, "Label2_0")->text(), QStringLiteral("アドレス：データ"));
    QCOMPARE(child<QLabel>(form, "Label2_1")->text(), QStringLiteral("コメント"));
    QCOMPARE(child<QPushButton>(form, "Command2")->text(), QStringLiteral("ファイル"));
    QCOMPARE(child<QPushButton>(form, "Command1")->text(), QStringLiteral("閉じる"));
    QCOMPARE(child<QLabel>(form, "Label1_0")->text(), QStringLiteral("00"));
    QCOMPARE(child<QLabel>(form, "Label1_10")->text(), QStringLiteral("0A"));
    QCOMPARE(child<QLabel>(form, "Label1_31")->text(), QStringLiteral("1F"));
    QCOMPARE(m_fx->store.Mem[30], 0x12);

    // Four columns of eight: 00H-07H, 08H-0FH, 10H-17H, then 18H-1DH and the two ports.
    const auto at = [form](int i) { return wordBox(form, i)->geometry(); };
    QCOMPARE(at(1).x(), at(0).x());
    QVERIFY(at(1).y() > at(0).y());
    QVERIFY(at(8).x() > at(7).x());
    QCOMPARE(at(8).y(), at(0).y());
    QCOMPARE(at(30).x(), at(24).x());
    QVERIFY(at(30).width() > at(29).width());
    QVERIFY(child<QLabel>(form, "Label1_5")->geometry().right() <= at(5).left());
    const QRect file = child<QPushButton>(form, "Command2")->geometry();
    const QRect close = child<QPushButton>(form, "Command1")->geometry();
    QVERIFY(file.bottom() < close.top());
    QVERIFY(file.left() > at(31).right());
}

void MemoryMapWindowTest::typingIsStoredKeyByKey_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QList<int>>("stored"); // Mem[5] after each key
    QTest::addColumn<QString>("shown");

    QTest::newRow("1 then F") << "" << Keys("1F") << QList<int>{0x01, 0x1F} << "1F";
    QTest::newRow("1, 0, 0: 100 exceeds FF")
        << "" << Keys("100") << QList<int>{0x01, 0x10, 0x10} << "100";
    QTest::newRow("ff") << "" << Keys("ff") << QList<int>{0x0F, 0xFF} << "ff";
    QTest::newRow("G") << "" << Keys("G") << QList<int>{0x00} << "G";
    QTest::newRow("digit then letter") << "" << Keys("2X") << QList<int>{0x02, 0x02} << "2X";
    QTest::newRow("blank inside") << "" << Keys("1 F") << QList<int>{0x01, 0x01, 0x1F} << "1 F";
    QTest::newRow("erase") << "FF" << Keys("\b\b") << QList<int>{0x0F, 0x00} << "";
    QTest::newRow("too large after a good value")
        << "7" << Keys("00") << QList<int>{0x70, 0x70} << "700";
}

void MemoryMapWindowTest::typingIsStoredKeyByKey()
{
    QFETCH(QString, before);
    QFETCH(Keys, keys);
    QFETCH(QList<int>, stored);
    QFETCH(QString, shown);

    m_fx->store.Mem[5] = 0xAA;
    m_fx->store.Mem[4] = 0x44;
    MemoryMapWindow *form = openMemoryMap();
    QLineEdit *box = wordBox(form, 5);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(m_fx->store.Mem[5], 0x00); // the emptied box stores 0
    QTest::keyClicks(box, before);

    for (int k = 0; k < keys.size(); ++k) {
        if (keys[k] == QLatin1Char('\b'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString(keys[k]));
        QCOMPARE(int(m_fx->store.Mem[5]), stored[k]);
    }
    QCOMPARE(box->text(), shown); // never corrected or reformatted
    QCOMPARE(m_fx->store.Mem[4], 0x44);
}

void MemoryMapWindowTest::aProgramSettingATextIsStoredToo()
{
    MemoryMapWindow *form = openMemoryMap();
    wordBox(form, 29)->setText("9e");
    QCOMPARE(m_fx->store.Mem[29], 0x9E);
    wordBox(form, 29)->setText("123");
    QCOMPARE(m_fx->store.Mem[29], 0x9E);
}

void MemoryMapWindowTest::commentBoxEditsTheComment()
{
    MemoryMapWindow *form = openMemoryMap();
    QLineEdit *comment = child<QLineEdit>(form, "Text2");
    QTest::keyClicks(comment, "LD 1E");
    QCOMPARE(m_fx->store.Progcomment, std::string("LD 1E"));
    comment->setText(QStringLiteral("加算のプログラム"));
    QCOMPARE(QString::fromStdString(m_fx->store.Progcomment), QStringLiteral("加算のプログラム"));
    comment->clear();
    QCOMPARE(m_fx->store.Progcomment, std::string());
}

void MemoryMapWindowTest::aLongCommentIsShownFromItsStart_data()
{
    QTest::addColumn<bool>("loaded"); // by "読込" into the open window, else when it opens
    QTest::newRow("when the window opens") << false;
    QTest::newRow("loaded into the open window") << true;
}

void MemoryMapWindowTest::aLongCommentIsShownFromItsStart()
{
    QFETCH(bool, loaded);
    const std::string comment =
        "count down from 5 to 0 on the output port, then stop at FF and wait for reset";
    if (!loaded)
        m_fx->store.Progcomment = comment;
    MemoryMapWindow *form = openMemoryMap();
    if (loaded) {
        MachineCodeImage image;
        image.comment = comment;
        image.words = {0x85};
        form->load(image);
    }
    QLineEdit *box = child<QLineEdit>(form, "Text2");
    QCOMPARE(box->text(), QString::fromStdString(comment));
    QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width()); // it is long
    QCOMPARE(box->cursorPosition(), 0);
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(cursor.left() < 8, qPrintable(QString::number(cursor.left())));
}

// The box shows the comment and stores what it shows: a U+FEFF at its start, which a plain
// conversion from UTF-8 drops, must survive the round through the box.
void MemoryMapWindowTest::aCommentStartingWithFeffKeepsIt()
{
    m_fx->store.Progcomment = "\xEF\xBB\xBFmark";
    MemoryMapWindow *form = openMemoryMap();
    QCOMPARE(child<QLineEdit>(form, "Text2")->text(), QChar(0xFEFF) + QStringLiteral("mark"));
    QCOMPARE(m_fx->store.Progcomment, std::string("\xEF\xBB\xBFmark"));
}

void MemoryMapWindowTest::showingAgainOnlyBringsToFront()
{
    MemoryMapWindow *form = openMemoryMap();
    wordBox(form, 0)->setText("3");
    m_fx->store.Mem[1] = 0xBF; // as a running program's ST would
    MemoryMapWindow *again = openMemoryMap();
    QCOMPARE(again, form);
    QCOMPARE(wordBox(form, 0)->text(), QStringLiteral("3"));  // as typed: it is in memory
    QCOMPARE(wordBox(form, 1)->text(), QStringLiteral("BF")); // brought up to memory
    QCOMPARE(m_fx->store.Mem[1], 0xBF);
}

void MemoryMapWindowTest::closingDestroysAndReopeningRefills_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("閉じる") << false;
    QTest::newRow("close box") << true;
}

void MemoryMapWindowTest::closingDestroysAndReopeningRefills()
{
    QFETCH(bool, closeBox);
    MemoryMapWindow *form = openMemoryMap();
    QPointer<MemoryMapWindow> watch(form);
    child<QLineEdit>(form, "Text2")->setText("kept");
    m_fx->store.Mem[3] = 0x42; // stored by a program while the window was open

    if (closeBox)
        form->close();
    else
        QTest::mouseClick(child<QPushButton>(form, "Command1"), Qt::LeftButton);
    FileMenuFixture::runDeferredDeletes();
    QVERIFY(watch.isNull());
    QVERIFY(!m_fx->menu->memoryMap());
    QCOMPARE(m_fx->store.Mem[3], 0x42);
    QCOMPARE(m_fx->store.Progcomment, std::string("kept"));

    form = openMemoryMap();
    QCOMPARE(wordBox(form, 3)->text(), QStringLiteral("42"));
    QCOMPARE(wordBox(form, 2)->text(), QStringLiteral("00"));
    QCOMPARE(child<QLineEdit>(form, "Text2")->text(), QStringLiteral("kept"));
}

void MemoryMapWindowTest::newProgramWithTheWindowClosed()
{
    m_fx->store.Progcomment = "old";
    m_fx->store.Mem.fill(0x5A);
    m_fx->trigger("H_new");
    MemoryMapWindow *form = m_fx->menu->memoryMap();
    QVERIFY(form && form->isVisible());
    for (int i = 0; i < MemoryMapWindow::kWordBoxes; ++i) {
        QCOMPARE(m_fx->store.Mem[i], 0);
        QCOMPARE(wordBox(form, i)->text(), QStringLiteral("00"));
    }
    QCOMPARE(child<QLineEdit>(form, "Text2")->text(), QString());
    QCOMPARE(m_fx->store.Progcomment, std::string());
    QCOMPARE(m_fx->store.Mem[30], 0x5A);
    QCOMPARE(m_fx->store.Mem[31], 0x5A);
}

void MemoryMapWindowTest::newProgramWithTheWindowOpen()
{
    MemoryMapWindow *form = openMemoryMap();
    wordBox(form, 0)->setText("A0");
    child<QLineEdit>(form, "Text2")->setText("old program");
    m_fx->store.Mem[31] = 0x31;

    m_fx->trigger("H_new");
    QCOMPARE(m_fx->menu->memoryMap(), form);
    QVERIFY(form->isVisible());
    QCOMPARE(m_fx->store.Mem[0], 0);
    QCOMPARE(m_fx->store.Progcomment, std::string());
    QCOMPARE(m_fx->store.Mem[31], 0x31);
    // The boxes show the cleared memory and comment at once.
    QCOMPARE(wordBox(form, 0)->text(), QStringLiteral("00"));
    QCOMPARE(child<QLineEdit>(form, "Text2")->text(), QString());

    form->close();
    FileMenuFixture::runDeferredDeletes();
    form = openMemoryMap();
    QCOMPARE(wordBox(form, 0)->text(), QStringLiteral("00"));
    QCOMPARE(child<QLineEdit>(form, "Text2")->text(), QString());
}

void MemoryMapWindowTest::fileButtonShowsTheLoadSaveWindow()
{
    MemoryMapWindow *form = openMemoryMap();
    QVERIFY(!m_fx->menu->loadSave());
    QTest::mouseClick(child<QPushButton>(form, "Command2"), Qt::LeftButton);
    LoadSaveWindow *loadSave = m_fx->menu->loadSave();
    QVERIFY(loadSave && loadSave->isVisible());
    QVERIFY(form->isVisible());
    QCOMPARE(loadSave->windowTitle(), QStringLiteral("機械語の読込・保存"));
}

void MemoryMapWindowTest::windowsLeftOpenGoWithTheMenu()
{
    QPointer<MemoryMapWindow> form = openMemoryMap();
    m_fx->trigger("H_open");
    QPointer<LoadSaveWindow> loadSave = m_fx->menu->loadSave();
    QTest::mouseClick(child<QPushButton>(loadSave, "Command3"), Qt::LeftButton);
    QVERIFY(loadSave && loadSave->isHidden());

    // Neither window keeps the program alive: only the main window may end it.
    QVERIFY(!form->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!loadSave->testAttribute(Qt::WA_QuitOnClose));

    // Closing every window as the main window does on quit, then the main window itself.
    QApplication::closeAllWindows();
    m_fx->mainWindow.reset();
    QVERIFY(form.isNull());
    QVERIFY(loadSave.isNull());
    FileMenuFixture::runDeferredDeletes();
}

// A load creates the window without showing it; "新規 機械語入力" then shows it with the memory
// it has just cleared, not with the words of the load.
void MemoryMapWindowTest::newProgramAfterALoadShowsTheClearedMemory()
{
    QVERIFY(m_fx->menu->loadAtStart(QStringLiteral(ZANTO_EXAMPLES_DIR "/countdown.hex")));
    MemoryMapWindow *form = m_fx->menu->memoryMap();
    QVERIFY(form && !form->isVisible());
    QCOMPARE(wordBox(form, 0)->text(), QStringLiteral("86"));
    QVERIFY(!child<QLineEdit>(form, "Text2")->text().isEmpty());

    m_fx->trigger("H_new");
    QCOMPARE(m_fx->menu->memoryMap(), form);
    QVERIFY(form->isVisible());
    for (int i = 0; i < MemoryMapWindow::kWordBoxes; ++i) {
        QCOMPARE(m_fx->store.Mem[i], 0);
        QCOMPARE(wordBox(form, i)->text(), QStringLiteral("00"));
    }
    QCOMPARE(child<QLineEdit>(form, "Text2")->text(), QString());
}

void MemoryMapWindowTest::boxesFollowWhatTheMachineStores_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("ST of a phase at the fastest clock") << "fastest";
    QTest::newRow("ST of an automatic run") << "automatic";
    QTest::newRow("ST during its clock wait") << "slow";
    QTest::newRow("step back over the ST") << "back";
    QTest::newRow("the compact window made, which clears memory") << "compact";
}

// While the window is open, a word that changes in memory changes in its box: a running program's
// ST, at the display step that stores it, a step back over it, the compact window's start.
void MemoryMapWindowTest::boxesFollowWhatTheMachineStores()
{
    QFETCH(QString, how);
    // LD 06; ADD 06; ST 07; FFH; 06: 15H.
    MainWindowFixture f({0x86, 0x06, 0xA7, 0xFF, 0, 0, 0x15});
    FileMenu files(f.form.get(), f.store, f.messages);
    files.showMemoryMap();
    MemoryMapWindow *form = files.memoryMap();
    QCOMPARE(wordBox(form, 7)->text(), QStringLiteral("00"));
    QCOMPARE(wordBox(form, 2)->text(), QStringLiteral("A7"));

    if (how == QLatin1String("compact")) {
        SizeSwitch sizes(*f.form, f.store, f.messages,
                         [&files](CompactWindow &compact) { files.attach(&compact); });
        f.action("R_size")->trigger();
        QCOMPARE(wordBox(form, 2)->text(), QStringLiteral("00"));
        QCOMPARE(wordBox(form, 0)->text(), QStringLiteral("00"));
        return;
    }
    RunController &run = f.form->run();
    run.setCkperiod(0);
    if (how == QLatin1String("automatic")) {
        f.action("R_auto")->trigger();
        QTRY_VERIFY(f.form->machine().halted);
    } else {
        for (int phase = 0; phase < 5; ++phase) // up to the fetch of ST 07
            f.action("R_fe")->trigger();
        if (how == QLatin1String("slow"))
            run.setCkperiod(0.5);
        f.action("R_fe")->trigger(); // its execute
        if (how == QLatin1String("slow")) {
            // Display step 5 (ACC into the ALU) shows the old word, step 6 the stored one.
            QTRY_VERIFY(f.store.Mem[7] == 0x2A);
            QCOMPARE(wordBox(form, 7)->text(), QStringLiteral("2A"));
            QVERIFY(run.phaseRunning());
            return;
        }
    }
    QCOMPARE(f.store.Mem[7], 0x2A);
    QCOMPARE(wordBox(form, 7)->text(), QStringLiteral("2A"));
    QCOMPARE(wordBox(form, 2)->text(), QStringLiteral("A7")); // the others as they were
    if (how == QLatin1String("back")) {
        f.action("R_back")->trigger();
        QCOMPARE(f.store.Mem[7], 0);
        QCOMPARE(wordBox(form, 7)->text(), QStringLiteral("00"));
    }
}

QTEST_MAIN(MemoryMapWindowTest)
#include "memory_map_window_test.moc"
