// The controller trainer window on the offscreen platform, driven through its controls.
#include "trainers/controller/controller_window.h"

#include "trainers/controller/controller_diagram.h"
#include "trainers/frame/tests/trainer_window_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zanto;
using trainer::kGreen;

namespace {

const QColor kRed(255, 0, 0);

QColor face()
{
    return QApplication::palette().color(QPalette::Button);
}
QColor buttonText()
{
    return QApplication::palette().color(QPalette::ButtonText);
}
QColor windowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}

} // namespace

class ControllerWindowTest : public QObject,
                             private trainer::TrainerWindowFixture<ControllerWindow> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithThePlainPicture();
    void idleWiresTakeTheDesktopWindowTextColour();
    void everyControlCarriesItsName();
    void drawingStaysInsideTheWindowWithoutOverlaps();
    void wiresOfDifferentSignalsNeverRunAlongEachOther();
    void clocksWalkTheStates_data();
    void clocksWalkTheStates();
    void instructionBitsLightTheOpcodeWires_data();
    void instructionBitsLightTheOpcodeWires();
    void allBitsSetStopsTheClock();
    void allBitsSetBeforeTheFirstClockShowTheFetch_data();
    void allBitsSetBeforeTheFirstClockShowTheFetch();
    void flagToggledInS2RestartsAtS0();
    void resetClearsEverything();
    void closeButtonClosesTheWindow();

private:
    QColor buttonColour(const QString &name)
    {
        return child<QPushButton>(name)->palette().color(QPalette::Button);
    }
    QColor labelColour(const QString &name)
    {
        return child<QLabel>(name)->palette().color(QPalette::WindowText);
    }
    void clock() { click(QStringLiteral("Command9")); }
    // Clicks the instruction register boxes that differ from word.
    void setWord(int word)
    {
        for (int i = 0; i < 8; ++i) {
            auto *box = child<QCheckBox>(QStringLiteral("Check1_%1").arg(i));
            if (box->isChecked() != bool((word >> (7 - i)) & 1))
                QTest::mouseClick(box, Qt::LeftButton);
        }
    }
    // Names of the green buttons in the sets Command1 and Command2.
    QStringList greenButtons()
    {
        QStringList names;
        for (int r = 0; r < 9; ++r)
            if (buttonColour(QStringLiteral("Command1_%1").arg(r)) == kGreen)
                names << QStringLiteral("Command1_%1").arg(r);
        for (int k = 0; k < 14; ++k)
            if (buttonColour(QStringLiteral("Command2_%1").arg(k)) == kGreen)
                names << QStringLiteral("Command2_%1").arg(k);
        return names;
    }
    QStringList greenLabels()
    {
        QStringList names;
        for (int k = 0; k < 10; ++k) {
            const QString name = QStringLiteral("Label4_%1").arg(k);
            if (labelColour(name) == kGreen)
                names << child<QLabel>(name)->text();
            else if (labelColour(name) != buttonText())
                names << QStringLiteral("?") + name;
        }
        return names;
    }
    // Lit wires by their names (the first segment of each wire is named after it).
    QStringList litWires()
    {
        QStringList names;
        for (const QString &line : m_window->canvas()->litLines())
            if (!line.contains(QLatin1Char('/')))
                names << line;
        names.sort();
        return names;
    }
};

void ControllerWindowTest::init()
{
    QVERIFY(open());
}

void ControllerWindowTest::cleanup()
{
    close();
}

void ControllerWindowTest::opensWithThePlainPicture()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("コントローラ"));
    QCOMPARE(text("Text1"), QStringLiteral("00"));
    QCOMPARE(text("Text3"), QStringLiteral("00"));
    QCOMPARE(greenButtons(), QStringList());
    QCOMPARE(buttonColour(QStringLiteral("Command2_13")), face());
    QCOMPARE(greenLabels(), QStringList());
    QCOMPARE(litWires(), QStringList());
    QCOMPARE(m_window->canvas()->lineColor(QStringLiteral("Line5_0")), windowText());
}

void ControllerWindowTest::idleWiresTakeTheDesktopWindowTextColour()
{
    const QPalette desktop = QApplication::palette();
    QPalette navy = desktop;
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    QApplication::setPalette(navy);
    ControllerWindow window;
    QApplication::setPalette(desktop);

    QCOMPARE(window.canvas()->lineColor(QStringLiteral("Line5_1")), QColor(0, 0, 128));
    QCOMPARE(window.canvas()->lineColor(QStringLiteral("Line3_8")), QColor(0, 0, 128));
}

