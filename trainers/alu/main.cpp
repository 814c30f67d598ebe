#include "common/text/file_size_limit.h"
#include "common/ui/qt_japanese.h"
#include "trainers/alu/alu_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ALU"));
    zanto::useJapaneseQtTexts();
    zanto::alu::AluWindow window;
    window.show();
    return app.exec();
}
