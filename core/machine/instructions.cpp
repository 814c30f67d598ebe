#include "core/machine/instructions.h"

#include "common/hextext.h"

#include <array>

namespace zanto {

void resetMachine(MachineState &state)
{
    const std::uint8_t inport = state.inport;
    state = MachineState{};
    state.inport = inport;
}

void decode(MachineState &state)
{
    state.irAddress = state.ir & 0x1F;
    state.irOpcode = (state.ir & 0xE0) / 32;
}

bool isStop(const MachineState &state)
{
    return state.irOpcode == 7 && state.irAddress == 0x1F;
}

static Opcode opcodeOf(const MachineState &state)
{
    return static_cast<Opcode>(state.irOpcode);
}

void computeAlu(MachineState &state, const Memory &mem)
{
    const unsigned acc = state.acc;
    const unsigned m = mem[state.irAddress];
    unsigned result = 0;
    switch (opcodeOf(state)) {
    case Opcode::Add:
        result = acc + m;
        state.carry = result > 0xFF;
        break;
    case Opcode::Sub:
        result = acc - m;
        state.carry = acc < m;
        break;
    case Opcode::Nand:
        result = ~(acc & m);
        state.carry = false;
        break;
    case Opcode::Shift:
        if (state.irAddress == 0x1F) {
            state.carry = (acc & 1) != 0;
            result = acc / 2;
        } else {
            result = acc * 2;
            state.carry = result > 0xFF;
        }
        break;
    case Opcode::Ld:
    case Opcode::St:
    case Opcode::Jpc:
    case Opcode::Jpnz:
        return;
    }
    state.alu = static_cast<std::uint8_t>(result & 0xFF);
}

void setZeroFlag(MachineState &state)
{
    state.z = state.alu == 0;
}

void aluToAcc(MachineState &state)
{
    state.acc = state.alu;
}

void load(MachineState &state, const Memory &mem)
{
    state.acc = state.irAddress == kInputPortAddress ? state.inport : mem[state.irAddress];
}

void accToAlu(MachineState &state)
{
    state.alu = state.acc;
}

void store(MachineState &state, Memory &mem)
{
    if (state.irAddress == kOutputPortAddress)
        state.outport = state.alu;
    else
        mem[state.irAddress] = state.alu;
}

bool jump(MachineState &state)
{
    const bool taken = opcodeOf(state) == Opcode::Jpc ? state.carry : !state.z;
    if (taken)
        state.pc = state.irAddress;
    return taken;
}

void execute(MachineState &state, Memory &mem)
{
    switch (opcodeOf(state)) {
    case Opcode::Add:
    case Opcode::Sub:
    case Opcode::Nand:
    case Opcode::Shift:
        computeAlu(state, mem);
        setZeroFlag(state);
        aluToAcc(state);
        break;
    case Opcode::Ld:
        load(state, mem);
        break;
    case Opcode::St:
        accToAlu(state);
        store(state, mem);
        break;
    case Opcode::Jpc:
    case Opcode::Jpnz:
        jump(state);
        break;
    }
}

std::string_view mnemonicText(const MachineState &state)
{
    // Every fetch shows one, so all 256 are built once rather than formatted each time.
    static const std::array<std::string, 256> texts = [] {
        static constexpr const char *names[8] = {"ADD ", "SUB ", "NAND ", "SHIFT ",
                                                 "LD ",  "ST ",  "JPC ",  "JPNZ "};
        std::array<std::string, 256> all;
        for (unsigned opcode = 0; opcode < 8; ++opcode) {
            for (unsigned address = 0; address < 32; ++address) {
                const std::string digits = hexText(address);
                all[opcode * 32 + address] =
                    std::string(names[opcode]) + (digits.size() == 1 ? "&H0" : "&H") + digits;
            }
        }
        return all;
    }();
    return texts[(state.irOpcode & 7u) * 32u + (state.irAddress & 31u)];
}

} // namespace zanto
