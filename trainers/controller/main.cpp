#include "trainers/controller/controller_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CONTROL"));
    zanto::ControllerWindow window;
    window.show();
    return app.exec();
}
