#pragma once

#include "simulator/machine/display.h"
#include "simulator/machine/machine.h"
#include "simulator/run/history.h"
#include "simulator/run/text_pool.h"

#include <cstdint>
#include <string>

namespace zanto::web {

// What the page's main window shows, as the desktop's main window draws it: the registers as
// the last Regrefresh drew them, the memory access boxes, the status and decoder lamps, the lit
// data paths and the trace and mnemonic texts. The page only paints this.
class PanelDisplay : public Display, public ShownDisplay {
public:
    explicit PanelDisplay(const MachineState &machine, const Memory &mem);

    // Display
    void setTrace(std::string_view text) override { m_trace.assign(text); }
    std::string trace() const override { return m_trace; }
    void mnemshow(std::string_view text) override { m_mnemonic.assign(text); }
    void lightPath(Path path) override;
    void darkenPath(Path path) override;
    void darkenPaths() override;
    void regrefresh() override;
    void lightStopLamp() override { m_statusLamps |= kStopLamp; }

    // ShownDisplay
    ShownRecord shown() const override;
    void reshow(const ShownRecord &record) override;

    // Machreset's redraw: every line dark, the registers drawn, every status and decoder lamp
    // off, the trace and mnemonic boxes empty.
    void showReset();
    void setClockLamp(bool on);
    // The port tick's part: the input lamps and Text16.
    void showInport(std::uint8_t inport) { m_inport = inport; }

    const MachineState &drawn() const { return m_drawn; }
    std::uint8_t accessWord() const { return m_accessWord; }
    std::uint8_t statusLamps() const { return m_statusLamps; }
    std::uint8_t decoderLamps() const { return m_decoderLamps; }
    std::uint32_t litPaths() const { return m_litPaths; }
    bool pathLit(Path path) const { return (m_litPaths >> static_cast<int>(path)) & 1U; }
    std::uint8_t inport() const { return m_inport; }
    const std::string &mnemonic() const { return m_mnemonic; }

    // The whole picture as JSON: {"boxes":{name:text},"lamps":[lit lamp names],
    // "lines":[lit line names],"trace":text,"mnemonic":text}. Box texts are hex text; the trace
    // has LF line ends without the last one, as the trace box shows it.
    std::string json() const;

    static constexpr std::uint8_t kStopLamp = 1, kFetchLamp = 2, kExecuteLamp = 4, kClockLamp = 8;

private:
    void draw(const MachineState &s, std::uint8_t accessWord);

    const MachineState &m_machine;
    const Memory &m_mem;
    MachineState m_drawn;
    std::uint8_t m_accessWord = 0;
    std::uint8_t m_statusLamps = 0;  // bit i: Shape10 element i
    std::uint8_t m_decoderLamps = 0; // bit i: Shape7 element i
    std::uint32_t m_litPaths = 0;    // bit i: Path i
    std::uint8_t m_inport = 0;
    std::string m_trace;
    std::string m_mnemonic;
    mutable TextPool m_texts;
};

} // namespace zanto::web
