#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "trainers/port/port_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GELBO"));
    zanto::startInChosenLanguage();
    zanto::PortWindow window;
    window.show();
    return app.exec();
}
