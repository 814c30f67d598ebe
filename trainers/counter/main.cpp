#include "common/text/file_size_limit.h"
#include "common/ui/qt_japanese.h"
#include "trainers/counter/counter_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TRAVI"));
    zanto::useJapaneseQtTexts();
    zanto::CounterWindow window;
    window.show();
    return app.exec();
}
