#pragma once

#include "common/ui/clipboard_port.h"
#include "common/ui/clipboard_trace.h"
#include "simulator/ports/port_tick.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace zanto {

// Connects the port tick to a main window: the switches Check1_0..Check1_7, the external I/O
// items O_en "許可する" and O_disen "許可しない" (found by object name), and Timer2 at 10 ms.
// Empties the clipboard once when attached. It is a child of the window and ends with it.
class PortController : public QObject {
public:
    PortController(QWidget &window, MachineState &machine, std::function<void()> Machreset,
                   std::function<void()> showInport,
                   std::unique_ptr<ClipboardPort> clipboard = createClipboardPort());
    ~PortController() override;

    PortTick &tick() { return m_tick; }
    QTimer &Timer2() { return m_timer2; }

private:
    void chooseExtio(bool on);
    void trace(PortTick::Outcome outcome);

    std::unique_ptr<ClipboardPort> m_clipboard;
    MachineState &m_machine;
    std::function<void()> m_Machreset;
    PortTick m_tick;
    QTimer m_timer2;
    QAction *m_en = nullptr;
    QAction *m_disen = nullptr;
    ClipboardTrace m_trace;
};

// For a main window with machine(), Machreset() and showInport(): the controller, owned by it.
template <class Window>
PortController *attachPorts(Window &window)
{
    return new PortController(
        window, window.machine(), [&window] { window.Machreset(); },
        [&window] { window.showInport(); });
}

} // namespace zanto
