#include "simulator/windows/language_switch.h"

#include "common/ui/language.h"
#include "common/ui/message_sink.h"

#include <QAction>
#include <QWidget>

namespace zanto {

void attachLanguageSwitch(QWidget &mainWindow, MessageSink &messages)
{
    QAction *item = mainWindow.findChild<QAction *>(QStringLiteral("O_lang"));
    if (!item)
        return;
    QWidget *window = &mainWindow;
    QObject::connect(item, &QAction::triggered, window, [window, &messages] {
        const Language chosen =
            currentLanguage() == Language::English ? Language::Japanese : Language::English;
        rememberLanguage(chosen);
        qputenv(kLanguageVariable, languageCode(chosen).toLatin1());
        // Said in the language chosen, which the student reads from the next start on.
        messages.message(window, chosen == Language::English
                                     ? QStringLiteral("ZANTO speaks English from its next start. "
                                                      "Parts started from now on are in English.")
                                     : QStringLiteral("次の起動から日本語で表示します．"
                                                      "これから呼び出すパーツは日本語です．"));
    });
}

} // namespace zanto
