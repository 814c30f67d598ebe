#pragma once

#include "common/ui/clipboard_port.h"
#include "common/ui/clipboard_trace.h"
#include "core/workbench/workbench.h"
#include "simulator/ports/port_tick.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace zanto {

class RunController;

// Connects the port tick to a main window: the switches Check1_0..Check1_7, the external I/O
// items O_en "許可する" and O_disen "許可しない" (found by object name), and the clipboard. The
// window's workbench says when each tick (Timer2) is due, in its order with the other timers, and
// this controller does the tick through the clipboard. Empties the clipboard once when attached.
// It is a child of the window and ends with it. The tick runs only while it has work. With
// external I/O on it ticks every 10 ms, for the device's byte can change at any time. With it off
// a tick only copies the switches (or the typed input) into Inport, so it ticks once after each
// change of them and then rests: the value still follows at the next tick, within 10 ms, and a
// simulator left alone never wakes. While the window is hidden by the program (the other main
// window is shown in its place), the tick stands still: a hidden machine must not fight the
// visible one over the clipboard. A window minimised by the user goes on exchanging.
class PortController : public QObject, private PortLink {
public:
    PortController(QWidget &window, MachineState &machine, std::function<void()> Machreset,
                   std::function<void()> showInport,
                   std::unique_ptr<ClipboardPort> clipboard = createClipboardPort());
    ~PortController() override;

    PortTick &tick() { return m_tick; }
    // Whether a tick is due, and how many have run.
    bool ticking() const;
    int ticks() const { return m_ticks; }

    // Something a tick reads has changed (a switch, the typed input, external I/O): the tick
    // comes within 10 ms, unless the window is hidden.
    void tickSoon();

    // Runs when O_en (true) or O_disen (false) is chosen, after Extio is set and before the
    // reset: the compact window greys out or frees its input box there.
    void setExtioChosen(std::function<void(bool)> chosen) { m_extioChosen = std::move(chosen); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseExtio(bool on);
    // PortLink: the workbench's port tick.
    void portTick() override;
    void trace(PortTick::Outcome outcome);

    std::unique_ptr<ClipboardPort> m_clipboard;
    MachineState &m_machine;
    std::function<void()> m_Machreset;
    std::function<void(bool)> m_extioChosen;
    PortTick m_tick;
    // Null once the window has begun to close: its run control and workbench go before the
    // window's children, this among them, and its hide comes after.
    QPointer<RunController> m_run;
    int m_ticks = 0;
    bool m_hidden = false;
    QAction *m_en = nullptr;
    QAction *m_disen = nullptr;
    ClipboardTrace m_trace;
};

// For a main window with machine(), Machreset() and showInport(): the controller, owned by it.
// A window whose input port is typed into a box (the compact one) also has typedInport(), read
// at each tick while external I/O is off, the signal inportTyped() when that box changes, and
// extioChosen(bool).
template <class Window>
PortController *attachPorts(Window &window)
{
    auto *ports = new PortController(
        window, window.machine(), [&window] { window.Machreset(); },
        [&window] { window.showInport(); });
    if constexpr (requires { window.typedInport(); }) {
        ports->tick().setTypedInput([&window] { return window.typedInport(); });
        QObject::connect(&window, &Window::inportTyped, ports, &PortController::tickSoon);
    }
    if constexpr (requires { window.extioChosen(true); })
        ports->setExtioChosen([&window](bool on) { window.extioChosen(on); });
    return ports;
}

} // namespace zanto
