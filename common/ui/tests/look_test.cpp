// Coloured buttons show their colour as one flat fill inside the style's frame: the exact
// green, red and grey that every window uses for state.
#include "common/ui/block_button.h"
#include "common/ui/look.h"

#include <QImage>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace zanto;

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void colouredButtonsAreFilledFlat_data();
    void colouredButtonsAreFilledFlat();
};

void LookTest::colouredButtonsAreFilledFlat_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("focused");
    QTest::newRow("green") << false << QColor(0, 255, 0) << false;
    QTest::newRow("red") << false << QColor(255, 0, 0) << false;
    QTest::newRow("grey") << false << QColor(192, 192, 192) << false;
    QTest::newRow("green with the focus") << false << QColor(0, 255, 0) << true;
    QTest::newRow("grey block") << true << QColor(192, 192, 192) << false;
    QTest::newRow("green block") << true << QColor(0, 255, 0) << false;
}

void LookTest::colouredButtonsAreFilledFlat()
{
    QFETCH(bool, block);
    QFETCH(QColor, colour);
    QFETCH(bool, focused);
    QWidget window;
    window.resize(200, 100);
    std::unique_ptr<QPushButton> owned(block ? new BlockButton(QString(), &window)
                                             : new QPushButton(QString(), &window));
    QPushButton *button = owned.release(); // owned by the window
    button->setGeometry(10, 10, 120, 40);
    setButtonColour(button, colour);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (focused) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
    }
    const QImage face = button->grab().toImage();
    // The whole inside is the one colour, top to bottom and side to side...
    for (const QPoint at : {QPoint(60, 4), QPoint(60, 20), QPoint(60, 35), QPoint(4, 20),
                            QPoint(115, 20)})
        QCOMPARE(face.pixelColor(at), colour);
    // ... within a frame that is not.
    QVERIFY(face.pixelColor(0, 20) != colour);
    QVERIFY(face.pixelColor(60, 0) != colour);
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
