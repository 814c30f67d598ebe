#pragma once

#include "core/machine/machine.h"

#include <QPointer>

#include <cstdint>
#include <functional>

class QMainWindow;

namespace zanto {

class RunController;

// What watching a test needs of a main window, the full one or the compact one: its machine,
// its run control and its reset. The rest (input switches or input box, the external I/O items)
// is found by object name.
struct MainWindowHandle {
    QPointer<QMainWindow> window;
    MachineState *machine = nullptr;
    RunController *run = nullptr;
    std::function<void()> machreset;

    template <class Window> static MainWindowHandle of(Window &w)
    {
        return {&w, &w.machine(), &w.run(), [&w] { w.Machreset(); }};
    }
};

// Sets the input port as a student would: the switches Check1_7..0 of the full window, or the
// input box Text16 of the compact one, so that the port tick keeps Inport at the value. Inport
// itself is set at once, for a phase that reads it before the next tick.
void setInputPort(const MainWindowHandle &target, std::uint8_t value);

// Whether external I/O is on in the window ("許可する" checked), and switching it as the menu
// items do (which resets the machine).
bool externalIoOn(const MainWindowHandle &target);
void chooseExternalIo(const MainWindowHandle &target, bool on);

} // namespace zanto
