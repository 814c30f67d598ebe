#include "trainers/controller/controller_model.h"

#include <initializer_list>

namespace zanto::controller {

namespace {

std::string indexed(const char *prefix, int i) {
    return std::string(prefix) + '_' + std::to_string(i);
}

void addRange(std::set<std::string> &names, const char *prefix, int first, int last) {
    for (int i = first; i <= last; ++i)
        names.insert(indexed(prefix, i));
}

void eraseAll(std::set<std::string> &from, const std::set<std::string> &names) {
    for (const std::string &name : names)
        from.erase(name);
}

} // namespace

std::string stateText(int state) {
    return {static_cast<char>('0' + ((state >> 1) & 1)), static_cast<char>('0' + (state & 1))};
}

const std::set<std::string> &decoderWireNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> n;
        n.insert("Line4_0");
        addRange(n, "Line4", 3, 7);
        addRange(n, "Line10", 0, 1);
        addRange(n, "Line11", 0, 1);
        addRange(n, "Line12", 0, 0);
        addRange(n, "Line13", 0, 1);
        addRange(n, "Line14", 0, 2);
        addRange(n, "Line15", 0, 1);
        addRange(n, "Line6", 0, 4);
        addRange(n, "Line7", 0, 3);
        return n;
    }();
    return names;
}

const std::set<std::string> &romWireNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> n;
        addRange(n, "Line1", 0, kRomRows - 1);
        addRange(n, "Line2", 4, 5);
        addRange(n, "Line3", 0, kSignals - 1);
        return n;
    }();
    return names;
}

const std::set<std::string> &stateWireNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> n;
        addRange(n, "Line5", 0, 3);
        addRange(n, "Line8", 0, 7);
        addRange(n, "Line9", 0, 2);
        return n;
    }();
    return names;
}

void ControllerModel::reset() {
    m_current = 0;
    m_next = 0;
    m_address = 1;
    m_forcedStop = false;
    m_bits.fill(false);
    m_carry = false;
    m_zero = false;
    m_opcode = 0;
    m_operand = 0;
    // Microcode address 01H is what the decoder output "01H" of S0 selects, whatever the
    // opcode; a clock stopped by all eight bits before any other clock draws that output.
    const DecoderRow *fetch = decoderRow(0, m_opcode, m_carry, m_zero);
    m_active = fetch ? fetch->output : -1;
    // Unchecking the boxes redraws the decoder inputs, but reset then darkens every wire:
    // what stays is the plain picture.
    m_picture = Picture{};
}

void ControllerModel::clock() {
    if (!m_forcedStop)
        Nextstate();
    Decodershow();
    Stateshow();
    Romshow();
    Statelines();
}

void ControllerModel::setInstructionBit(int i, bool on) {
    if (i < 0 || i >= 8)
        return;
    m_bits[i] = on;
    instructionChanged();
}

void ControllerModel::instructionChanged() {
    m_opcode = 0;
    for (int i = 0; i <= 2; ++i)
        m_opcode += m_bits[i] ? 1 << (2 - i) : 0;
    m_operand = 0;
    for (int i = 3; i <= 7; ++i)
        m_operand += m_bits[i] ? 1 << (7 - i) : 0;
    m_next = 0;
    Decodershow();
    showNextState();
    m_forcedStop = m_opcode == Jpnz && m_operand == 31;
    m_picture.stopRed = m_forcedStop;
}

void ControllerModel::setCarry(bool on) {
    m_carry = on;
    flagChanged();
}

void ControllerModel::setZero(bool on) {
    m_zero = on;
    flagChanged();
}

void ControllerModel::flagChanged() {
    m_next = 0;
    Decodershow();
    showNextState();
}

// A changed input sends the next clock to S0 whatever row the ROM last selected: the box beside
// "次の状態" and the two next-state bit wires say so at once, not only after that clock.
void ControllerModel::showNextState() {
    m_picture.text1 = stateText(m_next);
    m_picture.wires.erase("Line2_5");
    m_picture.wires.erase("Line2_4");
    if (m_next & 2)
        m_picture.wires.insert("Line2_5");
    if (m_next & 1)
        m_picture.wires.insert("Line2_4");
}

void ControllerModel::Nextstate() {
    m_current = m_next;
    if (const DecoderRow *row = decoderRow(m_current, m_opcode, m_carry, m_zero)) {
        m_address = row->address;
        m_next = row->nextState;
        m_active = row->output;
    } else {
        // Not reachable by clicks (every change of the inputs restarts at S0); fetch again
        // rather than stand still.
        m_address = 0;
        m_next = 0;
        m_active = -1;
    }
}

