#pragma once

#include "trainers/controller/controller_tables.h"
#include "trainers/frame/trainer_state.h"

#include <array>
#include <set>
#include <string>

namespace zanto::controller {

// What the window shows, as data: the names of the lit wires (Line5_0), buttons (Command2_3,
// Command1_3) and signal labels (Label4_3), the two state boxes and the stop output.
struct Picture {
    std::set<std::string> wires;
    std::set<std::string> buttons;
    std::set<std::string> labels;
    std::string text1 = "00"; // next state
    std::string text3 = "00"; // current state
    bool stopRed = false;     // Command2_13

    bool operator==(const Picture &) const = default;
};

// The state as two binary digits: 2 gives "10".
std::string stateText(int state);

// The controller trainer without a window. Each event handler of the window calls one member;
// the display routines redraw the picture from the state alone.
class ControllerModel {
public:
    ControllerModel() { reset(); }

    // "リセット" and the start of the program.
    void reset();
    // "クロック": Nextstate unless stopped, then the four display routines.
    void clock();
    // A click on Check1_i (bit 7 - i of the instruction register).
    void setInstructionBit(int i, bool on);
    // A click on Check2 / Check3.
    void setCarry(bool on);
    void setZero(bool on);

    bool instructionBit(int i) const { return m_bits[i]; }
    int opcode() const { return m_opcode; }
    int operand() const { return m_operand; }
    bool carry() const { return m_carry; }
    bool zero() const { return m_zero; }
    int currentState() const { return m_current; }
    int nextState() const { return m_next; }
    int microAddress() const { return m_address; }
    bool forcedStop() const { return m_forcedStop; }
    // Command2 index of the decoder output that selected the current microcode address: the
    // output of the last clock, or the fetch output of S0 (Command2_1) after reset.
    int activeOutput() const { return m_active; }

    const Picture &picture() const { return m_picture; }

    void Nextstate();
    void Decodershow();
    void Stateshow();
    void Romshow();
    void Statelines();

    // The values and the picture, kept and given back (see trainer::TrainerState).
    void save(trainer::TrainerState &state) const;
    void restore(const trainer::TrainerState &state);

private:
    void instructionChanged();
    void flagChanged();
    void showNextState();

    std::array<bool, 8> m_bits{};
    int m_opcode = 0;
    int m_operand = 0;
    bool m_carry = false;
    bool m_zero = false;
    int m_current = 0;
    int m_next = 0;
    int m_address = 1;
    bool m_forcedStop = false;
    int m_active = -1;
    Picture m_picture;
};

// Every name each display routine may light, for clearing its groups and for the window's
// tables.
const std::set<std::string> &decoderWireNames();
const std::set<std::string> &romWireNames();
const std::set<std::string> &stateWireNames();

} // namespace zanto::controller
