// The compact main window on its own: its controls and menu bar, and what each display step of
// a phase shows, held against the full window running the same program.

#include "common/ui/lamp.h"
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/main_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>
#include <vector>

using namespace zanto;

namespace {

template <typename T> T *child(QWidget &window, const QString &name)
{
    return window.findChild<T *>(name);
}

QString boxText(QWidget &window, const char *name)
{
    auto *box = child<QLineEdit>(window, QLatin1String(name));
    return box ? box->text() : QStringLiteral("<none>");
}

bool lampLit(QWidget &window, int i)
{
    auto *lamp = child<Lamp>(window, QStringLiteral("Shape10_%1").arg(i));
    return lamp && lamp->isLit();
}

// What both windows show of the machine at a clock pulse: the register boxes, the status lamps
// (forced stop, fetch, execute, clock) and the mnemonic. Flags come from each window's own
// display of them, lamps in the full window, boxes in the compact one.
QString registersShown(QWidget &window, const QString &carry, const QString &zero)
{
    QString lamps;
    for (int i = 0; i < 4; ++i)
        lamps += lampLit(window, i) ? QLatin1Char("SFEC"[i]) : QLatin1Char('.');
    return QStringLiteral("PC=%1 IR=%2:%3 ACC=%4 OUT=%5 C=%6 Z=%7 %8 [%9]")
        .arg(boxText(window, "Text20"), boxText(window, "Text22"), boxText(window, "Text23"),
             boxText(window, "Text18"), boxText(window, "Text19"), carry, zero, lamps,
             boxText(window, "Text8"));
}

struct Compact {
    explicit Compact(const std::vector<int> &program = {})
    {
        messages.autoClose = true;
        form = std::make_unique<CompactWindow>(store, messages);
        int address = 0;
        for (int word : program) // after creation, which clears the program area
            store.Mem[address++] = static_cast<std::uint8_t>(word);
        form->run().setCkperiod(0);
        form->show();
        QObject::connect(&form->run(), &RunController::clockPulse, form.get(), [this] {
            pulses << registersShown(*form, boxText(*form, "Text2"), boxText(*form, "Text5"));
            stopTexts << boxText(*form, "Text3");
        });
    }
    ProgramStore store;
    RecordingMessageSink messages;
    std::unique_ptr<CompactWindow> form;
    QStringList pulses;
    QStringList stopTexts;
};

struct Full {
    explicit Full(const std::vector<int> &program)
    {
        int address = 0;
        for (int word : program)
            store.Mem[address++] = static_cast<std::uint8_t>(word);
        messages.autoClose = true;
        form = std::make_unique<MainWindow>(store, messages);
        form->run().setCkperiod(0);
        form->show();
        QObject::connect(&form->run(), &RunController::clockPulse, form.get(), [this] {
            auto flag = [this](const char *lamp) {
                return form->lamp(QLatin1String(lamp))->isLit() ? QStringLiteral("1")
                                                                : QStringLiteral("0");
            };
            pulses << registersShown(*form, flag("Shape11"), flag("Shape2"));
        });
    }
    ProgramStore store;
    RecordingMessageSink messages;
    std::unique_ptr<MainWindow> form;
    QStringList pulses;
};

} // namespace

class CompactWindowDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void windowFrame();
    void controls_data();
    void controls();
    void menuBarIsTheFullWindowsButTwoCaptions_data();
    void menuBarIsTheFullWindowsButTwoCaptions();
    void everyMenuIsInSight();
    void creationClearsTheProgramArea();
    void sameStepsAndPulsesAsTheFullWindow_data();
    void sameStepsAndPulsesAsTheFullWindow();
    void forcedStopShowsOnlyTheStopText();
    void resetKeepsInportAndMemory();
    void pcLimitMessage();
};

