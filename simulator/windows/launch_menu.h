#pragma once

#include "common/ui/launch.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace zanto {

class SourceChooser;
class DeviceChooser;
class MessageSink;

// Serves the Assembler and Parts menus of a main window: starts the assembler, the text editor,
// the trainers and a device program, and owns the source chooser and the device chooser, one of
// each per process. The menu actions are found by object name (A_asm, A_new, A_edit, P_alu,
// P_reg, P_pc, P_mem, P_con, P_port, P_io). Nothing that was started is kept; a program that
// cannot be started gives a box, and the simulator goes on.
class LaunchMenu : public QObject {
    Q_OBJECT
public:
    // Attaches to the main window at once; the main window is also the parent of this object.
    // launch starts a program (tests record instead); editor names the text editor to use, empty
    // when there is none.
    LaunchMenu(QWidget *mainWindow, MessageSink &messages, Launcher launch = Launch,
               std::function<QString()> editor = textEditor);
    ~LaunchMenu() override;

    // Connects the menus of another main window (the compact one) to the same choosers.
    void attach(QWidget &mainWindow);

    // A program beside the simulator, by its path relative to the current folder.
    bool launchProgram(QWidget *window, const QString &program);
    // The text editor on one file.
    bool launchEditor(QWidget *window, const QString &file);

    // A_new: the editor on untitled.asm in the current folder of the process.
    void newSource(QWidget *window);
    // A_edit: shows the source chooser, creating it when it does not exist.
    void showSourceChooser();
    // P_io: shows the device chooser, creating it when it does not exist.
    void showDeviceChooser();

    // The source chooser's "エディタで開く": opens a path in the simulator's own editor.
    void setSourceEditor(std::function<void(const QString &path)> open)
    {
        m_sourceEditor = std::move(open);
    }

    // The choosers when they exist, else null.
    SourceChooser *sourceChooser() const;
    DeviceChooser *deviceChooser() const;

private:
    static void bringToFront(QWidget *window);
    bool start(QWidget *window, const QString &program, const QStringList &arguments,
               const QString &what);

    MessageSink &m_messages;
    Launcher m_launch;
    std::function<QString()> m_editor;
    std::function<void(const QString &)> m_sourceEditor;
    QPointer<SourceChooser> m_sourceChooser;
    QPointer<DeviceChooser> m_deviceChooser;
};

} // namespace zanto