void ControllerModel::Decodershow() {
    auto &wires = m_picture.wires;
    eraseAll(wires, decoderWireNames());
    auto light = [&wires](std::initializer_list<const char *> names) {
        for (const char *name : names)
            wires.insert(name);
    };
    switch (m_opcode) {
    case Add:
    case Sub:
    case Nand:
        light({"Line4_0", "Line10_0", "Line10_1"});
        break;
    case Shift:
        light({"Line4_3", "Line11_0", "Line11_1"});
        break;
    case Load:
        light({"Line4_4", "Line12_0"});
        break;
    case Store:
        light({"Line4_5", "Line13_0", "Line13_1"});
        break;
    case Jpc:
        light({"Line4_6", "Line14_0", "Line14_1", "Line14_2"});
        break;
    case Jpnz:
        light({"Line4_7", "Line15_0", "Line15_1"});
        break;
    }
    if (m_carry)
        light({"Line6_0", "Line6_1", "Line6_2", "Line6_3"});
    else
        light({"Line6_4"});
    if (m_zero)
        light({"Line7_0", "Line7_1", "Line7_2"});
    else
        light({"Line7_3"});
}

void ControllerModel::Stateshow() {
    m_picture.text1 = stateText(m_next);
    m_picture.text3 = stateText(m_current);
    auto &buttons = m_picture.buttons;
    for (int r = 0; r < kRomRows; ++r)
        buttons.erase(indexed("Command1", r));
    buttons.insert(indexed("Command1", m_address));
    for (int k = 0; k < kDecoderOutputs; ++k)
        buttons.erase(indexed("Command2", k));
    if (m_active >= 0)
        buttons.insert(indexed("Command2", m_active));
}

void ControllerModel::Romshow() {
    auto &wires = m_picture.wires;
    eraseAll(wires, romWireNames());
    wires.insert(indexed("Line1", m_address));
    if (m_next & 2)
        wires.insert("Line2_5");
    if (m_next & 1)
        wires.insert("Line2_4");
    auto &labels = m_picture.labels;
    labels.clear();
    const std::uint16_t signals = romSignals(m_address);
    for (int k = 0; k < kSignals; ++k) {
        if (signals & (1u << k)) {
            wires.insert(indexed("Line3", k));
            labels.insert(indexed("Label4", k));
        }
    }
}

void ControllerModel::Statelines() {
    auto &wires = m_picture.wires;
    eraseAll(wires, stateWireNames());
    wires.insert(indexed("Line5", m_current));
    if (m_current == 2)
        addRange(wires, "Line8", 0, 7);
    if (m_current == 3)
        addRange(wires, "Line9", 0, 2);
}

namespace {

// A set of names as one text, a name a line.
std::string joined(const std::set<std::string> &names)
{
    std::string out;
    for (const std::string &name : names)
        out += name + '\n';
    return out;
}

void takeNames(const trainer::TrainerState &state, const std::string &key,
               std::set<std::string> &names)
{
    const auto found = state.texts.find(key);
    if (found == state.texts.end())
        return;
    names.clear();
    std::size_t start = 0;
    for (std::size_t end; (end = found->second.find('\n', start)) != std::string::npos;
         start = end + 1)
        names.insert(found->second.substr(start, end - start));
}

} // namespace

void ControllerModel::save(trainer::TrainerState &state) const
{
    for (std::size_t i = 0; i < m_bits.size(); ++i)
        state.put("bit" + std::to_string(i), m_bits[i]);
    state.put("opcode", m_opcode);
    state.put("operand", m_operand);
    state.put("carry", m_carry);
    state.put("zero", m_zero);
    state.put("current", m_current);
    state.put("next", m_next);
    state.put("address", m_address);
    state.put("forcedStop", m_forcedStop);
    state.put("active", m_active);
    state.put("picture.wires", joined(m_picture.wires));
    state.put("picture.buttons", joined(m_picture.buttons));
    state.put("picture.labels", joined(m_picture.labels));
    state.put("picture.text1", m_picture.text1);
    state.put("picture.text3", m_picture.text3);
    state.put("picture.stopRed", m_picture.stopRed);
}

void ControllerModel::restore(const trainer::TrainerState &state)
{
    for (std::size_t i = 0; i < m_bits.size(); ++i) {
        bool bit = m_bits[i];
        state.take("bit" + std::to_string(i), bit);
        m_bits[i] = bit;
    }
    state.take("opcode", m_opcode, 0, 7);
    state.take("operand", m_operand, 0, 31);
    state.take("carry", m_carry);
    state.take("zero", m_zero);
    state.take("current", m_current, 0, 3);
    state.take("next", m_next, 0, 3);
    state.take("address", m_address, 0, 0xFF);
    state.take("forcedStop", m_forcedStop);
    state.take("active", m_active, -1, 0xFF);
    takeNames(state, "picture.wires", m_picture.wires);
    takeNames(state, "picture.buttons", m_picture.buttons);
    takeNames(state, "picture.labels", m_picture.labels);
    state.take("picture.text1", m_picture.text1);
    state.take("picture.text3", m_picture.text3);
    state.take("picture.stopRed", m_picture.stopRed);
}

} // namespace zanto::controller
