#include "simulator/windows/source_chooser.h"
#include <QCoreApplication>

#include "common/ui/message_sink.h"

#include <QLineEdit>
#include <QPushButton>

namespace zanto {

SourceChooser::SourceChooser(MessageSink &messages, std::function<bool(const QString &)> edit,
                             std::function<void(const QString &)> openInEditor, QWidget *parent)
    : ChooserWindow(
          messages,
          {QStringLiteral("Form4"), QCoreApplication::translate("Simulator", "アセンブラの編集"),
           QStringLiteral("*.ASM"), QCoreApplication::translate("Simulator", "ファイル名 （.ASM）"),
           QCoreApplication::translate("Simulator", "編集")},
          std::move(edit), parent)
{
    if (!openInEditor)
        return;
    // Three buttons share the row that held two.
    auto *open = new QPushButton(QCoreApplication::translate("Simulator", "エディタで開く"), this);
    open->setObjectName(QStringLiteral("Command2"));
    findChild<QPushButton *>(QStringLiteral("Command1"))->setGeometry(8, 235, 70, 30);
    open->setGeometry(84, 235, 124, 30);
    findChild<QPushButton *>(QStringLiteral("Command3"))->setGeometry(214, 235, 72, 30);
    connect(open, &QPushButton::clicked, this, [this, openInEditor = std::move(openInEditor)] {
        if (nameBox()->text().isEmpty()) {
            this->messages().message(this, QStringLiteral("No file name !"));
            return;
        }
        openInEditor(chosenPath());
        hide();
    });
}

} // namespace zanto
