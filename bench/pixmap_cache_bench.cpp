// The heap that painting icons again and again takes, with Qt's pixmap cache emptied every 50
// paints as the monkey test does before each memory reading (which stands for a full cache that
// drops entries): an icon made anew for each paint, as the folder list once did, against the one
// lasting icon. Prints figures; not a test.
#include "common/ui/lasting_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPixmapCache>

#include <malloc.h>

#include <cstdio>

using namespace zanto;

namespace {

std::size_t heapInUse()
{
    QPixmapCache::clear();
    malloc_trim(0);
    return mallinfo2().uordblks;
}

QIcon madeIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkYellow);
    return QIcon(pixmap);
}

template <class MakeIcon> double bytesPerPaint(MakeIcon make)
{
    constexpr int kPaints = 20000;
    for (int i = 0; i < 1000; ++i) // what Qt makes once
        (void)make().pixmap(QSize(12, 12));
    const std::size_t before = heapInUse();
    for (int i = 1; i <= kPaints; ++i) {
        (void)make().pixmap(QSize(12, 12)); // a scaled pixmap, through the cache
        if (i % 50 == 0)
            QPixmapCache::clear();
    }
    return (static_cast<double>(heapInUse()) - static_cast<double>(before)) / kPaints;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("an icon made anew for each paint: %.1f bytes of heap kept a paint\n",
                bytesPerPaint(madeIcon));
    std::printf("one lasting icon:                 %.1f bytes of heap kept a paint\n",
                bytesPerPaint([] { return lastingIcon(QStringLiteral("bench"), madeIcon); }));
    return 0;
}
