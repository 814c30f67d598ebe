#include "common/files/file_size_limit.h"
#include "common/ui/language.h"
#include "common/ui/message_sink.h"
#include "trainers/register/register_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("REG"));
    zanto::startInChosenLanguage();
    zanto::BoxMessageSink messages;
    zanto::RegisterWindow window(messages);
    window.show();
    return app.exec();
}
