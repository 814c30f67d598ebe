#include "simulator/windows/source_chooser.h"

namespace zanto {

SourceChooser::SourceChooser(MessageSink &messages, std::function<bool(const QString &)> edit, QWidget *parent)
    : ChooserWindow(messages,
                    {QStringLiteral("Form4"), QStringLiteral("アセンブラの編集"),
                     QStringLiteral("*.ASM"), QStringLiteral("ファイル名 （.ASM）"),
                     QStringLiteral("編集")},
                    std::move(edit), parent)
{
}

} // namespace zanto
