#include "common/text/file_size_limit.h"
#include "common/ui/qt_japanese.h"
#include "trainers/memory/memory_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MEMORY"));
    zanto::useJapaneseQtTexts();
    zanto::memory::MemoryWindow window;
    window.show();
    return app.exec();
}
