#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "trainers/counter/counter_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TRAVI"));
    zanto::startInChosenLanguage();
    zanto::CounterWindow window;
    window.show();
    return app.exec();
}
