#pragma once

#include "trainers/frame/trainer_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zanto {

// The three address ranges of the address option buttons.
enum class PortAddress {
    Memory, // "00H - 1DH"
    Input,  // "1EH"
    Output, // "1FH"
};

// The device that the address decoder selects for an address, as the device box names it.
std::string_view deviceName(PortAddress address);

// The machine's memory-mapped ports on the buses: the input port (eight switches) at 1EH, the
// output port (eight D flip-flops) at 1FH, main memory below. The data bus is the text of the
// data box, kept here as the window shows it.
class PortTrainer {
public:
    static constexpr int kBits = 8;

    std::uint8_t Inswitch() const { return m_inswitch; }
    std::uint8_t Outlatch() const { return m_outlatch; }
    PortAddress selected() const { return m_selected; }
    const std::string &dataText() const { return m_dataText; }
    bool isDataEnabled() const { return m_dataEnabled; }
    bool isInputPathLit() const { return m_inputPath; }
    bool isOutputPathLit() const { return m_outputPath; }
    // The data text reads above FFH: more than the eight lines of the data bus carry, so the
    // latch refuses it and the window marks the box.
    bool isDataAboveByte() const;

    // An option button clicked.
    void select(PortAddress address);
    // An input switch: sets or clears its bit of Inswitch; with the input port selected the data
    // bus shows the switches. Bits outside 0..7 are ignored.
    void setSwitch(int bit, bool on);
    // The data box changed; while the input port is selected the switches overwrite it.
    void setDataText(std::string text);

    // A clock pulse: only the output port takes it, latching the data bus. A data text that
    // reads above FFH does not fit the latch and the pulse is ignored. Returns whether the latch
    // took the pulse (the clock button flashes only then).
    bool clock();
    // The latch and the switches cleared; the selected address is kept.
    void reset();

    bool outputLamp(int bit) const
    {
        return bit >= 0 && bit < kBits && ((m_outlatch >> bit) & 1U) != 0;
    }

    // The values, kept and given back (see trainer::TrainerState).
    void save(trainer::TrainerState &state) const;
    void restore(const trainer::TrainerState &state);

private:
    void showSwitchesOnTheBus();

    std::uint8_t m_inswitch = 0;
    std::uint8_t m_outlatch = 0;
    PortAddress m_selected = PortAddress::Input;
    std::string m_dataText = "0";
    // The data box is enabled at start although the input port is selected; only a click on
    // "1EH" disables it.
    bool m_dataEnabled = true;
    bool m_inputPath = true;
    bool m_outputPath = false;
};

} // namespace zanto