void CompactWindowDisplayTest::windowFrame()
{
    Compact c;
    QCOMPARE(c.form->windowTitle(), QStringLiteral("ZANTOs"));
    QCOMPARE(c.form->objectName(), QStringLiteral("Form7"));
    auto *client = c.form->findChild<QWidget *>(QStringLiteral("Client"));
    QVERIFY(client);
    QCOMPARE(client->size(), QSize(443, 152));
    QCOMPARE(client->palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(c.form->minimumSize(), c.form->maximumSize());
    // Every control lies inside the client area.
    for (QWidget *w : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(client->rect().contains(w->geometry()), qPrintable(w->objectName()));
}

void CompactWindowDisplayTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    const char *rows[][3] = {
        {"Text20", "box", "0"},
        {"Text22", "box", "0"},
        {"Text23", "box", "0"},
        {"Text18", "box", "0"},
        {"Text16", "input", "0"},
        {"Text19", "box", "0"},
        {"Text2", "box", "0"},
        {"Text5", "box", "0"},
        {"Text8", "box", ""},
        {"Text3", "box", ""},
        {"Text11", "caption", "プログラムカウンタ"},
        {"Text10", "caption", "命令レジスタ"},
        {"Text4", "caption", "アキュームレータ"},
        {"Text7", "caption", "入力ポート"},
        {"Text6", "caption", "出力ポート"},
        {"Text26", "caption", "フラグ"},
        {"Text1", "caption", "キャリー"},
        {"Text27", "caption", "ゼロ"},
        {"Text12", "caption", "停止"},
        {"Text13", "caption", "フェッチ/実行"},
        {"Text15", "caption", "クロック"},
        {"Command1", "button", "メインメモリ"},
        {"Command6", "button", "ステップ実行"},
        {"Command7", "button", "自動"},
        {"Command14", "button", "フェッチ/実行"},
        {"Command3", "button", "リセット"},
        {"Shape10_0", "lamp", ""},
        {"Shape10_1", "lamp", ""},
        {"Shape10_2", "lamp", ""},
        {"Shape10_3", "lamp", ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1])
                            << QString::fromUtf8(r[2]);
}

void CompactWindowDisplayTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    Compact c;
    const QList<QWidget *> found = c.form->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *w = found.front();
    QVERIFY(w->isVisible());
    if (kind == QLatin1String("box") || kind == QLatin1String("input")) {
        auto *box = qobject_cast<QLineEdit *>(w);
        QVERIFY(box);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->isReadOnly(), kind == QLatin1String("box"));
        QVERIFY(box->isEnabled());
    } else if (kind == QLatin1String("caption")) {
        auto *label = qobject_cast<QLabel *>(w);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
    } else if (kind == QLatin1String("button")) {
        auto *button = qobject_cast<QPushButton *>(w);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
    } else {
        auto *lamp = qobject_cast<Lamp *>(w);
        QVERIFY(lamp);
        QVERIFY(!lamp->isLit());
    }
}

void CompactWindowDisplayTest::menuBarIsTheFullWindowsButTwoCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("compactCaption"); // empty: as in the full window
    const char *rows[][2] = {
        {"H_new", "新規　機械語入力"},
        {"P_alu", "算術論理演算装置(ALU)"},
        {"H_open", ""},
        {"M_print", ""},
        {"M_quit", ""},
        {"E_copy", ""},
        {"E_delete", ""},
        {"R_step", ""},
        {"R_reset", ""},
        {"R_back", ""},
        {"R_breakclear", ""},
        {"A_asm", ""},
        {"P_io", ""},
        {"R_size", ""},
        {"O_5", ""},
        {"O_en", ""},
        {"O_disen", ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
}

void CompactWindowDisplayTest::menuBarIsTheFullWindowsButTwoCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, compactCaption);
    Compact c;
    ProgramStore store;
    RecordingMessageSink messages;
    MainWindow full(store, messages);
    auto *mine = c.form->findChild<QAction *>(name);
    auto *theirs = full.findChild<QAction *>(name);
    QVERIFY(mine);
    QVERIFY(theirs);
    QCOMPARE(mine->text(), compactCaption.isEmpty() ? theirs->text() : compactCaption);
    QVERIFY(mine->text() != theirs->text() || compactCaption.isEmpty());
    QCOMPARE(mine->shortcut(), theirs->shortcut());
    QCOMPARE(mine->isEnabled(), theirs->isEnabled());
    QCOMPARE(mine->isChecked(), theirs->isChecked());

    auto order = [](QMainWindow &window) {
        QStringList names;
        QList<QAction *> menus = window.menuBar()->actions();
        for (QAction *menu : menus) {
            names << menu->objectName();
            for (QAction *a : menu->menu()->actions())
                names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        }
        return names;
    };
    QCOMPARE(order(*c.form), order(full));
}

