#include "common/ui/message_sink.h"
#include "trainers/register/register_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("REG"));
    zanto::BoxMessageSink messages;
    zanto::RegisterWindow window(messages);
    window.show();
    return app.exec();
}
