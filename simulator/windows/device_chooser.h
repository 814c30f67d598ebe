#pragma once

#include "simulator/windows/chooser_window.h"

namespace zanto {

// The I/O device chooser: picks a device program to start. It opens on the folder IOparts below
// the current folder of the process, or beside the simulator's executable when the current folder
// has none. Programs here carry no extension, so the file list shows
// every regular file that may be executed, and nothing else.
class DeviceChooser : public ChooserWindow {
    Q_OBJECT
public:
    // call starts the chosen program and tells whether it was started.
    DeviceChooser(MessageSink &messages, std::function<bool(const QString &path)> call,
          QWidget *parent = nullptr);

    // The folder the chooser opens on: IOparts in the current folder, else beside the executable
    // (findOwn).
    static QString devicesFolder();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Told once the window is on screen, so that the box has a window to sit on.
    QString m_folderProblem;
};

} // namespace zanto
