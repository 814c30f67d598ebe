#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "trainers/memory/memory_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MEMORY"));
    zanto::startInChosenLanguage();
    zanto::memory::MemoryWindow window;
    window.show();
    return app.exec();
}
