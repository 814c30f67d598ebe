// The main window as a student sees it: controls, menus, the diagram and what each display step
// of a phase shows.

#include "main_window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace zanto;
using namespace zanto::test;

namespace {

const QString kGroup1 = QStringLiteral("PC-to-address-bus address-bus-to-decoder decoder-to-memory "
                                       "memory-to-data-bus data-bus-to-IR IR-opcode-to-controller");
const QString kGroup2 = QStringLiteral(
    "address-bus-to-decoder decoder-to-memory memory-to-data-bus IR-address-to-address-bus "
    "data-bus-to-ALU ACC-to-ALU ALU-to-flags");

// Edges of a rectangle as the diagram draws it: x to x + width, y to y + height.
bool onBorder(const QRect &r, const QPointF &p)
{
    const qreal left = r.x(), right = r.x() + r.width(), top = r.y(), bottom = r.y() + r.height();
    const bool withinX = p.x() >= left - 1 && p.x() <= right + 1;
    const bool withinY = p.y() >= top - 1 && p.y() <= bottom + 1;
    return (withinY && (qAbs(p.x() - left) <= 1 || qAbs(p.x() - right) <= 1)) ||
           (withinX && (qAbs(p.y() - top) <= 1 || qAbs(p.y() - bottom) <= 1));
}

// Whether a horizontal or vertical segment runs through the inside of a rectangle.
bool crossesInside(const QRect &r, const QLineF &l)
{
    const QRectF inside(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2);
    const QRectF span = QRectF(l.p1(), l.p2()).normalized();
    return span.left() < inside.right() && span.right() > inside.left() &&
           span.top() < inside.bottom() && span.bottom() > inside.top();
}

} // namespace

class MainWindowDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void windowAtStart();
    void captions_data();
    void captions();
    void menus_data();
    void menus();
    void menuOrder();
    void pathLines_data();
    void pathLines();
    void diagramRoutes();
    void diagramLayout();
    void phases_data();
    void phases();
    void resetClearsTheDisplay();
    void showInport();
};

void MainWindowDisplayTest::windowAtStart()
{
    MainWindowFixture f;
    MainWindow &form = *f.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("ZANTO"));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.centralWidget()->size(), QSize(672, 466));
    QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), QColor(192, 192, 192));

    const QList<Lamp *> lamps = form.findChildren<Lamp *>();
    QCOMPARE(lamps.size(), 5 + 8 * 6 + 2 + 4);
    for (Lamp *lamp : lamps) {
        QVERIFY2(!lamp->isLit(), qPrintable(lamp->objectName()));
        QCOMPARE(lamp->fillColor(), QColor(255, 0, 0));
    }
    QVERIFY(form.canvas().litLines().isEmpty());
    for (const CanvasLine &line : form.canvas().lines())
        QCOMPARE(form.canvas().lineColor(line.name), QColor(0, 0, 0));
    for (const char *name :
         {"Text20", "Text22", "Text23", "Text18", "Text17", "Text19", "Text16", "Text25", "Text2"})
        QCOMPARE(f.box(name), QStringLiteral("0"));
    QVERIFY(f.box("Text8").isEmpty());
    QVERIFY(f.traceShown().isEmpty());
    for (int i = 0; i < 8; ++i) {
        auto *check = f.child<QCheckBox>(qPrintable(QStringLiteral("Check1_%1").arg(i)));
        QVERIFY(check);
        QVERIFY(!check->isChecked());
    }
    QVERIFY(!form.findChild<Lamp *>(QStringLiteral("Shape9_5")));
    QCOMPARE(f.child<QPushButton>("Command6")->palette().color(QPalette::Button),
             QColor(0, 255, 0));
    QVERIFY(f.child<QPushButton>("Command7")->palette().color(QPalette::Button) !=
            QColor(0, 255, 0));
}

