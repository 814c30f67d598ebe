#include "core/panel/panel.h"

#include "common/translate.h"

#include "common/hextext.h"
#include "core/machine/engine.h"

#include <cstdio>

namespace zanto {

namespace {

constexpr std::uint32_t bit(Path path)
{
    return 1U << static_cast<int>(path);
}

// "アドレス 03H のブレークポイントで停止しました．"
std::string breakpointStopText(int address)
{
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(address) & 0xFFU);
    return fill(translate("Simulator", "アドレス %1H のブレークポイントで停止しました．"),
                {digits});
}

} // namespace

Panel::Panel(const MachineState &machine, const Memory &mem, PanelVariant variant)
    : m_machine(machine), m_mem(mem), m_variant(variant)
{
}

void Panel::setTrace(std::string_view text)
{
    m_trace.assign(text);
    if (m_variant == PanelVariant::Full) {
        changed(Part::Trace);
    } else if (text == kStopTrace) {
        // No fetch or execute trace here; the forced stop alone is shown.
        m_stopText.assign(text);
        changed(Part::Trace);
    }
}

void Panel::mnemshow(std::string_view text)
{
    m_mnemonic.assign(text);
    changed(Part::Mnemonic);
}

// The compact window draws no paths.
void Panel::lightPath(Path path)
{
    if (m_variant == PanelVariant::Full) {
        m_litPaths |= bit(path);
        changed();
    }
}

void Panel::darkenPath(Path path)
{
    if (m_variant == PanelVariant::Full) {
        m_litPaths &= ~bit(path);
        changed();
    }
}

// Every line black again except the PC-increment path, which Runphase turns off itself.
void Panel::darkenPaths()
{
    if (m_variant == PanelVariant::Full) {
        m_litPaths &= bit(Path::PcIncrement);
        changed();
    }
}

void Panel::regrefresh()
{
    draw();
    changed();
}

// Regrefresh's drawing of the machine as it stands, told as one change by its caller.
void Panel::draw()
{
    const MachineState &s = m_machine;
    const unsigned address = s.fetchphase ? s.pc : s.irAddress;
    m_drawn = s;
    // The port addresses leave the data box as it was.
    if (address < kInputPortAddress)
        m_accessWord = m_mem[address];
    m_decoderLamps = static_cast<std::uint8_t>(1U << (s.irOpcode & 7));
    // The forced-stop and clock lamps keep their state; fetch or execute is lit.
    m_statusLamps = static_cast<std::uint8_t>((m_statusLamps & (kStopLamp | kClockLamp)) |
                                              (s.fetchphase ? kFetchLamp : kExecuteLamp));
}

void Panel::lightStopLamp()
{
    m_statusLamps |= kStopLamp;
    changed();
}

void Panel::setClockLamp(bool on)
{
    m_statusLamps = static_cast<std::uint8_t>(on ? m_statusLamps | kClockLamp
                                                 : m_statusLamps & ~kClockLamp);
    changed(Part::ClockLamp);
}

void Panel::showInport(std::uint8_t inport)
{
    if (m_inport == inport)
        return;
    m_inport = inport;
    changed();
}

void Panel::showReset()
{
    m_breakpointStop = -1;
    // A phase dropped in the middle of a display step leaves its lines lit.
    m_litPaths = 0;
    m_trace.clear();
    m_mnemonic.clear();
    // Like the full window's trace box: after a reset no stop is shown for a machine that runs.
    m_stopText.clear();
    draw();
    m_statusLamps = 0;
    m_decoderLamps = 0;
    changed();
}

void Panel::showBreakpointStop(int address)
{
    m_breakpointStop = address & 0x1F;
    changed();
}

void Panel::clearBreakpointStop()
{
    if (m_breakpointStop < 0)
        return;
    m_breakpointStop = -1;
    changed();
}

ShownRecord Panel::shown() const
{
    ShownRecord record;
    record.drawn = m_drawn;
    record.accessWord = m_accessWord;
    record.statusLamps = m_statusLamps;
    record.decoderLamps = m_decoderLamps;
    record.trace = m_texts.id(m_variant == PanelVariant::Full ? m_trace : m_stopText);
    record.mnemonic = m_texts.id(m_mnemonic);
    return record;
}

// Between two phases every data path is dark.
void Panel::reshow(const ShownRecord &record)
{
    m_breakpointStop = -1;
    m_litPaths = 0;
    m_drawn = record.drawn;
    m_accessWord = record.accessWord;
    m_statusLamps = record.statusLamps;
    m_decoderLamps = record.decoderLamps;
    m_trace = m_texts.text(record.trace);
    if (m_variant == PanelVariant::Compact)
        m_stopText = m_trace;
    m_mnemonic = m_texts.text(record.mnemonic);
    changed();
}

std::string Panel::traceShown() const
{
    std::string shown;
    shown.reserve(m_trace.size());
    for (std::size_t i = 0; i < m_trace.size(); ++i)
        if (!(m_trace[i] == '\r' && i + 1 < m_trace.size() && m_trace[i + 1] == '\n'))
            shown += m_trace[i];
    if (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    return shown;
}

int Panel::accessAddress() const
{
    if (m_breakpointStop >= 0)
        return m_breakpointStop;
    return m_drawn.fetchphase ? m_drawn.pc : m_drawn.irAddress;
}

std::string Panel::accessAddressText() const
{
    const int address = accessAddress();
    if (address == kInputPortAddress)
        return translate("Simulator", "入力ポート");
    if (address == kOutputPortAddress)
        return translate("Simulator", "出力ポート");
    return hexText(static_cast<std::uint32_t>(address));
}

std::uint8_t Panel::accessWord() const
{
    // At a breakpoint stop the box shows the word of the fetch to come, which no Regrefresh drew.
    if (m_breakpointStop >= 0 && m_breakpointStop < kInputPortAddress)
        return m_mem[static_cast<std::size_t>(m_breakpointStop)];
    return m_accessWord;
}

std::string Panel::statusText() const
{
    return m_breakpointStop >= 0 ? breakpointStopText(m_breakpointStop) : std::string();
}

} // namespace zanto
