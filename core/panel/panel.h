#pragma once

#include "core/history/history.h"
#include "core/history/text_pool.h"
#include "core/machine/display.h"
#include "core/machine/machine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zanto {

// The two main windows show the same machine in two ways: the full window with every lamp, path
// and the trace; the compact one with hex boxes and four lamps, no paths, and of the engine's
// traces only the forced stop "[強制停止]", in its stop-text box.
enum class PanelVariant { Full, Compact };

// What a main window shows, as one rule that every face paints: the registers as the last
// Regrefresh drew them (a fetch ends before the advanced PC is drawn), the memory access boxes,
// the status and decoder lamps, the lit data paths, the trace and mnemonic texts, Inport's
// lamps and box, and the stop before a breakpoint. It is the engine's display; the window only
// paints what it holds.
class Panel : public Display, public ShownDisplay {
public:
    // Which part changed, so that a face can repaint the parts the description shows at once.
    enum class Part { Trace, Mnemonic, ClockLamp, Other };

    Panel(const MachineState &machine, const Memory &mem, PanelVariant variant = PanelVariant::Full);

    PanelVariant variant() const { return m_variant; }

    // Called after every change of what the panel shows.
    void setChanged(std::function<void(Part)> changed) { m_changed = std::move(changed); }

    // Display
    void setTrace(std::string_view text) override;
    std::string trace() const override { return m_trace; }
    void mnemshow(std::string_view text) override;
    void lightPath(Path path) override;
    void darkenPath(Path path) override;
    void darkenPaths() override;
    void regrefresh() override;
    void lightStopLamp() override;

    // ShownDisplay: the trace of a record is the text the window shows of it (the compact
    // window's stop text).
    ShownRecord shown() const override;
    void reshow(const ShownRecord &record) override;

    // Machreset's redraw: every line dark, the registers drawn, every status and decoder lamp
    // off, the trace, mnemonic and stop texts empty, no breakpoint stop.
    void showReset();
    // Ckblink's lamp, Shape10 element 3.
    void setClockLamp(bool on);
    // The port tick's part: the input lamps and Text16.
    void showInport(std::uint8_t inport);

    // An automatic run stopped before the fetch from a marked address: the access boxes show that
    // address (the compact window: its PC box), framed in red, and the status line says so. Until
    // the next phase, a reset or a step back.
    void showBreakpointStop(int address);
    void clearBreakpointStop();
    int breakpointStop() const { return m_breakpointStop; }

    // What the panel holds, for painting.
    const MachineState &drawn() const { return m_drawn; }
    std::uint8_t statusLamps() const { return m_statusLamps; }   // bit i: Shape10 element i
    std::uint8_t decoderLamps() const { return m_decoderLamps; } // bit i: Shape7 element i
    std::uint32_t litPaths() const { return m_litPaths; }        // bit i: Path i
    bool pathLit(Path path) const { return (m_litPaths >> static_cast<int>(path)) & 1U; }
    std::uint8_t inport() const { return m_inport; }
    const std::string &mnemonic() const { return m_mnemonic; }
    // The trace box's text as the box shows it: LF line ends, no line end after the last line.
    std::string traceShown() const;
    // The compact window's stop-text box Text3.
    const std::string &stopText() const { return m_stopText; }

    // The memory access boxes: Text25 the address (a port's name at 1EH and 1FH), Text2 the word.
    // During a fetch the access is at PC, during an execute at the operand address, at a
    // breakpoint stop at the marked address; the port addresses leave the word as it was.
    int accessAddress() const;
    std::string accessAddressText() const;
    std::uint8_t accessWord() const;

    // The status line's text at a breakpoint stop, empty otherwise.
    std::string statusText() const;

    static constexpr std::uint8_t kStopLamp = 1, kFetchLamp = 2, kExecuteLamp = 4, kClockLamp = 8;

private:
    void draw();
    void changed(Part part = Part::Other)
    {
        if (m_changed)
            m_changed(part);
    }

    const MachineState &m_machine;
    const Memory &m_mem;
    PanelVariant m_variant;
    std::function<void(Part)> m_changed;
    MachineState m_drawn;
    std::uint8_t m_accessWord = 0;
    std::uint8_t m_statusLamps = 0;
    std::uint8_t m_decoderLamps = 0;
    std::uint32_t m_litPaths = 0;
    std::uint8_t m_inport = 0;
    int m_breakpointStop = -1;
    std::string m_trace; // what the engine wrote last; it reads it back
    std::string m_stopText;
    std::string m_mnemonic;
    mutable TextPool m_texts;
};

} // namespace zanto
