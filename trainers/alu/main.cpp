#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "trainers/alu/alu_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ALU"));
    zanto::startInChosenLanguage();
    zanto::alu::AluWindow window;
    window.show();
    return app.exec();
}