void MainWindowDisplayTest::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const char *rows[][2] = {
        {"Label1", "ZANTO"},
        {"Command9", "アドレスデコーダ"},
        {"Command5", "アドレスバス"},
        {"Command1", "メインメモリ"},
        {"Command8", "データバス"},
        {"Command2", "算術論理演算装置（ALU）"},
        {"Command4", "コントロ｜ラ"},
        {"Label2", "I/O ポート"},
        {"Text11", "プログラムカウンタ"},
        {"Text10", "命令レジスタ"},
        {"Text4", "アキュームレータ"},
        {"Text1", "キャリー"},
        {"Text26", "フラグレジスタ"},
        {"Text27", "ゼロ"},
        {"Text28", "コントローラへ"},
        {"Text7", "入力ポート"},
        {"Text5", "7   6   5   4   3   2   1   0"},
        {"Text6", "出力ポート"},
        {"Text24", "7   6   5   4   3   2   1   0"},
        {"Text14", "命令判別"},
        {"Text9_1", " ADD "},
        {"Text9_2", " SUB"},
        {"Text9_5", " NAND"},
        {"Text9_7", " SHIFT"},
        {"Text9_3", " LD"},
        {"Text9_4", " ST"},
        {"Text9_8", "JPC"},
        {"Text9_0", "JPNZ"},
        {"Text9_6", " (all 1: HALT)"},
        {"Text12", "強制停止"},
        {"Text13", "フェッチ/実行"},
        {"Text15", "クロック"},
        {"Command6", "ステップ実行"},
        {"Command7", "自動"},
        {"Command14", "フェッチ/実行"},
        {"Command3", "リセット"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void MainWindowDisplayTest::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    MainWindowFixture f;
    QWidget *widget = f.form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->text(), text);
    else
        QFAIL("neither a label nor a button");
}

void MainWindowDisplayTest::menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("check"); // -1 no check mark, 0 unchecked, 1 checked
    struct Row {
        const char *name, *menu, *caption, *shortcut;
        bool enabled;
        int check;
    };
    const Row rows[] = {
        {"M_file", "", "ファイル (&F)  ", "", true, -1},
        {"H_new", "M_file", "新規 機械語入力 ", "Ctrl+H", true, -1},
        {"H_open", "M_file", "機械語の読込・保存", "Ctrl+S", true, -1},
        {"M_print", "M_file", "Print HEX", "Ctrl+P", false, -1},
        {"M_quit", "M_file", "終了", "Ctrl+Q", true, -1},
        {"M_edit", "", "Edit (&E)  ", "", false, -1},
        {"E_copy", "M_edit", "Copy", "Ctrl+C", false, -1},
        {"E_cut", "M_edit", "Cut", "Ctrl+X", false, -1},
        {"E_paste", "M_edit", "Paste", "Ctrl+V", false, -1},
        {"E_delete", "M_edit", "Delete", "Del", false, -1},
        {"M_run", "", "実行 (&R)  ", "", true, -1},
        {"R_step", "M_run", "ステップ実行", "F1", true, -1},
        {"R_auto", "M_run", "自動", "F2", true, -1},
        {"R_fe", "M_run", "フェッチ/実行", "F3", true, -1},
        {"R_reset", "M_run", "リセット", "F4", true, -1},
        {"R_back", "M_run", "1 フェーズ戻る", "F7", false, -1}, // no history yet
        {"R_breakclear", "M_run", "ブレークポイント全解除", "", true, -1},
        {"M_asm", "", "アセンブラ (&A)  ", "", true, -1},
        {"A_asm", "M_asm", "アセンブル", "F6", true, -1},
        {"A_new", "M_asm", "新規入力", "", true, -1},
        {"A_edit", "M_asm", "編集", "", true, -1},
        {"M_parts", "", "パーツ (&P)  ", "", true, -1},
        {"P_alu", "M_parts", "算術論理演算ユニット(ALU)", "", true, -1},
        {"P_reg", "M_parts", "レジスタ", "", true, -1},
        {"P_pc", "M_parts", "プログラムカウンタ，命令レジスタ", "", true, -1},
        {"P_mem", "M_parts", "メインメモリ", "", true, -1},
        {"P_con", "M_parts", "コントローラ", "", true, -1},
        {"P_port", "M_parts", "I/O ポート", "", true, -1},
        {"P_io", "M_parts", "I/O パーツ呼出", "", true, -1},
        {"M_option", "", "オプション (&O)  ", "", true, -1},
        {"R_size", "M_option", "サイズ変更", "F5", true, -1},
        {"O_ckspeed", "M_option", "クロックスピード", "", true, -1},
        {"O_0", "O_ckspeed", "最速", "", true, 0},
        {"O_5", "O_ckspeed", "0.5 秒", "", true, 1},
        {"O_2", "O_ckspeed", "2 秒", "", true, 0},
        {"O_10", "O_ckspeed", "10 秒", "", true, 0},
        {"O_ext", "M_option", "外部入出力", "", true, -1},
        {"O_en", "O_ext", "許可する", "", true, 0},
        {"O_disen", "O_ext", "許可しない", "", true, 1},
        {"M_exercise", "", "課題", "", true, -1},
        {"X_open", "M_exercise", "課題を開く...", "", true, -1},
        {"X_grade", "M_exercise", "採点", "F8", true, -1},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.name) << QString::fromUtf8(r.menu)
                              << QString::fromUtf8(r.caption) << QString::fromUtf8(r.shortcut)
                              << r.enabled << r.check;
}

