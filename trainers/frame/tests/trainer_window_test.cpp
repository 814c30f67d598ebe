#include "trainers/frame/trainer_window.h"

#include "common/ui/hex_box.h"
#include "common/ui/lamp.h"
#include "common/ui/path_canvas.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zanto;
using namespace zanto::trainer;

namespace {

constexpr Control kControls[] = {
    {"Command1", Kind::Button, "クロック", {10, 10, 80, 24}},
    {"Command4", Kind::Button, "閉じる", {100, 10, 80, 24}},
    {"Text1", Kind::TextBox, "0", {10, 40, 40, 20}},
    {"Text2", Kind::HexBox, "0", {60, 40, 40, 20}},
    {"Shape9", Kind::Lamp, nullptr, {110, 40, 12, 12}},
};
// Bit 3 at the left: element 0 stands rightmost.
constexpr ControlRow kRows[] = {
    {"Shape1", Kind::Lamp, 0, 3, {100, 70}, {-18, 0}, {12, 12}},
    {"Check1", Kind::Switch, 0, 3, {100, 90}, {-18, 0}, {16, 16}},
};
constexpr Line kLines[] = {
    {"Line1", {10, 120, 100, 120}, Head::AtEnd},
    {"Line2_0", {10, 130, 100, 130}},
    {"Line2_1", {10, 140, 100, 140}},
    {"Line3", {10, 150, 100, 150}},
};

constexpr AccessibleName kNames[] = {
    {"Text1", "データ"},
    {"Check1", "スイッチ"},
};

Layout testLayout()
{
    return {"試験",
            {200, 170},
            kControls,
            kRows,
            kLines,
            {},
            {{"path", joined({{"Line1"}, lineArray("Line2", 0, 1)})}},
            kNames};
}

// Counts the paint events of one widget, and whether they arrived while a wait was running.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TrainerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void buildsControlsFromTheTables();
    void lampRowShowsBitsOfAValue();
    void switchesReportTheirIndexWhenTheirStateChanges();
    void groupsLightLinesWithTheirArrowheads();
    void flashShowsGreenDuringTheActionAndWait();
    void waitsecRepaintsThenBlocksWithoutServicingEvents();
    void closeButtonClosesTheWindow();
    void controlsCarryTheirAccessibleNames();
    void tabGoesThroughTheWindowInReadingOrder();
};

void TrainerWindowTest::buildsControlsFromTheTables()
{
    TrainerWindow w(testLayout());
    QCOMPARE(w.windowTitle(), QStringLiteral("試験"));
    QCOMPARE(w.size(), QSize(200, 170));
    QVERIFY(w.button("Command1"));
    QCOMPARE(w.button("Command1")->text(), QStringLiteral("クロック"));
    QVERIFY(w.textBox("Text1") && !w.textBox("Text1")->isReadOnly());
    QVERIFY(w.hexBox("Text2"));
    QCOMPARE(w.hexBox("Text2")->text(), QStringLiteral("0"));
    // Element 0 of a row stands at its origin, element 3 three steps to the left.
    QCOMPARE(w.lamp("Shape1_0")->geometry(), QRect(100, 70, 12, 12));
    QCOMPARE(w.lamp("Shape1_3")->geometry(), QRect(46, 70, 12, 12));
    QCOMPARE(w.checkBox("Check1_2")->objectName(), QStringLiteral("Check1_2"));
    QCOMPARE(w.findChild<QPushButton *>("Command4"), w.button("Command4"));
    // Wrong kind or unknown name: nothing.
    QVERIFY(!w.button("Text1"));
    QVERIFY(!w.lamp("Shape1_4"));
    QVERIFY(!TrainerWindow::isSelected(w.button("Command1")));
}

void TrainerWindowTest::lampRowShowsBitsOfAValue()
{
    TrainerWindow w(testLayout());
    w.showBits("Shape1", 0, 4, 0x5); // 0101
    const bool lit[4] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.lamp(element("Shape1", i))->isLit(), lit[i]);
    w.showBits("Shape1", 0, 4, 0x1A); // only the low four bits are in the row: 1010
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.lamp(element("Shape1", i))->isLit(), !lit[i]);
}

