#include "simulator/windows/launch_menu.h"

#include "common/ui/message_sink.h"
#include "simulator/windows/source_chooser.h"
#include "simulator/windows/device_chooser.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <utility>

namespace zanto {

namespace {

// The trainers, each by its menu item.
constexpr std::pair<const char *, const char *> kTrainers[] = {
    {"P_alu", "./Parts/ALU"},     {"P_reg", "./Parts/REG"},         {"P_pc", "./Parts/TRAVI"},
    {"P_mem", "./Parts/MEMORY"}, {"P_con", "./Parts/CONTROL"}, {"P_port", "./Parts/GELBO"},
};

constexpr const char *kAssembler = "./Assembler/asm";

} // namespace

LaunchMenu::LaunchMenu(QWidget *mainWindow, MessageSink &messages, Launcher launch,
                       std::function<QString()> editor)
    : QObject(mainWindow), m_messages(messages), m_launch(std::move(launch)),
      m_editor(std::move(editor))
{
    attach(*mainWindow);
}

LaunchMenu::~LaunchMenu()
{
    delete m_sourceChooser.data();
    delete m_deviceChooser.data();
}

SourceChooser *LaunchMenu::sourceChooser() const
{
    return m_sourceChooser;
}

DeviceChooser *LaunchMenu::deviceChooser() const
{
    return m_deviceChooser;
}

void LaunchMenu::attach(QWidget &mainWindow)
{
    QWidget *window = &mainWindow;
    auto connectAction = [this, window](const char *name, auto &&slot) {
        if (auto *action = window->findChild<QAction *>(QLatin1String(name)))
            connect(action, &QAction::triggered, this, slot);
        else
            qWarning("LaunchMenu: no action %s in %s", name, qPrintable(window->objectName()));
    };
    connectAction("A_asm", [this, window] { launchProgram(window, QLatin1String(kAssembler)); });
    connectAction("A_new", [this, window] { newSource(window); });
    connectAction("A_edit", [this] { showSourceChooser(); });
    for (const auto &[name, program] : kTrainers)
        connectAction(name, [this, window, program = QLatin1String(program)] {
            launchProgram(window, program);
        });
    connectAction("P_io", [this] { showDeviceChooser(); });
}

bool LaunchMenu::start(QWidget *window, const QString &program, const QStringList &arguments,
                       const QString &what)
{
    const QString reason = m_launch(program, arguments);
    if (reason.isEmpty())
        return true;
    m_messages.message(
        window, QCoreApplication::translate("Simulator", "%1「%2」を起動できませんでした．\n(%3)")
                    .arg(what, QDir::toNativeSeparators(program), reason));
    return false;
}

bool LaunchMenu::launchProgram(QWidget *window, const QString &program)
{
    return start(window, program, {}, QCoreApplication::translate("Simulator", "プログラム"));
}

bool LaunchMenu::launchEditor(QWidget *window, const QString &file)
{
    const QString editor = m_editor();
    if (editor.isEmpty()) {
        m_messages.message(window,
                           QCoreApplication::translate(
                               "Simulator", "テキストエディタが見つかりません．\n"
                                            "環境変数 ZANTO_EDITOR にエディタのプログラムを指定して"
                                            "ください．"));
        return false;
    }
    // xdg-open hands over only files that exist; an editor of its own would start a new one.
    if (QFileInfo(editor).fileName() == QLatin1String("xdg-open") && !QFileInfo::exists(file)) {
        QFile empty(file);
        if (empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            empty.close();
    }
    return start(window, editor, {file},
                 QCoreApplication::translate("Simulator", "テキストエディタ"));
}

void LaunchMenu::newSource(QWidget *window)
{
    launchEditor(window, QDir::current().filePath(QStringLiteral("untitled.asm")));
}

void LaunchMenu::bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void LaunchMenu::showSourceChooser()
{
    if (!m_sourceChooser)
        m_sourceChooser = new SourceChooser(
            m_messages, [this](const QString &path) { return launchEditor(m_sourceChooser, path); },
            m_sourceEditor);
    bringToFront(m_sourceChooser);
}

void LaunchMenu::showDeviceChooser()
{
    if (!m_deviceChooser)
        m_deviceChooser = new DeviceChooser(m_messages, [this](const QString &path) {
            return start(m_deviceChooser, path, {},
                         QCoreApplication::translate("Simulator", "I/O パーツ"));
        });
    bringToFront(m_deviceChooser);
}

} // namespace zanto
