#include "trainers/memory/memory_window.h"

#include "trainers/frame/tests/trainer_window_test_support.h"
#include "trainers/memory/memory_layout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zanto;
using namespace zanto::memory;

class MemoryWindowTest : public QObject, private trainer::TrainerWindowFixture<MemoryWindow> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensInWriteModeWithNothingLit();
    void writeOf1DShowsTheWordLampsAndWritePath();
    void typedDataIsStoredUnchanged_data();
    void typedDataIsStoredUnchanged();
    void typingIntoACellRedrawsItsLampsAtOnce();
    void addressWithoutARowWritesNothing();
    void readModeReadsOnEveryAddressChange();
    void theSameAddressAgainInReadModeIsSignalledAndChangesNothing();
    void writeButtonAfterAReadPutsEveryLineOut();
    void resetAfterAWriteLeavesNothingLit();
    void closeButtonClosesTheWindow();

private:
    QPushButton *button(const QString &name) const { return command(name); }
    QLineEdit *box(const QString &name) const { return child<QLineEdit>(name); }
    void type(const QString &name, const QString &text)
    {
        QLineEdit *edit = box(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // The lamps of a row read from the left, bit 7 first: "10100101".
    QString lampRow(int row) const
    {
        QString bits;
        for (int bit = 7; bit >= 0; --bit)
            bits += child<Lamp>(trainer::element("Shape3", row * 8 + bit))->isLit() ? '1' : '0';
        return bits;
    }
    QStringList litLines() const { return canvas()->litLines(); }
    bool lit(const QString &line) const { return canvas()->isLit(line); }
    static QColor colour(QPushButton *b) { return b->palette().color(QPalette::Button); }
};

void MemoryWindowTest::init()
{
    QVERIFY(open());
}

void MemoryWindowTest::cleanup()
{
    close();
}

void MemoryWindowTest::opensInWriteModeWithNothingLit()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("メインメモリ"));
    for (int r = 0; r < kRows; ++r) {
        QCOMPARE(lampRow(r), QStringLiteral("00000000"));
        QCOMPARE(box(trainer::element("Text1", r))->text(),
                 r == 0 ? QStringLiteral("0") : QStringLiteral(" 0"));
        QCOMPARE(button(trainer::element("Command1", r))->text(),
                 QString::fromLatin1(kRowTable[r].caption));
    }
    QCOMPARE(box("Text2_1")->text(), QStringLiteral("0"));
    QCOMPARE(box("Text2_0")->text(), QStringLiteral("0"));
    QVERIFY(box("Text2_0")->isEnabled());
    QCOMPARE(colour(button("Command6_0")), QColor(0, 255, 0));
    QCOMPARE(colour(button("Command6_1")), QColor(192, 192, 192));
    QCOMPARE(button("Command6_0")->text(), QStringLiteral("書込"));
    QCOMPARE(button("Command6_1")->text(), QStringLiteral("読出"));
    QCOMPARE(litLines(), QStringList());
}

void MemoryWindowTest::writeOf1DShowsTheWordLampsAndWritePath()
{
    click("Command1_8");
    QCOMPARE(box("Text2_1")->text(), QStringLiteral("1D"));
    type("Text2_0", "A5");
    QCOMPARE(litLines(), QStringList()); // nothing happens before the clock
    click("Command5");
    QCOMPARE(box("Text1_8")->text(), QStringLiteral("A5"));
    QCOMPARE(lampRow(8), QStringLiteral("10100101"));
    QVERIFY(lit("Line2_8"));
    for (const QString &line : m_window->groupLines(kWritePath))
        QVERIFY2(lit(line), qPrintable(line));
    for (const QString &line : m_window->groupLines(kReadPath))
        QVERIFY2(lit(line) == (line == QLatin1String("Line22")), qPrintable(line));
}

void MemoryWindowTest::typedDataIsStoredUnchanged_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("lamps");
    QTest::newRow("lower case") << "ff"
                                << "11111111";
    QTest::newRow("three digits, low byte all ones") << "1FF"
                                                     << "11111111";
    QTest::newRow("three digits, low byte zero") << "100"
                                                 << "00000000";
    QTest::newRow("not hexadecimal") << "q7"
                                     << "00000000";
}

void MemoryWindowTest::typedDataIsStoredUnchanged()
{
    QFETCH(QString, data);
    QFETCH(QString, lamps);
    click("Command1_2");
    type("Text2_0", data);
    click("Command5");
    QCOMPARE(box("Text1_2")->text(), data);
    QCOMPARE(lampRow(2), lamps);
}

