// What the windows paint again and again must not take new pixmap cache entries each time: Qt 6.4
// keeps the text key of every entry its pixmap cache drops (some 240 bytes each, for the rest of
// the program's life once the cache is full), so an icon made anew at every refill grew the heap
// of the assembler window and the simulator under long monkey runs. A folder list refilled keeps
// showing the same icons, and so do the buttons of message boxes opened one after another.
#include "common/sanitized_heap.h"
#include "common/ui/file_lists.h"
#include "common/ui/lasting_icon.h"
#include "common/ui/message_sink.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>

using namespace zanto;

class PixmapCacheBoundTest : public QObject {
    Q_OBJECT
private slots:
    void aRefilledFolderListKeepsItsIcons();
    void boxesOneAfterAnotherShowTheSameButtonIcons();
    void aLastingBoxIconLooksAsTheStylesAndStaysTheSame();
};

namespace {

// A desktop that puts icons on the buttons of boxes, as the plain X11 one does.
class IconsOnBoxButtons : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QMessageBox *openBox()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace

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

void PixmapCacheBoundTest::boxesOneAfterAnotherShowTheSameButtonIcons()
{
    QApplication::setStyle(new IconsOnBoxButtons);
    BoxMessageSink sink;
    QSet<qint64> okIcons;
    for (int i = 0; i < 3; ++i) {
        sink.message(nullptr, QStringLiteral("box %1").arg(i));
        QMessageBox *box = openBox();
        QVERIFY(box);
        const QIcon icon = box->button(QMessageBox::Ok)->icon();
        QVERIFY(!icon.isNull()); // the desktop's icon is still shown
        okIcons << icon.cacheKey();
        box->button(QMessageBox::Ok)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!openBox());
    }
    QCOMPARE(okIcons.size(), 1);
}

// The heap a question box leaves behind once it is gone, with the pixmap cache emptied after
// each box as a full cache drops its entries: the style's icon made for each box loads its
// pixmaps anew, and each leaves a key in the cache's index.
static double bytesKeptPerBox(bool lasting)
{
    const auto heap = [] {
        malloc_trim(0);
        return static_cast<double>(mallinfo2().uordblks);
    };
    const auto oneBox = [lasting] {
        QMessageBox box(lasting ? QMessageBox::NoIcon : QMessageBox::Question, QString(),
                        QStringLiteral("?"));
        if (lasting)
            setLastingIcon(box, QMessageBox::Question);
        QPixmapCache::clear();
    };
    for (int i = 0; i < 50; ++i) // what Qt makes once
        oneBox();
    constexpr int kBoxes = 1000;
    const double before = heap();
    for (int i = 0; i < kBoxes; ++i)
        oneBox();
    return (heap() - before) / kBoxes;
}

void PixmapCacheBoundTest::aLastingBoxIconLooksAsTheStylesAndStaysTheSame()
{
    const QImage styles =
        QMessageBox(QMessageBox::Question, QString(), QStringLiteral("?")).iconPixmap().toImage();
    QVERIFY(!styles.isNull());
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("?"));
    setLastingIcon(box, QMessageBox::Question);
    QCOMPARE(box.iconPixmap().toImage(), styles);

    if (kSanitizedHeap)
        return; // the sanitizer's allocator reports no heap to mallinfo2

    const double made = bytesKeptPerBox(false);
    const double lasting = bytesKeptPerBox(true);
    qInfo("heap kept a box: %.1f bytes with the icon made for each box, %.1f with the lasting one",
          made, lasting);
    QVERIFY2(made > 50, "the fixture no longer shows what it guards against");
    QVERIFY(lasting < 10);
}

QTEST_MAIN(PixmapCacheBoundTest)
#include "pixmap_cache_bound_test.moc"