void ControllerWindowTest::everyControlCarriesItsName()
{
    const QList<std::pair<const char *, const char *>> captions{
        {"Command9", "クロック"},    {"Command13", "リセット"}, {"Command14", "閉じる"},
        {"Command2_13", "強制停止"}, {"Command2_0", "00H"},     {"Command2_11", "04H"},
        {"Command2_12", "08H"},      {"Command1_0", "00H"},     {"Command1_8", "08H"}};
    for (const auto &[name, caption] : captions)
        QCOMPARE(child<QPushButton>(QLatin1String(name))->text(), QString::fromUtf8(caption));
    for (int i = 0; i < 8; ++i)
        child<QCheckBox>(QStringLiteral("Check1_%1").arg(i));
    child<QCheckBox>(QStringLiteral("Check2"));
    child<QCheckBox>(QStringLiteral("Check3"));
    QCOMPARE(child<QLabel>(QStringLiteral("Label4_9"))->text(), QStringLiteral("次の状態"));
    QCOMPARE(child<QLabel>(QStringLiteral("Label4_3"))->text(), QStringLiteral("M(IR_adr)->ALU"));
    // Every wire a display routine can light is drawn.
    for (const auto *names : {&controller::decoderWireNames(), &controller::romWireNames(),
                              &controller::stateWireNames()})
        for (const std::string &wire : *names)
            QVERIFY2(m_window->canvas()->hasLine(QString::fromStdString(wire)), wire.c_str());
}

void ControllerWindowTest::drawingStaysInsideTheWindowWithoutOverlaps()
{
    using namespace controller_diagram;
    const QRect client(0, 0, kClientSize.width, kClientSize.height);
    QCOMPARE(m_window->size(), client.size());
    const auto rect = [](const Rect &r) { return QRect(r.x, r.y, r.width, r.height); };
    for (const Segment &s : segments())
        QVERIFY2(client.contains(QPointF(s.line.x1, s.line.y1).toPoint()) &&
                     client.contains(QPointF(s.line.x2, s.line.y2).toPoint()),
                 s.name.c_str());
    std::vector<const Control *> placed;
    for (const Control &c : controls()) {
        QVERIFY2(client.contains(rect(c.rect)), (c.name + c.text).c_str());
        if (c.kind != Kind::Frame && c.kind != Kind::Box)
            placed.push_back(&c);
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!rect(placed[i]->rect).intersects(rect(placed[j]->rect)),
                     (placed[i]->name + placed[i]->text + " / " + placed[j]->name +
                      placed[j]->text)
                         .c_str());
}

// Two wires drawn on top of each other, or so close that they read as one thick line, would
// show a branch where there is none: a student could not tell which input feeds which output.
void ControllerWindowTest::wiresOfDifferentSignalsNeverRunAlongEachOther()
{
    using namespace controller_diagram;
    constexpr qreal kClearance = 4; // centre to centre: a gap of two pixels between 2-pixel lines
    struct Run {
        const Segment *segment;
        bool horizontal;
        qreal at;       // y of a horizontal run, x of a vertical one
        qreal from, to; // its extent along the run
    };
    std::vector<Run> runs;
    for (const Segment &s : segments()) {
        const QLineF l(s.line.x1, s.line.y1, s.line.x2, s.line.y2);
        if (l.length() < 2) // junction dots
            continue;
        if (l.y1() == l.y2())
            runs.push_back({&s, true, l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2())});
        else if (l.x1() == l.x2())
            runs.push_back({&s, false, l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
    }
    QStringList close;
    for (size_t i = 0; i < runs.size(); ++i) {
        for (size_t j = i + 1; j < runs.size(); ++j) {
            const Run &a = runs[i];
            const Run &b = runs[j];
            if (a.segment->wire == b.segment->wire || a.horizontal != b.horizontal)
                continue;
            const qreal overlap = std::min(a.to, b.to) - std::max(a.from, b.from);
            if (overlap > 1 && std::abs(a.at - b.at) < kClearance)
                close << QStringLiteral("%1 / %2 at %3")
                             .arg(QString::fromStdString(a.segment->name),
                                  QString::fromStdString(b.segment->name))
                             .arg(a.at);
        }
    }
    QVERIFY2(close.isEmpty(), qPrintable(close.join(QStringLiteral(", "))));
}

// One row per clock: "output rom text3 text1 signal+signal".
void ControllerWindowTest::clocksWalkTheStates_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QStringList>("steps");
    const QString fetch = QStringLiteral("1 1 00 01 M(PC)->IR");
    const QString increment = QStringLiteral("2 2 01 10 PC+1->PC");
    QTest::newRow("ADD 0") << 0x00 << false << false
                           << QStringList{fetch, increment, "3 3 10 11 M(IR_adr)->ALU+ACC->ALU",
                                          "4 4 11 00 ALU->ACC", fetch};
    QTest::newRow("LD 0") << 0x80 << false << false
                          << QStringList{fetch, increment, "6 6 10 00 M(IR_adr)->ACC", fetch};
    QTest::newRow("SHIFT") << 0x7F << false << false
                           << QStringList{fetch, increment, "5 5 10 11 ACC->ALU",
                                          "11 4 11 00 ALU->ACC", fetch};
    QTest::newRow("ST") << 0xA3 << false << false
                        << QStringList{fetch, increment, "7 5 10 11 ACC->ALU",
                                       "8 7 11 00 ALU->M(IR_adr)", fetch};
    QTest::newRow("JPC carry set")
        << 0xC4 << true << false << QStringList{fetch, increment, "9 8 10 00 IR_adr->PC", fetch};
    QTest::newRow("JPC carry clear")
        << 0xC4 << false << true << QStringList{fetch, increment, "0 0 10 00 何もしない"};
    QTest::newRow("JPNZ zero clear")
        << 0xE4 << true << false << QStringList{fetch, increment, "12 8 10 00 IR_adr->PC"};
    QTest::newRow("JPNZ zero set")
        << 0xE4 << false << true << QStringList{fetch, increment, "10 0 10 00 何もしない"};
}

