#include "simulator/ports/port_tick.h"

#include "common/porttext.h"
#include "core/workbench/port_rule.h"

#include <string>

namespace zanto {

PortTick::PortTick(MachineState &machine, ClipboardPort &clipboard,
                   std::function<void()> showInport)
    : m_machine(machine), m_clipboard(clipboard), m_showInport(std::move(showInport)),
      m_self(std::make_shared<PortTick *>(this))
{
}

PortTick::~PortTick() = default;

void PortTick::setSwitch(int bit, bool on)
{
    if (bit < 0 || bit > 7)
        return;
    const auto mask = static_cast<std::uint8_t>(1U << bit);
    if (on)
        m_swbits |= mask;
    else
        m_swbits &= static_cast<std::uint8_t>(255 - mask);
}

void PortTick::setTypedInput(std::function<std::optional<std::uint8_t>()> typed)
{
    m_typed = std::move(typed);
}

void PortTick::setExtio(bool on)
{
    m_extio = on;
    ++m_generation;
}

void PortTick::emptyClipboard()
{
    m_clipboard.writeText(QString());
}

void PortTick::Timer2_Timer()
{
    if (!m_extio && m_typed) {
        if (const auto typed = m_typed())
            m_machine.inport = *typed;
        report(Outcome::Switches);
        return;
    }
    if (!m_extio) {
        m_machine.inport = m_swbits;
        if (m_showInport)
            m_showInport();
        report(Outcome::Switches);
        return;
    }
    if (m_reading) {
        report(Outcome::Busy);
        return;
    }
    m_reading = true;
    std::weak_ptr<PortTick *> self = m_self;
    const unsigned generation = m_generation;
    m_clipboard.readText([self, generation](std::optional<ClipboardText> text) {
        const auto alive = self.lock();
        if (!alive)
            return;
        PortTick &tick = **alive;
        tick.m_reading = false;
        const bool current = generation == tick.m_generation && tick.m_extio;
        if (!text) {
            // An owner that does not answer would otherwise keep the clipboard, and the exchange
            // with it, for as long as it lives: our half is written anyway, which takes the
            // clipboard back, the device's half as last read. Inport stays as it was.
            if (current)
                tick.m_clipboard.writeText(QString::fromStdString(
                    unansweredPortReply(tick.m_clipboardInput, tick.m_machine.outport)));
            tick.report(Outcome::ReadFailed);
            return;
        }
        if (!current) {
            tick.report(Outcome::Stale);
            return;
        }
        tick.exchange(*text);
    });
}

void PortTick::exchange(const ClipboardText &text)
{
    const PortTickResult tick = portTickRule(text.cut ? std::string() : text.text.toStdString(),
                                             m_swbits, m_machine.outport);
    m_clipboardInput = tick.deviceByte;
    m_machine.inport = tick.inport;
    if (!m_clipboard.writeText(QString::fromStdString(tick.reply))) {
        report(Outcome::WriteFailed);
        return;
    }
    if (m_showInport)
        m_showInport();
    report(Outcome::Exchanged);
}

void PortTick::report(Outcome outcome)
{
    if (onOutcome)
        onOutcome(outcome);
}

const char *outcomeName(PortTick::Outcome outcome)
{
    switch (outcome) {
    case PortTick::Outcome::Switches:
        return "switches";
    case PortTick::Outcome::Exchanged:
        return "exchanged";
    case PortTick::Outcome::ReadFailed:
        return "read-failed";
    case PortTick::Outcome::WriteFailed:
        return "write-failed";
    case PortTick::Outcome::Busy:
        return "busy";
    case PortTick::Outcome::Stale:
        return "stale";
    }
    return "?";
}

} // namespace zanto