void TrainerWindowTest::switchesReportTheirIndexWhenTheirStateChanges()
{
    TrainerWindow w(testLayout());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QPair<int, bool>> calls;
    w.onSwitches("Check1", 0, 3, [&](int i, bool ticked) { calls.append({i, ticked}); });
    QTest::mouseClick(w.checkBox("Check1_2"), Qt::LeftButton);
    w.checkBox("Check1_0")->setChecked(true); // the program's change counts as a click
    w.checkBox("Check1_0")->setChecked(true); // unchanged: no event
    QTest::mouseClick(w.checkBox("Check1_2"), Qt::LeftButton);
    const QList<QPair<int, bool>> expected{{2, true}, {0, true}, {2, false}};
    QCOMPARE(calls, expected);
}

void TrainerWindowTest::groupsLightLinesWithTheirArrowheads()
{
    TrainerWindow w(testLayout());
    w.setGroupLit(QStringLiteral("path"), true);
    const QStringList lit{"Line1", "Line1.head1", "Line1.head2", "Line2_0", "Line2_1"};
    QCOMPARE(w.canvas()->litLines(), lit);
    QCOMPARE(w.canvas()->lineColor("Line2_0"), QColor(0, 255, 0));
    w.setLineLit(QStringLiteral("Line3"), true);
    w.setGroupLit(QStringLiteral("path"), false);
    QCOMPARE(w.canvas()->litLines(), QStringList{"Line3"});
    QCOMPARE(w.canvas()->lineColor("Line1.head1"), QColor(0, 0, 0));
}

void TrainerWindowTest::flashShowsGreenDuringTheActionAndWait()
{
    TrainerWindow w(testLayout(), 0.5);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QPushButton *button = w.button("Command1");
    bool greenInAction = false;
    QElapsedTimer clock;
    clock.start();
    w.flash(button, 0.1, [&] { greenInAction = TrainerWindow::isSelected(button); });
    QVERIFY(greenInAction);
    QVERIFY(clock.elapsed() >= 50); // 0.1 s scaled by 0.5
    QVERIFY(!TrainerWindow::isSelected(button));
    QCOMPARE(button->palette().color(QPalette::Button), QColor(192, 192, 192));
}

void TrainerWindowTest::waitsecRepaintsThenBlocksWithoutServicingEvents()
{
    TrainerWindow w(testLayout(), 0.1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    PaintCounter counter, unchanged;
    w.lamp("Shape9")->installEventFilter(&counter);
    w.hexBox("Text2")->installEventFilter(&unchanged);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();

    w.setLamp(QStringLiteral("Shape9"), true);
    QElapsedTimer clock;
    clock.start();
    w.Waitsec(0.5);
    QVERIFY(clock.elapsed() >= 50);
    QVERIFY2(counter.paints >= 1, "the lit lamp is painted before the wait");
    QCOMPARE(unchanged.paints, 0); // what did not change is not drawn again
    QCOMPARE(ticks, 0);
    // Ticks that fell due meanwhile do not pile up.
    QCoreApplication::processEvents();
    QCOMPARE(ticks, 1);
}

void TrainerWindowTest::closeButtonClosesTheWindow()
{
    TrainerWindow w(testLayout());
    w.closeOn(w.button("Command4"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.button("Command4"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

// The names the page gives its elements, on the desktop's widgets: captions, the table's names,
// a row's elements with their bit; none for a lamp the table leaves out.
void TrainerWindowTest::controlsCarryTheirAccessibleNames()
{
    TrainerWindow w(testLayout());
    QCOMPARE(w.button("Command1")->accessibleName(), QStringLiteral("クロック"));
    QCOMPARE(w.textBox("Text1")->accessibleName(), QStringLiteral("データ"));
    QCOMPARE(w.checkBox("Check1_3")->accessibleName(), QStringLiteral("スイッチ ビット3"));
    QCOMPARE(w.lamp("Shape9")->accessibleName(), QString());
}

// The two buttons of the top line, the box under them, then the switch row from bit 3 at the
// left: the order of the tables (buttons, box, rows from element 0) is not the reading order.
void TrainerWindowTest::tabGoesThroughTheWindowInReadingOrder()
{
    TrainerWindow w(testLayout());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.button("Command1")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int k = 0; k < 6; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Command1", "Command4", "Text1", "Check1_3", "Check1_2",
                                   "Check1_1", "Check1_0"}));
}

QTEST_MAIN(TrainerWindowTest)
#include "trainer_window_test.moc"