void MainWindowDisplayTest::menus()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    QFETCH(int, check);
    MainWindowFixture f;
    auto *action = f.form->findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isCheckable(), check >= 0);
    if (check >= 0)
        QCOMPARE(action->isChecked(), check == 1);
    QList<QAction *> siblings;
    if (menu.isEmpty()) {
        siblings = f.form->menuBar()->actions();
        QVERIFY(f.form->findChild<QMenu *>(name));
    } else {
        auto *parent = f.form->findChild<QMenu *>(menu);
        QVERIFY(parent);
        siblings = parent->actions();
    }
    QVERIFY(siblings.contains(action));
}

void MainWindowDisplayTest::menuOrder()
{
    MainWindowFixture f;
    auto names = [](const QList<QAction *> &actions) {
        QStringList result;
        for (QAction *a : actions)
            result << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return result.join(QLatin1Char(' '));
    };
    auto menu = [&f](const char *name) { return f.form->findChild<QMenu *>(QLatin1String(name)); };
    QCOMPARE(names(f.form->menuBar()->actions()),
             QStringLiteral("M_file M_edit M_run M_asm M_parts M_option M_exercise"));
    QCOMPARE(names(menu("M_file")->actions()), QStringLiteral("H_new H_open M_print - M_quit"));
    QCOMPARE(names(menu("M_edit")->actions()), QStringLiteral("E_copy E_cut E_paste E_delete"));
    QCOMPARE(names(menu("M_run")->actions()),
             QStringLiteral("R_step R_auto R_fe R_reset - R_back R_breakclear"));
    QCOMPARE(names(menu("M_asm")->actions()), QStringLiteral("A_asm A_new A_edit A_srcedit"));
    QCOMPARE(names(menu("M_parts")->actions()),
             QStringLiteral("P_alu P_reg P_pc P_mem P_con P_port - P_io"));
    QCOMPARE(names(menu("M_option")->actions()), QStringLiteral("R_size O_ckspeed O_ext - O_lang"));
    QCOMPARE(names(menu("O_ckspeed")->actions()), QStringLiteral("O_0 O_5 O_2 O_10"));
    QCOMPARE(names(menu("O_ext")->actions()), QStringLiteral("O_en O_disen"));
    QCOMPARE(names(menu("M_exercise")->actions()), QStringLiteral("X_open X_grade"));
    QVERIFY(!menu("M_edit")->isEnabled());
}

