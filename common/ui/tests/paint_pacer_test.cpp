// The paint pacer on a real window: changes faster than its interval are painted together, and
// the last change is always painted; unpaced, every change is painted as it comes.
#include "common/ui/paint_pacer.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QtTest>

using namespace zanto;

namespace {

// Paints its number; records the number each paint showed.
class Counter : public QWidget {
public:
    using QWidget::QWidget;
    int value = 0;
    QList<int> painted;

protected:
    void paintEvent(QPaintEvent *) override
    {
        painted << value;
        QPainter(this).drawText(rect(), QString::number(value));
    }
};

} // namespace

class PaintPacerTest : public QObject {
    Q_OBJECT
private slots:
    void changesArePaintedAtMostOncePerInterval_data();
    void changesArePaintedAtMostOncePerInterval();
};

void PaintPacerTest::changesArePaintedAtMostOncePerInterval_data()
{
    QTest::addColumn<bool>("paced");
    QTest::addColumn<int>("gapMs"); // between two changes
    QTest::newRow("paced, changes every 2 ms") << true << 2;
    QTest::newRow("paced, changes slower than the interval") << true << 60;
    QTest::newRow("unpaced, changes every 2 ms") << false << 2;
}

void PaintPacerTest::changesArePaintedAtMostOncePerInterval()
{
    QFETCH(bool, paced);
    QFETCH(int, gapMs);
    constexpr int kInterval = 40;
    constexpr int kChanges = 12;
    QWidget window;
    window.resize(100, 50);
    auto *counter = new Counter(&window);
    counter->setGeometry(0, 0, 100, 50);
    new PaintPacer(window, kInterval, [paced] { return paced; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(kInterval * 2);
    counter->painted.clear();

    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= kChanges; ++i) {
        counter->value = i;
        counter->update();
        QTest::qWait(gapMs);
    }
    const qint64 elapsed = clock.elapsed();
    QTest::qWait(kInterval * 2);

    QVERIFY(!counter->painted.isEmpty());
    QCOMPARE(counter->painted.last(), kChanges); // the latest state always reaches the screen
    if (!paced || gapMs > kInterval) {
        // Nothing held back: each change painted as it came.
        QCOMPARE(counter->painted.size(), kChanges);
    } else {
        // One paint at the start of each interval, one for what came after the last.
        const qint64 most = elapsed / kInterval + 2;
        QVERIFY2(counter->painted.size() <= most,
                 qPrintable(QStringLiteral("%1 paints in %2 ms").arg(counter->painted.size()).arg(elapsed)));
    }
}

QTEST_MAIN(PaintPacerTest)
#include "paint_pacer_test.moc"