// The six menus fit one row of the window's width, none hidden behind the extension button,
// the client area starts right under that row and the window ends with the client area.
void CompactWindowDisplayTest::everyMenuIsInSight()
{
    Compact c;
    QMenuBar *bar = c.form->menuBar();
    QCOMPARE(c.form->findChildren<QMenuBar *>().size(), 1);
    QStringList seen;
    int row = -1;
    for (QAction *menu : bar->actions()) {
        const QRect at = bar->actionGeometry(menu);
        QVERIFY2(!at.isEmpty() && bar->rect().contains(at), qPrintable(menu->objectName()));
        if (row < 0)
            row = at.top();
        QCOMPARE(at.top(), row); // one row
        seen << menu->objectName();
    }
    for (QWidget *button : bar->findChildren<QWidget *>(QStringLiteral("qt_menubar_ext_button")))
        QVERIFY(!button->isVisible());
    QCOMPARE(seen.join(QLatin1Char(' ')),
             QStringLiteral("M_file M_edit M_run M_asm M_parts M_option M_exercise"));
    QCOMPARE(bar->width(), CompactWindow::kClientSize.width());
    QVERIFY2(bar->height() < 2 * bar->fontMetrics().height() + 8,
             qPrintable(QString::number(bar->height())));
    auto *client = c.form->findChild<QWidget *>(QStringLiteral("Client"));
    QCOMPARE(client->size(), CompactWindow::kClientSize);
    QCOMPARE(client->mapTo(c.form.get(), QPoint(0, 0)).y(), bar->geometry().bottom() + 1);
    // Nothing under the client area: the window is the menu bar and the client area.
    QVERIFY(!c.form->findChild<QStatusBar *>());
    QCOMPARE(c.form->height(), bar->height() + CompactWindow::kClientSize.height());
    // The captions are the full window's, trailing blanks included.
    QCOMPARE(bar->actions().first()->text(), QStringLiteral("ファイル (&F)  "));
}

void CompactWindowDisplayTest::creationClearsTheProgramArea()
{
    ProgramStore store;
    for (int i = 0; i < 32; ++i)
        store.Mem[i] = static_cast<std::uint8_t>(0x80 + i);
    store.Progcomment = "kept";
    RecordingMessageSink messages;
    CompactWindow form(store, messages);
    for (int i = 0; i < 30; ++i)
        QCOMPARE(int(store.Mem[i]), 0);
    QCOMPARE(int(store.Mem[30]), 0x80 + 30);
    QCOMPARE(int(store.Mem[31]), 0x80 + 31);
    QCOMPARE(store.Progcomment, std::string("kept"));
}

void CompactWindowDisplayTest::sameStepsAndPulsesAsTheFullWindow_data()
{
    QTest::addColumn<std::vector<int>>("program");
    QTest::addColumn<int>("phases");
    // Data at 10H and 11H; each program ends on the stop word.
    auto with = [](std::vector<int> code) {
        code.resize(0x12, 0xFF);
        code[0x10] = 0xC3;
        code[0x11] = 0x3D;
        return code;
    };
    QTest::newRow("ADD carries") << with({0x90, 0x11, 0xFF}) << 5;
    QTest::newRow("SUB borrows") << with({0x91, 0x30, 0xFF}) << 5;
    QTest::newRow("NAND") << with({0x90, 0x51, 0xFF}) << 5;
    QTest::newRow("SHIFT left and right") << with({0x90, 0x60, 0x7F, 0xFF}) << 7;
    QTest::newRow("LD from the input port") << with({0x9E, 0xFF}) << 3;
    QTest::newRow("ST to memory and port") << with({0x90, 0xB2, 0xBF, 0xFF}) << 7;
    QTest::newRow("JPC taken") << with({0x90, 0x10, 0xC5, 0xFF, 0xFF, 0x91, 0xFF}) << 9;
    QTest::newRow("JPNZ not taken, then taken")
        << with({0x91, 0x31, 0xE5, 0x90, 0xE7, 0xFF, 0xFF, 0xFF}) << 11;
}