void MemoryWindowTest::typingIntoACellRedrawsItsLampsAtOnce()
{
    type("Text1_6", "3c");
    QCOMPARE(lampRow(6), QStringLiteral("00111100"));
    QCOMPARE(m_window->model().cellText(6), std::string("3c"));
    QCOMPARE(litLines(), QStringList());
}

void MemoryWindowTest::addressWithoutARowWritesNothing()
{
    click("Command1_4");
    type("Text2_0", "11");
    click("Command5");
    type("Text2_1", "7");
    type("Text2_0", "22");
    click("Command5");
    QVERIFY(lit("Line2_4")); // the decoder line stays on row 04
    for (int r = 0; r < kRows; ++r)
        QCOMPARE(lampRow(r), r == 4 ? QStringLiteral("00010001") : QStringLiteral("00000000"));
}

void MemoryWindowTest::readModeReadsOnEveryAddressChange()
{
    type("Text1_3", "C3");
    type("Text1_5", "5a");
    click("Command1_3");
    click("Command6_1");
    QCOMPARE(box("Text2_0")->text(), QStringLiteral("C3"));
    QVERIFY(!box("Text2_0")->isEnabled());
    QCOMPARE(colour(button("Command6_1")), QColor(0, 255, 0));
    QCOMPARE(colour(button("Command6_0")), QColor(192, 192, 192));
    QVERIFY(lit("Line2_3"));
    for (const QString &line : m_window->groupLines(kReadPath))
        QVERIFY2(lit(line), qPrintable(line));
    QVERIFY(!lit("Line31")); // write only

    click("Command1_5"); // no clock needed
    QCOMPARE(box("Text2_0")->text(), QStringLiteral("5a"));
    QVERIFY(lit("Line2_5"));
    QVERIFY(!lit("Line2_3"));

    type("Text2_1", "1c");                                  // typed address reads too
    QCOMPARE(box("Text2_0")->text(), QStringLiteral(" 0")); // cell 1C as it opened
    QVERIFY(lit("Line2_7"));
}

// Read mode reads on a change of the address; pressing the address already shown changes
// nothing, and a short sign tells the student that the click was taken.
void MemoryWindowTest::theSameAddressAgainInReadModeIsSignalledAndChangesNothing()
{
    int signs = 0;
    m_window->setIgnoredSign([&signs] { ++signs; });
    type("Text1_3", "C3");
    click("Command6_1");
    click("Command1_3");
    QCOMPARE(signs, 0);
    const QString data = box("Text2_0")->text();
    const QStringList lines = litLines();
    click("Command1_3");
    QCOMPARE(signs, 1);
    QCOMPARE(box("Text2_0")->text(), data);
    QCOMPARE(litLines(), lines);
    click("Command1_5");
    QCOMPARE(signs, 1);

    click("Command6_0"); // in write mode the address waits for a clock: no sign
    click("Command1_5");
    QCOMPARE(signs, 1);
}

void MemoryWindowTest::writeButtonAfterAReadPutsEveryLineOut()
{
    click("Command1_1");
    click("Command6_1");
    QVERIFY(!litLines().isEmpty());
    click("Command6_0");
    QCOMPARE(litLines(), QStringList());
    QVERIFY(box("Text2_0")->isEnabled());
    QCOMPARE(colour(button("Command6_0")), QColor(0, 255, 0));
}

void MemoryWindowTest::resetAfterAWriteLeavesNothingLit()
{
    click("Command1_5");
    type("Text2_0", "A5");
    click("Command5");
    click("Command3");
    QCOMPARE(litLines(), QStringList());
    for (int r = 0; r < kRows; ++r) {
        QCOMPARE(box(trainer::element("Text1", r))->text(), QStringLiteral("0"));
        QCOMPARE(lampRow(r), QStringLiteral("00000000"));
    }
    QCOMPARE(box("Text2_0")->text(), QStringLiteral("0"));
    QCOMPARE(box("Text2_1")->text(), QStringLiteral("0"));
    QCOMPARE(colour(button("Command6_0")), QColor(0, 255, 0));
}

void MemoryWindowTest::closeButtonClosesTheWindow()
{
    click("Command2"); // the decoder box does nothing
    QVERIFY(m_window->isVisible());
    click("Command4");
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(MemoryWindowTest)
#include "memory_window_test.moc"
