#include "trainers/memory/memory_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MEMORY"));
    zanto::memory::MemoryWindow window;
    window.show();
    return app.exec();
}