void CompactWindowDisplayTest::sameStepsAndPulsesAsTheFullWindow()
{
    QFETCH(std::vector<int>, program);
    QFETCH(int, phases);
    Full full(program);
    Compact compact(program);
    full.form->machine().inport = 0x5C;
    compact.form->machine().inport = 0x5C;
    for (int i = 0; i < phases; ++i) {
        full.form->run().runphase();
        compact.form->run().runphase();
    }
    QVERIFY(full.form->machine().halted);
    QVERIFY(compact.form->machine().halted);
    QCOMPARE(compact.pulses, full.pulses);
    QCOMPARE(compact.pulses.size(), full.pulses.size());
    QVERIFY(!compact.pulses.isEmpty());
    // No fetch or execute trace ever: the stop-text box is empty at every pulse before the stop.
    for (qsizetype i = 0; i + 1 < compact.stopTexts.size(); ++i)
        QCOMPARE(compact.stopTexts[i], QString());
    QCOMPARE(boxText(*compact.form, "Text3"), QStringLiteral("[強制停止]"));
    QCOMPARE(memcmp(full.store.Mem.data(), compact.store.Mem.data(), 32), 0);
}

void CompactWindowDisplayTest::forcedStopShowsOnlyTheStopText()
{
    Compact c({0xFF});
    c.form->run().setCkperiod(0);
    QTest::mouseClick(c.form->findChild<QPushButton *>(QStringLiteral("Command14")),
                      Qt::LeftButton);
    QVERIFY(c.form->machine().halted);
    QCOMPARE(boxText(*c.form, "Text3"), QStringLiteral("[強制停止]"));
    QCOMPARE(c.stopTexts, QStringList({QString(), QStringLiteral("[強制停止]")}));
    QVERIFY(lampLit(*c.form, 0));
    QCOMPARE(boxText(*c.form, "Text20"), QStringLiteral("0")); // redrawn before PC advanced
    QCOMPARE(int(c.form->machine().pc), 1);

    const QStringList before = c.pulses;
    QTest::mouseClick(c.form->findChild<QPushButton *>(QStringLiteral("Command14")),
                      Qt::LeftButton);
    QCOMPARE(c.pulses, before); // a halted machine runs nothing
    QVERIFY(lampLit(*c.form, 0));

    QTest::mouseClick(c.form->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
    QVERIFY(!c.form->machine().halted);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!lampLit(*c.form, i));
    QCOMPARE(boxText(*c.form, "Text3"), QString());
    QCOMPARE(boxText(*c.form, "Text8"), QString());
}

void CompactWindowDisplayTest::resetKeepsInportAndMemory()
{
    Compact c({0x83, 0xBF, 0xFF, 0x41}); // LD 03H, ST 1FH, stop
    for (int i = 0; i < 6; ++i)
        c.form->run().runphase();
    MachineState &m = c.form->machine();
    QCOMPARE(int(m.acc), 0x41);
    QCOMPARE(int(m.outport), 0x41);
    QVERIFY(m.halted);
    QCOMPARE(boxText(*c.form, "Text19"), QStringLiteral("41"));
    m.inport = 0x27;
    c.form->Machreset();
    QCOMPARE(int(m.pc), 0);
    QCOMPARE(int(m.acc), 0);
    QCOMPARE(int(m.outport), 0);
    QCOMPARE(int(m.inport), 0x27);
    QVERIFY(m.fetchphase);
    QVERIFY(!m.halted);
    QCOMPARE(int(c.store.Mem[3]), 0x41);
    for (const char *box : {"Text20", "Text22", "Text23", "Text18", "Text19", "Text2", "Text5"})
        QCOMPARE(boxText(*c.form, box), QStringLiteral("0"));
}

void CompactWindowDisplayTest::pcLimitMessage()
{
    Compact c(std::vector<int>(30, 0x00)); // thirty ADD 00H
    for (int i = 0; i < 60; ++i)
        c.form->run().runphase();
    QCOMPARE(int(c.form->machine().pc), 0);
    QCOMPARE(c.messages.records.size(), std::size_t(1));
    QCOMPARE(c.messages.records.front().text, QStringLiteral("PCの値がメモリ領域を越えました．"));
}

QTEST_MAIN(CompactWindowDisplayTest)
#include "compact_window_display_test.moc"
