#pragma once

#include "trainers/frame/trainer_state.h"

#include <cstdint>

namespace zanto::alu {

// Flags before and after one clock.
struct Flags {
    bool carry = false;
    bool zero = false;
};

struct AluOutput {
    std::uint8_t result = 0;
    Flags flags;
};

// The ALU function of one clock. Operation codes 0..3 are the machine's ADD, SUB, NAND and SHIFT
// (SHIFT right when the five address bits are all ones, left when all zeros); NAND keeps the
// carry it is given, where the machine clears it; 4..7 pass the accumulator and keep both flags.
AluOutput aluFunction(std::uint8_t acc, std::uint8_t data, int opsel, bool shiftright,
                      Flags before);

// Codes 0..3 feed the flag register; the flag path lights only for them.
constexpr bool setsFlags(int opsel)
{
    return opsel >= 0 && opsel <= 3;
}

// The ALU trainer's values and lamps. The operands are never written back, so clocks with
// unchanged switches give the same result.
class AluTrainer {
public:
    void setAccBit(int bit, bool ticked);
    void setDataBit(int bit, bool ticked);
    void setOpBit(int bit, bool ticked); // bit 0..2
    void setShiftright(bool ticked) { m_shiftright = ticked; }
    void toggleFreerun() { m_freerun = !m_freerun; }

    // Aluclock's computation: result and flags, and the flag lamps follow the flags.
    void clock();
    // Reset's first step: the values back to zero; Zflag, the lamps and Freerun stay.
    void resetValues();
    // Reset's last step: the zero lamp goes out, Zflag itself stays set.
    void putOutZeroLamp() { m_zeroLamp = false; }
    // The whole reset: values, one clock, the zero lamp out.
    void reset();

    std::uint8_t Accval() const { return m_acc; }
    std::uint8_t Dataval() const { return m_data; }
    int Opsel() const { return m_opsel; }
    bool Shiftright() const { return m_shiftright; }
    std::uint8_t Resval() const { return m_result; }
    bool Cflag() const { return m_flags.carry; }
    bool Zflag() const { return m_flags.zero; }
    bool Freerun() const { return m_freerun; }
    bool carryLamp() const { return m_carryLamp; }
    bool zeroLamp() const { return m_zeroLamp; }

    // The values, kept and given back (see trainer::TrainerState).
    void save(trainer::TrainerState &state) const;
    void restore(const trainer::TrainerState &state);

private:
    std::uint8_t m_acc = 0;
    std::uint8_t m_data = 0;
    int m_opsel = 0;
    bool m_shiftright = false;
    std::uint8_t m_result = 0;
    Flags m_flags;
    bool m_freerun = false;
    bool m_carryLamp = false;
    bool m_zeroLamp = false;
};

} // namespace zanto::alu
