#include "trainers/alu/alu_model.h"

#include "core/machine/instructions.h"
#include "trainers/frame/trainer_rules.h"

namespace zanto::alu {

AluOutput aluFunction(std::uint8_t acc, std::uint8_t data, int opsel, bool shiftright, Flags before)
{
    if (!setsFlags(opsel))
        return {acc, before};
    // The machine's own ALU step, fed as an instruction whose address bits are all ones or all
    // zeros and whose operand word holds the data switches.
    MachineState state;
    state.acc = acc;
    state.carry = before.carry;
    state.irOpcode = static_cast<std::uint8_t>(opsel);
    state.irAddress = shiftright ? 0x1F : 0x00;
    Memory mem{};
    mem[state.irAddress] = data;
    computeAlu(state, mem);
    setZeroFlag(state);
    AluOutput out{state.alu, {state.carry, state.z}};
    if (static_cast<Opcode>(opsel) == Opcode::Nand)
        out.flags.carry = before.carry;
    return out;
}

void AluTrainer::setAccBit(int bit, bool ticked)
{
    m_acc = static_cast<std::uint8_t>(trainer::switchRule(m_acc, bit, ticked));
}

void AluTrainer::setDataBit(int bit, bool ticked)
{
    m_data = static_cast<std::uint8_t>(trainer::switchRule(m_data, bit, ticked));
}

void AluTrainer::setOpBit(int bit, bool ticked)
{
    m_opsel = static_cast<int>(trainer::switchRule(static_cast<unsigned>(m_opsel), bit, ticked));
}

void AluTrainer::clock()
{
    const AluOutput out = aluFunction(m_acc, m_data, m_opsel, m_shiftright, m_flags);
    m_result = out.result;
    m_flags = out.flags;
    m_carryLamp = m_flags.carry;
    m_zeroLamp = m_flags.zero;
}

void AluTrainer::resetValues()
{
    m_data = 0;
    m_opsel = 0;
    m_acc = 0;
    m_result = 0;
    m_shiftright = false;
    m_flags.carry = false;
}

void AluTrainer::reset()
{
    resetValues();
    clock();
    putOutZeroLamp();
}

void AluTrainer::save(trainer::TrainerState &state) const
{
    state.put("acc", m_acc);
    state.put("data", m_data);
    state.put("opsel", m_opsel);
    state.put("shiftright", m_shiftright);
    state.put("result", m_result);
    state.put("carry", m_flags.carry);
    state.put("zero", m_flags.zero);
    state.put("freerun", m_freerun);
    state.put("carryLamp", m_carryLamp);
    state.put("zeroLamp", m_zeroLamp);
}

void AluTrainer::restore(const trainer::TrainerState &state)
{
    state.take("acc", m_acc);
    state.take("data", m_data);
    state.take("opsel", m_opsel, 0, 7);
    state.take("shiftright", m_shiftright);
    state.take("result", m_result);
    state.take("carry", m_flags.carry);
    state.take("zero", m_flags.zero);
    state.take("freerun", m_freerun);
    state.take("carryLamp", m_carryLamp);
    state.take("zeroLamp", m_zeroLamp);
}

} // namespace zanto::alu
