// asm: translates an assembly source into a machine-code file and a log beside it.
#include "assembler/assembler_window.h"
#include "common/text/file_size_limit.h"
#include "common/ui/message_sink.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    zanto::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("asm"));

    zanto::BoxMessageSink messages;
    zanto::AssemblerWindow window(messages, QDir::currentPath());
    window.show();
    return app.exec();
}
