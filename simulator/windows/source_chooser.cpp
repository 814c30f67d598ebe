#include "simulator/windows/source_chooser.h"
#include <QCoreApplication>

namespace zanto {

SourceChooser::SourceChooser(MessageSink &messages, std::function<bool(const QString &)> edit,
                             QWidget *parent)
    : ChooserWindow(
          messages,
          {QStringLiteral("Form4"), QCoreApplication::translate("Simulator", "アセンブラの編集"),
           QStringLiteral("*.ASM"), QCoreApplication::translate("Simulator", "ファイル名 （.ASM）"),
           QCoreApplication::translate("Simulator", "編集")},
          std::move(edit), parent)
{
}

} // namespace zanto