void MainWindowDisplayTest::pathLines_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("lines");
    using enum Path;
    const std::pair<Path, const char *> rows[] = {
        {PcToAddressBus, "Line28 Line34 Line35"},
        {AddressBusToDecoder, "Line68 Line71 Line69 Line70"},
        {DecoderToMemory, "Line67 Line54 Line55"},
        {MemoryToDataBus, "Line19 Line36 Line40"},
        {DataBusToMemory, "Line19 Line27 Line49"},
        {DataBusToIr, "Line3 Line29 Line1 Line25"},
        {IrOpcodeToController, "Line22 Line20 Line32 Line33"},
        {IrAddressToAddressBus, "Line24 Line26 Line17 Line42 Line43"},
        {IrAddressToPc, "Line24 Line18 Line52 Line53"},
        {DataBusToAlu, "Line4 Line56 Line57"},
        {AccToAlu, "Line5 Line58 Line59"},
        {AluToFlags, "Line31 Line38 Line39"},
        {AluToDataBus, "Line16 Line41 Line15 Line60 Line37"},
        {DataBusToAcc, "Line23 Line50 Line51"},
        {FlagsToController, "Line14 Line8 Line9"},
        {DecoderToIoPort, "Line61 Line64 Line65"},
        {InputPortToDataBus, "Line11 Line47 Line48"},
        {DataBusToOutputPort, "Line7 Line12 Line10 Line45 Line46"},
        {PcIncrement, "Line2 Line13 Line21 Line30 Line66"},
    };
    for (const auto &[path, lines] : rows)
        QTest::newRow(pathName(path).data()) << static_cast<int>(path) << QString::fromUtf8(lines);
}

// Lighting one path turns exactly its lines green; darkening it turns them black again.
void MainWindowDisplayTest::pathLines()
{
    QFETCH(int, path);
    QFETCH(QString, lines);
    MainWindowFixture f;
    PathCanvas &canvas = f.form->canvas();
    QStringList expected = lines.split(QLatin1Char(' '));
    f.form->panel().lightPath(static_cast<Path>(path));
    QStringList lit = canvas.litLines();
    lit.sort();
    expected.sort();
    QCOMPARE(lit, expected);
    for (const QString &line : expected)
        QCOMPARE(canvas.lineColor(line), QColor(0, 255, 0));
    f.form->panel().darkenPath(static_cast<Path>(path));
    QVERIFY(canvas.litLines().isEmpty());

    // Darkening all paths spares only the PC-increment loop, which Runphase turns off itself.
    f.form->panel().lightPath(static_cast<Path>(path));
    f.form->panel().darkenPaths();
    QCOMPARE(canvas.litLines().isEmpty(), static_cast<Path>(path) != Path::PcIncrement);
}

