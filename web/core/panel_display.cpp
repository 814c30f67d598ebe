#include "web/core/panel_display.h"

#include "common/hextext.h"
#include "simulator/diagram/main_diagram.h"
#include "web/core/json_text.h"

namespace zanto::web {

namespace {

constexpr std::uint32_t bit(Path path)
{
    return 1U << static_cast<int>(path);
}

// Lamps i of a row, lit exactly when bit i of the value is set.
void appendLitRow(std::string &out, const char *prefix, unsigned value, int bits)
{
    for (int i = bits - 1; i >= 0; --i)
        if ((value >> i) & 1U) {
            out += '"';
            out += prefix;
            out += '_';
            out += std::to_string(i);
            out += "\",";
        }
}

void appendBox(std::string &out, const char *name, std::string_view text)
{
    appendJsonString(out, name);
    out += ':';
    appendJsonString(out, text);
    out += ',';
}

void closeList(std::string &out, char bracket)
{
    if (out.back() == ',')
        out.back() = bracket;
    else
        out += bracket;
}

// The trace box shows CR LF as line breaks and no empty line after the last one.
std::string shownTrace(std::string_view trace)
{
    std::string shown;
    shown.reserve(trace.size());
    for (std::size_t i = 0; i < trace.size(); ++i)
        if (!(trace[i] == '\r' && i + 1 < trace.size() && trace[i + 1] == '\n'))
            shown += trace[i];
    if (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    return shown;
}

} // namespace

PanelDisplay::PanelDisplay(const MachineState &machine, const Memory &mem)
    : m_machine(machine), m_mem(mem)
{
}

void PanelDisplay::lightPath(Path path)
{
    m_litPaths |= bit(path);
}

void PanelDisplay::darkenPath(Path path)
{
    m_litPaths &= ~bit(path);
}

void PanelDisplay::darkenPaths()
{
    m_litPaths &= bit(Path::PcIncrement);
}

void PanelDisplay::regrefresh()
{
    const MachineState &s = m_machine;
    const unsigned address = s.fetchphase ? s.pc : s.irAddress;
    // The port addresses leave the data box as it was.
    draw(s, address < kInputPortAddress ? m_mem[address] : m_accessWord);
}

void PanelDisplay::draw(const MachineState &s, std::uint8_t accessWord)
{
    m_drawn = s;
    m_accessWord = accessWord;
    m_decoderLamps = static_cast<std::uint8_t>(1U << (s.irOpcode & 7));
    m_statusLamps &= kStopLamp | kClockLamp;
    m_statusLamps |= s.fetchphase ? kFetchLamp : kExecuteLamp;
}

void PanelDisplay::showReset()
{
    m_litPaths = 0;
    regrefresh();
    m_statusLamps = 0;
    m_decoderLamps = 0;
    m_trace.clear();
    m_mnemonic.clear();
}

void PanelDisplay::setClockLamp(bool on)
{
    if (on)
        m_statusLamps |= kClockLamp;
    else
        m_statusLamps &= ~kClockLamp;
}

ShownRecord PanelDisplay::shown() const
{
    ShownRecord record;
    record.drawn = m_drawn;
    record.accessWord = m_accessWord;
    record.statusLamps = m_statusLamps;
    record.decoderLamps = m_decoderLamps;
    record.trace = m_texts.id(m_trace);
    record.mnemonic = m_texts.id(m_mnemonic);
    return record;
}

// Between two phases every data path is dark.
void PanelDisplay::reshow(const ShownRecord &record)
{
    m_litPaths = 0;
    draw(record.drawn, record.accessWord);
    m_statusLamps = record.statusLamps;
    m_decoderLamps = record.decoderLamps;
    m_trace = m_texts.text(record.trace);
    m_mnemonic = m_texts.text(record.mnemonic);
}

std::string PanelDisplay::json() const
{
    const MachineState &s = m_drawn;
    std::string out;
    out.reserve(1024);
    out += "{\"boxes\":{";
    appendBox(out, "Text19", hexText(s.outport));
    appendBox(out, "Text18", hexText(s.acc));
    appendBox(out, "Text17", hexText(s.alu));
    appendBox(out, "Text20", hexText(s.pc));
    appendBox(out, "Text23", hexText(s.irAddress));
    appendBox(out, "Text22", hexText(s.irOpcode));
    // During a fetch the access is at PC, during an execute at the operand address; the port
    // addresses show the port's name.
    const unsigned address = s.fetchphase ? s.pc : s.irAddress;
    appendBox(out, "Text25",
              address == kInputPortAddress    ? std::string("入力ポート")
              : address == kOutputPortAddress ? std::string("出力ポート")
                                              : hexText(address));
    appendBox(out, "Text2", hexText(m_accessWord));
    appendBox(out, "Text16", hexText(m_inport));
    closeList(out, '}');

    out += ",\"lamps\":[";
    appendLitRow(out, "Shape5", s.outport, 8);
    appendLitRow(out, "Shape4", s.alu, 8);
    appendLitRow(out, "Shape3", s.acc, 8);
    appendLitRow(out, "Shape9", s.pc, 5);
    appendLitRow(out, "Shape8", s.ir, 8);
    appendLitRow(out, "Shape6", m_inport, 8);
    appendLitRow(out, "Shape7", m_decoderLamps, 8);
    appendLitRow(out, "Shape10", m_statusLamps, 4);
    // Single lamps carry the bare control name.
    if (s.carry)
        out += "\"Shape11\",";
    if (s.z)
        out += "\"Shape2\",";
    closeList(out, ']');

    out += ",\"lines\":[";
    for (int p = 0; p < kPathCount; ++p)
        if ((m_litPaths >> p) & 1U)
            for (const char *line : main_diagram::pathLineNames(static_cast<Path>(p))) {
                appendJsonString(out, line);
                out += ',';
            }
    closeList(out, ']');

    out += ",\"trace\":";
    appendJsonString(out, shownTrace(m_trace));
    out += ",\"mnemonic\":";
    appendJsonString(out, m_mnemonic);
    out += '}';
    return out;
}

} // namespace zanto::web
