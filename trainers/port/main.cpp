#include "trainers/port/port_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GELBO"));
    zanto::PortWindow window;
    window.show();
    return app.exec();
}