// Every path runs as a chain of segments from the border of its source to the border of its
// target, where both strokes of its arrowhead start, and passes through no other control.
void MainWindowDisplayTest::diagramRoutes()
{
    MainWindowFixture f;
    PathCanvas &canvas = f.form->canvas();
    auto lineOf = [&canvas](const QString &name) {
        return canvas.lines()[canvas.lineIndex(name)].line;
    };
    auto rectOf = [&f, &canvas](const QString &name) -> QRect {
        if (auto *widget = canvas.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
            return widget->geometry();
        for (const CanvasFrame &frame : canvas.frames())
            if (frame.name == name)
                return frame.rect;
        return {};
    };
    QList<QPair<QString, QRect>> obstacles;
    for (QWidget *w : canvas.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        obstacles.append({w->objectName(), w->geometry()});
    for (const CanvasFrame &frame : canvas.frames())
        obstacles.append({frame.name, frame.rect});

    QSet<QString> routed{QStringLiteral("Line44")};
    for (const main_diagram::Route &route : main_diagram::routes()) {
        const QString label =
            QStringLiteral("%1 -> %2").arg(QLatin1String(route.from), QLatin1String(route.to));
        const QStringList lines = main_diagram::routeLines(route);
        for (const QString &name : lines) {
            QVERIFY2(canvas.hasLine(name), qPrintable(name));
            routed.insert(name);
        }
        const QLineF strokeA = lineOf(lines[lines.size() - 2]);
        const QLineF strokeB = lineOf(lines.last());
        QCOMPARE(strokeA.p1(), strokeB.p1());
        QVERIFY(strokeA.length() >= 4 && strokeA.length() <= 10);

        // Walk from the tip back to the source.
        QPointF at = strokeA.p1();
        const QRect source = rectOf(QLatin1String(route.from));
        const QRect target = rectOf(QLatin1String(route.to));
        QVERIFY2(!source.isEmpty() && !target.isEmpty(), qPrintable(label));
        QVERIFY2(onBorder(target, at), qPrintable(label + QStringLiteral(": tip off target")));
        for (qsizetype i = lines.size() - 3; i >= 0; --i) {
            const QLineF segment = lineOf(lines[i]);
            QVERIFY2(segment.dx() == 0 || segment.dy() == 0, qPrintable(lines[i]));
            if (segment.p2() == at)
                at = segment.p1();
            else if (segment.p1() == at)
                at = segment.p2();
            else
                QFAIL(qPrintable(label + QStringLiteral(": %1 is not joined").arg(lines[i])));
            for (const auto &[name, rect] : obstacles) {
                if (rect.contains(source) || rect.contains(target))
                    continue; // the blocks at the ends and the frames around them
                QVERIFY2(!crossesInside(rect, segment),
                         qPrintable(QStringLiteral("%1 crosses %2").arg(lines[i], name)));
            }
        }
        QVERIFY2(onBorder(source, at), qPrintable(label + QStringLiteral(": start off source")));
    }
    for (const CanvasLine &line : canvas.lines())
        QVERIFY2(routed.contains(line.name), qPrintable(line.name));
}

// The controls lie inside the client area and none covers another.
void MainWindowDisplayTest::diagramLayout()
{
    MainWindowFixture f;
    QWidget *canvas = &f.form->canvas();
    const QRect client(QPoint(0, 0), main_diagram::toQSize(main_diagram::kClientSize));
    const QList<QWidget *> widgets = canvas->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : widgets)
        QVERIFY2(client.contains(w->geometry()), qPrintable(w->objectName()));
    for (qsizetype i = 0; i < widgets.size(); ++i)
        for (qsizetype j = i + 1; j < widgets.size(); ++j)
            QVERIFY2(!widgets[i]->geometry().intersects(widgets[j]->geometry()),
                     qPrintable(widgets[i]->objectName() + QStringLiteral(" / ") +
                                widgets[j]->objectName()));
    // So do the frames drawn around the registers and ports.
    for (const CanvasFrame &frame : f.form->canvas().frames())
        QVERIFY(client.contains(frame.rect));
}

void MainWindowDisplayTest::phases_data()
{
    QTest::addColumn<QList<int>>("program");
    QTest::addColumn<int>("inport");
    QTest::addColumn<int>("phases");
    QTest::addColumn<QStringList>("pulses");
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<int>("messages");

    const QString fetchInc = QStringLiteral("[フェッチサイクル] | PC-increment");
    QTest::newRow("jump, then LD 1EH from the input port")
        << QList<int>{0xE5, 0, 0, 0, 0, 0x9E} << 0x3C << 4
        << QStringList{"PC=0 IR=7:5 ACC=0 ALU=0 OUT=0 | M 0:E5 | .F.C dec=7 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=0 IR=7:5 ACC=0 ALU=0 OUT=0 | M 0:E5 | .F.C dec=7 .. | " + fetchInc,
                       "PC=5 IR=7:5 ACC=0 ALU=0 OUT=0 | M 5:9E | ..EC dec=7 .. | [JPNZ命令実行] | "
                       "IR-address-to-PC flags-to-controller",
                       "PC=5 IR=4:1E ACC=0 ALU=0 OUT=0 | M 5:9E | .F.C dec=4 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=5 IR=4:1E ACC=0 ALU=0 OUT=0 | M 5:9E | .F.C dec=4 .. | " + fetchInc,
                       "PC=6 IR=4:1E ACC=3C ALU=0 OUT=0 | M 入力ポート:9E | ..EC dec=4 .. | "
                       "[LD命令実行] | "
                       "address-bus-to-decoder IR-address-to-address-bus data-bus-to-ACC "
                       "decoder-to-I/O-port input-port-to-data-bus"}
        << "LD &H1E" << 0;

    QTest::newRow("LD, then ST 1FH to the output port")
        << QList<int>{0x83, 0xBF, 0, 0xA5} << 0 << 4
        << QStringList{"PC=0 IR=4:3 ACC=0 ALU=0 OUT=0 | M 0:83 | .F.C dec=4 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=0 IR=4:3 ACC=0 ALU=0 OUT=0 | M 0:83 | .F.C dec=4 .. | " + fetchInc,
                       "PC=1 IR=4:3 ACC=A5 ALU=0 OUT=0 | M 3:A5 | ..EC dec=4 .. | [LD命令実行] | "
                       "address-bus-to-decoder decoder-to-memory memory-to-data-bus "
                       "IR-address-to-address-bus data-bus-to-ACC",
                       "PC=1 IR=5:1F ACC=A5 ALU=0 OUT=0 | M 1:BF | .F.C dec=5 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=1 IR=5:1F ACC=A5 ALU=0 OUT=0 | M 1:BF | .F.C dec=5 .. | " + fetchInc,
                       "PC=2 IR=5:1F ACC=A5 ALU=A5 OUT=0 | M 出力ポート:BF | ..EC dec=5 .. | "
                       "[ST命令実行] | "
                       "ACC-to-ALU",
                       "PC=2 IR=5:1F ACC=A5 ALU=A5 OUT=A5 | M 出力ポート:BF | ..EC dec=5 .. | "
                       "[ST命令実行] | "
                       "address-bus-to-decoder IR-address-to-address-bus ALU-to-data-bus "
                       "decoder-to-I/O-port data-bus-to-output-port"}
        << "ST &H1F" << 0;

    QTest::newRow("ST to memory shows the old word, then the stored one")
        << QList<int>{0x84, 0xA5, 0, 0, 0x3C, 0x11} << 0 << 4
        << QStringList{"PC=0 IR=4:4 ACC=0 ALU=0 OUT=0 | M 0:84 | .F.C dec=4 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=0 IR=4:4 ACC=0 ALU=0 OUT=0 | M 0:84 | .F.C dec=4 .. | " + fetchInc,
                       "PC=1 IR=4:4 ACC=3C ALU=0 OUT=0 | M 4:3C | ..EC dec=4 .. | [LD命令実行] | "
                       "address-bus-to-decoder decoder-to-memory memory-to-data-bus "
                       "IR-address-to-address-bus data-bus-to-ACC",
                       "PC=1 IR=5:5 ACC=3C ALU=0 OUT=0 | M 1:A5 | .F.C dec=5 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=1 IR=5:5 ACC=3C ALU=0 OUT=0 | M 1:A5 | .F.C dec=5 .. | " + fetchInc,
                       "PC=2 IR=5:5 ACC=3C ALU=3C OUT=0 | M 5:11 | ..EC dec=5 .. | [ST命令実行] | "
                       "ACC-to-ALU",
                       "PC=2 IR=5:5 ACC=3C ALU=3C OUT=0 | M 5:3C | ..EC dec=5 .. | [ST命令実行] | "
                       "address-bus-to-decoder decoder-to-memory data-bus-to-memory "
                       "IR-address-to-address-bus ALU-to-data-bus"}
        << "ST &H05" << 0;

    QTest::newRow("ADD carries into zero")
        << QList<int>{0x83, 0x04, 0, 0xFF, 0x01} << 0 << 4
        << QStringList{"PC=0 IR=4:3 ACC=0 ALU=0 OUT=0 | M 0:83 | .F.C dec=4 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=0 IR=4:3 ACC=0 ALU=0 OUT=0 | M 0:83 | .F.C dec=4 .. | " + fetchInc,
                       "PC=1 IR=4:3 ACC=FF ALU=0 OUT=0 | M 3:FF | ..EC dec=4 .. | [LD命令実行] | "
                       "address-bus-to-decoder decoder-to-memory memory-to-data-bus "
                       "IR-address-to-address-bus data-bus-to-ACC",
                       "PC=1 IR=0:4 ACC=FF ALU=0 OUT=0 | M 1:4 | .F.C dec=0 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=1 IR=0:4 ACC=FF ALU=0 OUT=0 | M 1:4 | .F.C dec=0 .. | " + fetchInc,
                       "PC=2 IR=0:4 ACC=FF ALU=0 OUT=0 | M 4:1 | ..EC dec=0 CZ | [ADD命令実行] | " +
                           kGroup2,
                       "PC=2 IR=0:4 ACC=0 ALU=0 OUT=0 | M 4:1 | ..EC dec=0 CZ | [ADD命令実行] | "
                       "ALU-to-data-bus data-bus-to-ACC"}
        << "ADD &H04" << 0;

    QTest::newRow("jump to 1FH, fetch from the output port address, PC wraps")
        << QList<int>{0x84, 0x7F, 0xDF, 0, 0x01} << 0 << 7
        << QStringList{"PC=0 IR=4:4 ACC=0 ALU=0 OUT=0 | M 0:84 | .F.C dec=4 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=0 IR=4:4 ACC=0 ALU=0 OUT=0 | M 0:84 | .F.C dec=4 .. | " + fetchInc,
                       "PC=1 IR=4:4 ACC=1 ALU=0 OUT=0 | M 4:1 | ..EC dec=4 .. | [LD命令実行] | "
                       "address-bus-to-decoder decoder-to-memory memory-to-data-bus "
                       "IR-address-to-address-bus data-bus-to-ACC",
                       "PC=1 IR=3:1F ACC=1 ALU=0 OUT=0 | M 1:7F | .F.C dec=3 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=1 IR=3:1F ACC=1 ALU=0 OUT=0 | M 1:7F | .F.C dec=3 .. | " + fetchInc,
                       "PC=2 IR=3:1F ACC=1 ALU=0 OUT=0 | M 出力ポート:7F | ..EC dec=3 CZ | "
                       "[SHIFT命令実行] | " +
                           kGroup2,
                       "PC=2 IR=3:1F ACC=0 ALU=0 OUT=0 | M 出力ポート:7F | ..EC dec=3 CZ | "
                       "[SHIFT命令実行] | "
                       "ALU-to-data-bus data-bus-to-ACC",
                       "PC=2 IR=6:1F ACC=0 ALU=0 OUT=0 | M 2:DF | .F.C dec=6 CZ | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=2 IR=6:1F ACC=0 ALU=0 OUT=0 | M 2:DF | .F.C dec=6 CZ | " + fetchInc,
                       "PC=1F IR=6:1F ACC=0 ALU=0 OUT=0 | M 出力ポート:DF | ..EC dec=6 CZ | "
                       "[JPC命令実行] | "
                       "IR-address-to-PC flags-to-controller",
                       "PC=1F IR=0:0 ACC=0 ALU=0 OUT=0 | M 出力ポート:DF | .F.C dec=0 CZ | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=1F IR=0:0 ACC=0 ALU=0 OUT=0 | M 出力ポート:DF | .F.C dec=0 CZ | " +
                           fetchInc}
        << "ADD &H00" << 1;

    QTest::newRow("the stop word at address 0")
        << QList<int>{0xFF} << 0 << 3
        << QStringList{"PC=0 IR=7:1F ACC=0 ALU=0 OUT=0 | M 0:FF | .F.C dec=7 .. | "
                       "[フェッチサイクル] | " +
                           kGroup1,
                       "PC=0 IR=7:1F ACC=0 ALU=0 OUT=0 | M 0:FF | SF.C dec=7 .. | [強制停止] | "
                       "PC-increment"}
        << "JPNZ &H1F" << 0;
}

// Phase by phase with Command14 at the fastest clock: what each clock pulse shows.
void MainWindowDisplayTest::phases()
{
    QFETCH(QList<int>, program);
    QFETCH(int, inport);
    QFETCH(int, phases);
    QFETCH(QStringList, pulses);
    QFETCH(QString, mnemonic);
    QFETCH(int, messages);
    MainWindowFixture f;
    for (int i = 0; i < program.size(); ++i)
        f.store.Mem[i] = static_cast<std::uint8_t>(program[i]);
    f.form->machine().inport = static_cast<std::uint8_t>(inport);
    f.action("O_0")->trigger();
    for (int i = 0; i < phases; ++i) {
        f.click("Command14");
        QVERIFY(!f.form->run().phaseRunning());
        QVERIFY2(f.form->canvas().litLines().isEmpty(), "lines left lit after a phase");
        QVERIFY(!f.lit(QStringLiteral("Shape10_3")));
    }
    QCOMPARE(f.pulses.size(), pulses.size());
    for (qsizetype i = 0; i < pulses.size(); ++i)
        QCOMPARE(f.pulses[i], pulses[i]);
    QVERIFY2(f.lampFaults.isEmpty(), qPrintable(f.lampFaults.join(QLatin1Char('\n'))));
    QCOMPARE(f.box("Text8"), mnemonic);
    QCOMPARE(static_cast<int>(f.messages.records.size()), messages);
    for (const auto &record : f.messages.records)
        QCOMPARE(record.text, QStringLiteral("PCの値がメモリ領域を越えました．"));
}

void MainWindowDisplayTest::resetClearsTheDisplay()
{
    MainWindowFixture f{0x83, 0x04, 0, 0xFF, 0x01};
    f.form->machine().inport = 0x81;
    f.form->showInport();
    f.action("O_0")->trigger();
    for (int i = 0; i < 4; ++i)
        f.click("Command14");
    QVERIFY(f.lit(QStringLiteral("Shape11")));
    f.click("Command3");
    for (const char *name : {"Text20", "Text22", "Text23", "Text18", "Text17", "Text19", "Text25"})
        QCOMPARE(f.box(name), QStringLiteral("0"));
    QCOMPARE(f.box("Text2"), QStringLiteral("83")); // the word at PC 0
    QCOMPARE(f.statusLamps(), QStringLiteral("...."));
    QCOMPARE(f.decoderLamps(), QStringLiteral("-"));
    QCOMPARE(f.flagLamps(), QStringLiteral(".."));
    for (const char *row : {"Shape9", "Shape8", "Shape3", "Shape4", "Shape5"})
        QCOMPARE(f.lampValue(row, row == QLatin1String("Shape9") ? 5 : 8), 0u);
    QCOMPARE(f.lampValue("Shape6"), 0x81u); // the input port is not the machine's to reset
    QVERIFY(f.traceShown().isEmpty());
    QVERIFY(f.form->trace().empty());
    QVERIFY(f.box("Text8").isEmpty());
    QCOMPARE(f.store.Mem[3], 0xFF);
}

void MainWindowDisplayTest::showInport()
{
    MainWindowFixture f;
    f.form->machine().inport = 0x81;
    f.form->showInport();
    QCOMPARE(f.lampValue("Shape6"), 0x81u);
    QCOMPARE(f.box("Text16"), QStringLiteral("81"));
    f.form->machine().inport = 0x3C;
    f.form->showInport();
    QCOMPARE(f.lampValue("Shape6"), 0x3Cu);
    QCOMPARE(f.box("Text16"), QStringLiteral("3C"));
}

QTEST_MAIN(MainWindowDisplayTest)
#include "main_window_display_test.moc"
