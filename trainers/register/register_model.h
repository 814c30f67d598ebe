#pragma once

#include "trainers/frame/trainer_state.h"

#include "common/translate.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zanto {

// The two messages of a bus conflict: the register's buffer and the input switches would both
// drive the data bus.
inline constexpr std::string_view kReleaseSwitchesMessage =
    QT_TRANSLATE_NOOP("Trainer", "スイッチを開放します");
inline constexpr std::string_view kLoadStateMessage =
    QT_TRANSLATE_NOOP("Trainer", "レジスタを読込状態にします");

// The three connection boxes of the register trainer.
enum class RegisterBox {
    Read,        // Check1: the tri-state buffer drives the bus with the register
    InputSwitch, // Check4: the input switches drive the bus
    Led,         // Check2: the LED row listens to the bus
};

// What the window reports when the student ticks a box that collides with the other driver, and
// which box it clears once the student has closed the message.
struct BoxConflict {
    std::string_view message;
    RegisterBox clear;
};

// One 8-bit register on the data bus: eight D flip-flops, a tri-state buffer to the bus, eight
// input switches and an LED row. The bus values Inval, Outval and Ledval are only recomputed by
// Regshow, which the window's timer runs; between two runs they keep their last values, and the
// clock loads the Inval of the last run.
class RegisterTrainer {
public:
    static constexpr int kBits = 8;

    std::uint8_t Regval() const { return m_regval; }
    std::uint8_t Swval() const { return m_swval; }
    std::uint8_t Inval() const { return m_inval; }
    std::uint8_t Outval() const { return m_outval; }
    std::uint8_t Ledval() const { return m_ledval; }
    bool isTicked(RegisterBox box) const;

    // An input switch: sets or clears its bit of Swval, then Regshow. Bits outside 0..7 are
    // ignored.
    void setSwitch(int bit, bool on);
    // A box clicked by the student (or cleared by the window after a conflict). Ticking the read
    // box or the input switch box while the other one is ticked is a conflict: both stay ticked
    // until the window clears the box named in the result.
    std::optional<BoxConflict> setBox(RegisterBox box, bool ticked);

    void Regshow();
    // Regval = Inval as the last Regshow computed it.
    void clock();
    // Regval = 0, then Regshow; switches and boxes keep their state.
    void reset();

    bool registerLamp(int bit) const { return bitOf(m_regval, bit); }
    bool ledLamp(int bit) const { return bitOf(m_ledval, bit); }

    // The values, kept and given back (see trainer::TrainerState).
    void save(trainer::TrainerState &state) const;
    void restore(const trainer::TrainerState &state);

private:
    static bool bitOf(std::uint8_t value, int bit)
    {
        return bit >= 0 && bit < kBits && ((value >> bit) & 1U) != 0;
    }

    std::uint8_t m_regval = 0;
    std::uint8_t m_swval = 0;
    std::uint8_t m_inval = 0;
    std::uint8_t m_outval = 0;
    std::uint8_t m_ledval = 0;
    bool m_read = false;
    bool m_inputSwitch = false;
    bool m_led = true;
};

} // namespace zanto
