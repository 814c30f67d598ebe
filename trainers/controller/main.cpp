#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "trainers/controller/controller_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CONTROL"));
    zanto::startInChosenLanguage();
    zanto::ControllerWindow window;
    window.show();
    return app.exec();
}
