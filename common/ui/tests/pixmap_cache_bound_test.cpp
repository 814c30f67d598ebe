// What the windows paint again and again must not take new pixmap cache entries each time: Qt 6.4
// keeps the text key of every entry its pixmap cache drops (some 240 bytes each, for the rest of
// the program's life once the cache is full), so an icon made anew at every refill grew the heap
// of the assembler window and the simulator under long monkey runs. A folder list refilled keeps
// showing the same icons.
#include "common/ui/file_lists.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace zanto;

class PixmapCacheBoundTest : public QObject {
    Q_OBJECT
private slots:
    void aRefilledFolderListKeepsItsIcons();
};

void PixmapCacheBoundTest::aRefilledFolderListKeepsItsIcons()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"a", "b"})
        QVERIFY(QDir(dir.path()).mkdir(QLatin1String(name)));
    FolderList list;
    QSet<qint64> open, closed;
    for (int i = 0; i < 20; ++i) {
        QVERIFY(list.setFolder(i % 2 ? dir.path() + QStringLiteral("/a") : dir.path()));
        const int rows = list.count();
        QVERIFY(rows >= 2);
        // The path down to the folder shows the open icon, its subfolders the closed one.
        open << list.item(0)->icon().cacheKey();
        if (i % 2 == 0)
            closed << list.item(rows - 1)->icon().cacheKey();
    }
    QCOMPARE(open.size(), 1);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!open.contains(*closed.begin()));
}

QTEST_MAIN(PixmapCacheBoundTest)
#include "pixmap_cache_bound_test.moc"