void ControllerWindowTest::clocksWalkTheStates()
{
    QFETCH(int, word);
    QFETCH(bool, carry);
    QFETCH(bool, zero);
    QFETCH(QStringList, steps);
    setWord(word);
    if (carry)
        click(QStringLiteral("Check2"));
    if (zero)
        click(QStringLiteral("Check3"));
    PathCanvas *canvas = m_window->canvas();
    for (int n = 0; n < steps.size(); ++n) {
        const QStringList expected = steps[n].split(QLatin1Char(' '));
        clock();
        const QString where = QStringLiteral("clock %1").arg(n + 1);
        QCOMPARE(greenButtons(), (QStringList{QStringLiteral("Command1_") + expected[1],
                                              QStringLiteral("Command2_") + expected[0]}));
        QCOMPARE(text("Text3"), expected[2]);
        QCOMPARE(text("Text1"), expected[3]);
        QCOMPARE(greenLabels().join(QLatin1Char('+')), expected[4]);
        const int state = expected[2].toInt(nullptr, 2);
        const int next = expected[3].toInt(nullptr, 2);
        QVERIFY2(canvas->isLit(QStringLiteral("Line1_") + expected[1]), qPrintable(where));
        QCOMPARE(canvas->lineColor(QStringLiteral("Line1_") + expected[1]), kGreen);
        for (int s = 0; s < 4; ++s)
            QCOMPARE(canvas->isLit(QStringLiteral("Line5_%1").arg(s)), s == state);
        QCOMPARE(canvas->isLit(QStringLiteral("Line8_7")), state == 2);
        QCOMPARE(canvas->isLit(QStringLiteral("Line9_2")), state == 3);
        QCOMPARE(canvas->isLit(QStringLiteral("Line2_5")), bool(next & 2));
        QCOMPARE(canvas->isLit(QStringLiteral("Line2_4")), bool(next & 1));
        // Every segment of a lit wire is lit with it.
        for (const QString &line : canvas->litLines())
            QVERIFY2(canvas->isLit(line.section(QLatin1Char('/'), 0, 0)), qPrintable(line));
    }
}

void ControllerWindowTest::instructionBitsLightTheOpcodeWires_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<QStringList>("lit");
    QTest::newRow("SUB") << 0x20 << false
                         << QStringList{"Line10_0", "Line10_1", "Line4_0", "Line6_4", "Line7_3"};
    QTest::newRow("SHIFT") << 0x60 << false
                           << QStringList{"Line11_0", "Line11_1", "Line4_3", "Line6_4", "Line7_3"};
    QTest::newRow("LD carry") << 0x9E << true
                              << QStringList{"Line12_0", "Line4_4", "Line6_0", "Line6_1",
                                             "Line6_2",  "Line6_3", "Line7_3"};
    QTest::newRow("JPC") << 0xC0 << false << QStringList{"Line14_0", "Line14_1", "Line14_2",
                                                         "Line4_6",  "Line6_4",  "Line7_3"};
}

void ControllerWindowTest::instructionBitsLightTheOpcodeWires()
{
    QFETCH(int, word);
    QFETCH(bool, carry);
    QFETCH(QStringList, lit);
    setWord(word);
    if (carry)
        click(QStringLiteral("Check2"));
    QCOMPARE(litWires(), lit);
    QCOMPARE(greenButtons(), QStringList());
}

