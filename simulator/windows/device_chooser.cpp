#include "simulator/windows/device_chooser.h"

#include "common/ui/file_lists.h"
#include "common/ui/launch.h"
#include "common/ui/message_sink.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

namespace zanto {

DeviceChooser::DeviceChooser(MessageSink &messages, std::function<bool(const QString &)> call,
                             QWidget *parent)
    : ChooserWindow(
          messages,
          {QStringLiteral("Form5"), QCoreApplication::translate("Simulator", "I/O パーツ呼出"),
           QStringLiteral("*"), QCoreApplication::translate("Simulator", "ファイル名（.EXE）"),
           QCoreApplication::translate("Simulator", "呼出")},
          std::move(call), parent)
{
    lists()->fileList()->setExecutablesOnly(true);

    const QString folder = devicesFolder();
    QString why;
    if (!lists()->setFolder(folder, &why))
        m_folderProblem = QCoreApplication::translate(
                              "Simulator", "I/O パーツのフォルダ %1 を開けません．\n(%2)\n"
                                           "現在のフォルダを表示します．")
                              .arg(QDir::toNativeSeparators(folder), why);
}

QString DeviceChooser::devicesFolder()
{
    return findOwn(QStringLiteral("IOparts"));
}

void DeviceChooser::showEvent(QShowEvent *event)
{
    ChooserWindow::showEvent(event);
    if (m_folderProblem.isEmpty())
        return;
    const QString text = std::exchange(m_folderProblem, QString());
    messages().message(this, text);
}

} // namespace zanto
