#include "trainers/alu/alu_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ALU"));
    zanto::alu::AluWindow window;
    window.show();
    return app.exec();
}
