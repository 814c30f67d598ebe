#pragma once

#include "common/ui/clipboard_port.h"
#include "core/machine/machine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zanto {

// The port tick of a main window: the input switches always feed Inport; with external I/O on,
// every tick also trades the two port bytes with a device program through the clipboard text.
class PortTick {
public:
    // How one tick ended, for the optional trace of the exchange.
    enum class Outcome {
        Switches,   // external I/O off: Inport = Swbits, or the typed input
        Exchanged,  // read, combined and written back
        ReadFailed, // the clipboard did not answer: Inport stays, our half is written anyway
        WriteFailed,
        Busy,  // the previous tick's read is still unanswered: this tick is dropped
        Stale, // external I/O was switched while the read was out: its answer is dropped
    };

    PortTick(MachineState &machine, ClipboardPort &clipboard, std::function<void()> showInport);
    ~PortTick();

    // Switch i of Check1 ticked or cleared.
    void setSwitch(int bit, bool on);
    std::uint8_t Swbits() const { return m_swbits; }

    // For a window without switches (the compact one): while external I/O is off, Inport is what
    // typed() gives at each tick, and nullopt leaves it as it was. The box typed into is the
    // source then, so showInport is not called for those ticks; with external I/O on, Inport is
    // the clipboard byte alone (there are no switches to add).
    void setTypedInput(std::function<std::optional<std::uint8_t>()> typed);

    void setExtio(bool on);
    bool Extio() const { return m_extio; }

    // The byte last read from characters 1 to 8 of the clipboard text.
    std::uint8_t clipboardInput() const { return m_clipboardInput; }

    // Timer2: one tick. With a clipboard that answers later, the exchange completes then.
    void Timer2_Timer();

    // Empties the clipboard, as the main window does once when it opens; a failure is ignored.
    void emptyClipboard();

    std::function<void(Outcome)> onOutcome;

private:
    void exchange(const ClipboardText &text);
    void report(Outcome outcome);

    MachineState &m_machine;
    ClipboardPort &m_clipboard;
    std::function<void()> m_showInport;
    std::function<std::optional<std::uint8_t>()> m_typed;
    std::uint8_t m_swbits = 0;
    std::uint8_t m_clipboardInput = 0;
    bool m_extio = false;
    bool m_reading = false;
    unsigned m_generation = 0;
    // Callbacks of reads still out hold a weak reference and do nothing once this is gone.
    std::shared_ptr<PortTick *> m_self;
};

const char *outcomeName(PortTick::Outcome outcome);

} // namespace zanto
