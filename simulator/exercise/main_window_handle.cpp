#include "simulator/exercise/main_window_handle.h"

#include "common/hextext.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>

namespace zanto {

void setInputPort(const MainWindowHandle &target, std::uint8_t value)
{
    if (!target.window)
        return;
    target.machine->inport = value;
    bool switches = false;
    for (int bit = 0; bit < 8; ++bit)
        if (auto *box =
                target.window->findChild<QCheckBox *>(QStringLiteral("Check1_%1").arg(bit))) {
            box->setChecked((value >> bit) & 1U);
            switches = true;
        }
    if (switches)
        return;
    if (auto *box = target.window->findChild<QLineEdit *>(QStringLiteral("Text16")))
        box->setText(QString::fromStdString(hexText(value)));
}

bool externalIoOn(const MainWindowHandle &target)
{
    auto *on =
        target.window ? target.window->findChild<QAction *>(QStringLiteral("O_en")) : nullptr;
    return on && on->isChecked();
}

void chooseExternalIo(const MainWindowHandle &target, bool on)
{
    if (!target.window)
        return;
    if (auto *item = target.window->findChild<QAction *>(on ? QStringLiteral("O_en")
                                                            : QStringLiteral("O_disen")))
        item->trigger();
}

} // namespace zanto
