#include "common/ui/clipboard_qt.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zanto {

void QtClipboardPort::readText(ReadDone done)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        done(std::nullopt);
        return;
    }
    done(ClipboardText{clipboard->text(), false});
}

bool QtClipboardPort::writeText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

} // namespace zanto
