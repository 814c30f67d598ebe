#pragma once

#include "trainers/frame/trainer_state.h"

#include <cstdint>

namespace zanto {

// The program counter and the instruction register of the machine, worked by hand: the counter
// counts up by one, or a jump loads it with the instruction register. Only the five address bits
// of the instruction register can be set; its operation-code switches belong to the controller.
class CounterTrainer {
public:
    static constexpr int kIrBits = 8;
    static constexpr int kPcBits = 5;
    static constexpr int kPcLast = 31;

    std::uint8_t Pcval() const { return m_pcval; }
    int Irval() const { return m_irval; }

    // Whether switch bit of the instruction register can be ticked at all.
    static bool isSwitchEnabled(int bit) { return bit >= 0 && bit < kPcBits; }
    // Sets or clears an address bit of the instruction register; the operation-code bits (and
    // anything outside the byte) are refused and false is returned.
    bool setSwitch(int bit, bool on);

    // Pcval + 1, wrapping from 31 to 0.
    void countUp();
    // Pcval = Irval.
    void jump();
    void reset();

    bool pcLamp(int bit) const { return bit >= 0 && bit < kPcBits && ((m_pcval >> bit) & 1U); }
    bool irLamp(int bit) const { return bit >= 0 && bit < kIrBits && ((m_irval >> bit) & 1); }

    // The values, kept and given back (see trainer::TrainerState).
    void save(trainer::TrainerState &state) const;
    void restore(const trainer::TrainerState &state);

private:
    std::uint8_t m_pcval = 0;
    int m_irval = 0;
};

} // namespace zanto
