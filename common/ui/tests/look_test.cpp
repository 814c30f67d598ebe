// Coloured buttons show their colour as one flat fill inside the style's frame: the exact
// green, red and grey that every window uses for state.
#include "common/ui/block_button.h"
#include "common/ui/look.h"

#include <QImage>
#include <QPixmapCache>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace zanto;

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void colouredButtonsAreFilledFlat_data();
    void colouredButtonsAreFilledFlat();
    void flashingAButtonKeepsNoNewPixmapPerFlash();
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

// A button flashed thousands of times (a trainer's clock, a monkey test) must not leave a cached
// pixmap behind per flash: the cache would push out every other pixmap and, with the names it
// keeps, grow the heap. A pixmap of our own, put in a cache that holds some 50 button panels,
// must still be there after 300 flashes.
void LookTest::flashingAButtonKeepsNoNewPixmapPerFlash()
{
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(600); // kB
    QWidget window;
    window.resize(200, 100);
    auto *button = new QPushButton(QStringLiteral("クロック"), &window);
    button->setGeometry(10, 10, 92, 32);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QPixmap own(100, 100);
    own.fill(Qt::blue);
    QVERIFY(QPixmapCache::insert(QStringLiteral("zanto-look-test"), own));
    for (int flash = 0; flash < 300; ++flash) {
        setButtonColour(button, kLitColour);
        button->repaint();
        setButtonColour(button, kIdleGrey);
        button->repaint();
    }
    QPixmap found;
    const bool kept = QPixmapCache::find(QStringLiteral("zanto-look-test"), &found);
    QPixmapCache::setCacheLimit(limit);
    QVERIFY2(kept, "the flashes pushed an unrelated pixmap out of the cache");
    // Still drawn in the colour of the moment.
    QCOMPARE(button->grab().toImage().pixelColor(46, 16), kIdleGrey);
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