void ControllerWindowTest::allBitsSetStopsTheClock()
{
    clock();
    clock(); // S1 shown
    setWord(0xFE);
    QCOMPARE(buttonColour(QStringLiteral("Command2_13")), face());
    click(QStringLiteral("Check1_7"));
    QCOMPARE(buttonColour(QStringLiteral("Command2_13")), kRed);

    clock();
    const QStringList buttons = greenButtons();
    const QStringList wires = litWires();
    QCOMPARE(buttons, (QStringList{"Command1_2", "Command2_2"}));
    QCOMPARE(text("Text3"), QStringLiteral("01"));
    for (int i = 0; i < 3; ++i) {
        clock();
        QCOMPARE(greenButtons(), buttons);
        QCOMPARE(litWires(), wires);
        QCOMPARE(text("Text3"), QStringLiteral("01"));
        QCOMPARE(buttonColour(QStringLiteral("Command2_13")), kRed);
    }

    click(QStringLiteral("Check1_0"));
    QCOMPARE(buttonColour(QStringLiteral("Command2_13")), face());
    clock();
    QCOMPARE(greenButtons(), (QStringList{"Command1_1", "Command2_1"}));
    QCOMPARE(text("Text3"), QStringLiteral("00"));
}

void ControllerWindowTest::allBitsSetBeforeTheFirstClockShowTheFetch_data()
{
    QTest::addColumn<bool>("afterReset");
    QTest::newRow("at the start") << false;
    QTest::newRow("after リセット") << true;
}

// The stopped clock draws the state as it stands: S0, ROM row 01H, and the decoder output of
// S0 that selects it, as after any other clock in S0.
void ControllerWindowTest::allBitsSetBeforeTheFirstClockShowTheFetch()
{
    QFETCH(bool, afterReset);
    if (afterReset) {
        setWord(0x85);
        clock();
        clock();
        click(QStringLiteral("Command13"));
    }
    setWord(0xFF);
    QCOMPARE(buttonColour(QStringLiteral("Command2_13")), kRed);
    clock();
    QCOMPARE(greenButtons(), (QStringList{"Command1_1", "Command2_1"}));
    QCOMPARE(greenLabels(), QStringList{QStringLiteral("M(PC)->IR")});
    QCOMPARE(text("Text3"), QStringLiteral("00"));
    QVERIFY(m_window->canvas()->isLit(QStringLiteral("Line5_0")));
    clock();
    QCOMPARE(greenButtons(), (QStringList{"Command1_1", "Command2_1"}));
}

void ControllerWindowTest::flagToggledInS2RestartsAtS0()
{
    for (int i = 0; i < 3; ++i)
        clock();
    QCOMPARE(text("Text3"), QStringLiteral("10"));
    QCOMPARE(text("Text1"), QStringLiteral("11"));
    click(QStringLiteral("Check3"));
    QVERIFY(m_window->canvas()->isLit(QStringLiteral("Line7_0")));
    // The box shows where the next clock goes, before that clock.
    QCOMPARE(text("Text1"), QStringLiteral("00"));
    QCOMPARE(text("Text3"), QStringLiteral("10"));
    QVERIFY(!m_window->canvas()->isLit(QStringLiteral("Line2_5")));
    QVERIFY(!m_window->canvas()->isLit(QStringLiteral("Line2_4")));
    clock();
    QCOMPARE(text("Text3"), QStringLiteral("00"));
    QCOMPARE(greenButtons(), (QStringList{"Command1_1", "Command2_1"}));
}

void ControllerWindowTest::resetClearsEverything()
{
    setWord(0xFF);
    click(QStringLiteral("Check2"));
    clock();
    click(QStringLiteral("Check1_3"));
    clock();
    clock();
    click(QStringLiteral("Command13"));
    for (int i = 0; i < 8; ++i)
        QVERIFY(!child<QCheckBox>(QStringLiteral("Check1_%1").arg(i))->isChecked());
    QVERIFY(!child<QCheckBox>(QStringLiteral("Check2"))->isChecked());
    QCOMPARE(text("Text1"), QStringLiteral("00"));
    QCOMPARE(text("Text3"), QStringLiteral("00"));
    QCOMPARE(greenButtons(), QStringList());
    QCOMPARE(buttonColour(QStringLiteral("Command2_13")), face());
    QCOMPARE(greenLabels(), QStringList());
    QCOMPARE(litWires(), QStringList());
    clock();
    QCOMPARE(greenButtons(), (QStringList{"Command1_1", "Command2_1"}));
    QCOMPARE(litWires(), (QStringList{"Line10_0", "Line10_1", "Line1_1", "Line2_4", "Line3_1",
                                      "Line4_0", "Line5_0", "Line6_4", "Line7_3"}));
}

void ControllerWindowTest::closeButtonClosesTheWindow()
{
    QVERIFY(m_window->isVisible());
    click(QStringLiteral("Command14"));
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(ControllerWindowTest)
#include "controller_window_test.moc"
