#include "core/machine/engine.h"

#include "common/tests/case_names.h"
#include "core/machine/instructions.h"
#include "core/machine/recording_display.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zanto;

namespace {

// Records the display calls of each phase, and what ACC, ALU, PC and Mem[5] held at each
// redraw, so that a test sees the order of register transfers, not just the end state.
class Fixture : public testing::Test {
protected:
    class Display : public RecordingDisplay {
    public:
        explicit Display(Fixture &f) : m_f(f) {}
        void regrefresh() override
        {
            RecordingDisplay::regrefresh();
            m_f.snapshots.push_back({m_f.state.acc, m_f.state.alu, m_f.state.pc, m_f.mem[5]});
        }

    private:
        Fixture &m_f;
    };
    struct Snapshot {
        int acc, alu, pc, mem5;
        bool operator==(const Snapshot &) const = default;
    };

    // Runs one phase to its end, recording each pause as "PULSE" or "MESSAGE".
    std::vector<std::string> phase()
    {
        display.calls.clear();
        snapshots.clear();
        for (Pause p = engine.runphase(); p != Pause::Done; p = engine.resume())
            display.calls.push_back(p == Pause::Pulse ? "PULSE" : "MESSAGE");
        return display.calls;
    }

    void load(std::initializer_list<std::uint8_t> words)
    {
        int i = 0;
        for (auto w : words)
            mem[i++] = w;
    }

    MachineState state;
    Memory mem{};
    Display display{*this};
    Engine engine{state, mem, display};
    std::vector<Snapshot> snapshots;
};

const std::string kFetchTrace = "trace [フェッチサイクル]\r\nIR <- M(PC)\r\n命令判別 \r\nPC <- PC + 1 \r\n";

std::vector<std::string> lights(std::initializer_list<const char *> names)
{
    std::vector<std::string> calls;
    for (const char *n : names)
        calls.push_back(std::string("light ") + n);
    return calls;
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const auto kGroup1 = lights({"PC-to-address-bus", "address-bus-to-decoder", "decoder-to-memory",
                             "memory-to-data-bus", "data-bus-to-IR", "IR-opcode-to-controller"});
const auto kGroup2 = lights({"address-bus-to-decoder", "IR-address-to-address-bus",
                             "decoder-to-memory", "memory-to-data-bus", "data-bus-to-ALU",
                             "ACC-to-ALU", "ALU-to-flags"});
const auto kGroup3 = lights({"ALU-to-data-bus", "data-bus-to-ACC"});
const auto kGroup4 = lights({"address-bus-to-decoder", "IR-address-to-address-bus",
                             "data-bus-to-ACC"});
const auto kGroup5 = lights({"ACC-to-ALU"});
const auto kGroup6 = lights({"ALU-to-data-bus", "IR-address-to-address-bus",
                             "address-bus-to-decoder"});
const auto kGroup7 = lights({"flags-to-controller"});
const std::vector<std::string> kPulse = {"refresh", "PULSE", "darken"};

} // namespace

TEST_F(Fixture, FetchLoadsIrShowsTheOldPcThenAdvances)
{
    load({0x00, 0x00, 0x45});
    state.pc = 2;
    EXPECT_EQ(phase(), concat({{kFetchTrace, "mnem NAND &H05"},
                               kGroup1,
                               kPulse,
                               {"light PC-increment", "refresh", "PULSE", "dark PC-increment"}}));
    EXPECT_EQ(state.ir, 0x45);
    EXPECT_EQ(state.irOpcode, 2);
    EXPECT_EQ(state.irAddress, 5);
    EXPECT_EQ(state.pc, 3);
    EXPECT_FALSE(state.fetchphase);
    // Both redraws of the fetch still show the old PC.
    EXPECT_EQ(snapshots[0].pc, 2);
    EXPECT_EQ(snapshots[1].pc, 2);
}

TEST_F(Fixture, AluInstructionsShowTheResultBeforeItReachesAcc)
{
    load({0x05, 0, 0, 0, 0, 0x10});
    state.acc = 0x22;
    phase();
    EXPECT_EQ(phase(), concat({{"trace [ADD命令実行]\r\nALU <- ACC+M(IR_Address)\r\nACC <- ALU \r\n"},
                               kGroup2,
                               kPulse,
                               kGroup3,
                               kPulse}));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0], (Snapshot{0x22, 0x32, 1, 0x10})); // ALU computed, ACC not yet
    EXPECT_EQ(snapshots[1], (Snapshot{0x32, 0x32, 1, 0x10}));
    EXPECT_TRUE(state.fetchphase);
}

struct TraceCase {
    const char *name;
    std::uint8_t word;
    const char *trace;
};

class ExecuteTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(ExecuteTrace, EachInstructionHasItsExactTrace)
{
    MachineState state;
    Memory mem{};
    RecordingDisplay display;
    Engine engine(state, mem, display);
    mem[0] = GetParam().word;
    runWholePhase(engine);
    runWholePhase(engine);
    EXPECT_EQ(display.trace(), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    AllEight, ExecuteTrace,
    testing::Values(
        TraceCase{"Add", 0x01, "[ADD命令実行]\r\nALU <- ACC+M(IR_Address)\r\nACC <- ALU \r\n"},
        TraceCase{"Sub", 0x21, "[SUB命令実行]\r\nALU <- ACC-M(IR_Address)\r\nACC <- ALU \r\n"},
        TraceCase{"Nand", 0x41, "[NAND命令実行]\r\nALU <- \r\n  ACC NAND M(IR_Address)\r\nACC <- ALU \r\n"},
        TraceCase{"ShiftLeft", 0x61, "[SHIFT命令実行]\r\n ACC <- ACC LEFT SHIFT\r\n"},
        TraceCase{"ShiftRight", 0x7F, "[SHIFT命令実行]\r\n ACC <- ACC RIGHT SHIFT\r\n"},
        TraceCase{"Ld", 0x81, "[LD命令実行]\r\nACC <- M(IR_Address)\r\n"},
        TraceCase{"St", 0xA1, "[ST命令実行]\r\nALU <- ACC\r\nM(IR_Address) <- ALU\r\n"},
        TraceCase{"Jpc", 0xC1, "[JPC命令実行]\r\nCARRY = 1 :\r\n  PC <- IR_Address\r\nCARRY = 0 :\r\n  何もしない\r\n"},
        TraceCase{"Jpnz", 0xE1, "[JPNZ命令実行]\r\nZ = 0 :\r\n  PC <- IR_Address\r\nZ = 1 :\r\n  何もしない\r\n"}),
    test::CaseName());

TEST_F(Fixture, ShiftWritesItsTraceInTwoSteps)
{
    load({0x7F});
    phase();
    const auto calls = phase();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "trace [SHIFT命令実行]\r\n");
    EXPECT_EQ(calls[1], "trace [SHIFT命令実行]\r\n ACC <- ACC RIGHT SHIFT\r\n");
}

TEST_F(Fixture, LoadLightsTheInputPortOrTheMemory)
{
    load({0x9E, 0x85});
    state.inport = 0x81;
    phase();
    EXPECT_EQ(phase(), concat({{"trace [LD命令実行]\r\nACC <- M(IR_Address)\r\n",
                                "light input-port-to-data-bus", "light decoder-to-I/O-port"},
                               kGroup4,
                               kPulse}));
    EXPECT_EQ(state.acc, 0x81);
    mem[5] = 0x44;
    phase();
    EXPECT_EQ(phase(), concat({{"trace [LD命令実行]\r\nACC <- M(IR_Address)\r\n",
                                "light memory-to-data-bus", "light decoder-to-memory"},
                               kGroup4,
                               kPulse}));
    EXPECT_EQ(state.acc, 0x44);
}

TEST_F(Fixture, StoreShowsTheOldWordFirstThenTheStoredOne)
{
    load({0xA5, 0xBF});
    mem[5] = 0x11;
    state.acc = 0x99;
    phase();
    EXPECT_EQ(phase(), concat({{"trace [ST命令実行]\r\nALU <- ACC\r\nM(IR_Address) <- ALU\r\n"},
                               kGroup5,
                               kPulse,
                               {"light data-bus-to-memory", "light decoder-to-memory"},
                               kGroup6,
                               kPulse}));
    EXPECT_EQ(snapshots[0].mem5, 0x11);
    EXPECT_EQ(snapshots[1].mem5, 0x99);

    phase();
    const auto calls = phase();
    EXPECT_EQ(calls, concat({{"trace [ST命令実行]\r\nALU <- ACC\r\nM(IR_Address) <- ALU\r\n"},
                             kGroup5,
                             kPulse,
                             {"light data-bus-to-output-port", "light decoder-to-I/O-port"},
                             kGroup6,
                             kPulse}));
    EXPECT_EQ(state.outport, 0x99);
    EXPECT_EQ(mem[31], 0);
}

TEST_F(Fixture, JumpTraceIsTheSameTakenOrNotOnlyThePathDiffers)
{
    load({0xC9, 0xC9});
    phase();
    const auto notTaken = phase();
    EXPECT_EQ(state.pc, 1);
    state.carry = true;
    phase();
    const auto taken = phase();
    EXPECT_EQ(state.pc, 9);
    EXPECT_EQ(notTaken, concat({{notTaken[0]}, kGroup7, kPulse}));
    EXPECT_EQ(taken, concat({{notTaken[0], "light IR-address-to-PC"}, kGroup7, kPulse}));
}

TEST_F(Fixture, StopWordHaltsAfterTheFetchAndNothingRunsUntilReset)
{
    load({0xFF});
    EXPECT_EQ(phase(), concat({{kFetchTrace, "mnem JPNZ &H1F"},
                               kGroup1,
                               kPulse,
                               {"trace [強制停止]", "stop", "light PC-increment", "refresh",
                                "PULSE", "dark PC-increment"}}));
    EXPECT_TRUE(state.halted);
    EXPECT_EQ(state.pc, 1);
    EXPECT_FALSE(state.fetchphase);
    EXPECT_EQ(display.trace(), "[強制停止]");

    const MachineState before = state;
    EXPECT_TRUE(phase().empty());
    EXPECT_EQ(engine.runphase(), Pause::Done);
    EXPECT_EQ(state.pc, before.pc);
    EXPECT_TRUE(state.halted);

    resetMachine(state);
    EXPECT_FALSE(phase().empty());
}

TEST_F(Fixture, PcWrapsAfterAddress1DWithTheMessageBeforeThePathGoesDark)
{
    state.pc = 0x1D;
    const auto calls = phase();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"PULSE", "MESSAGE", "dark PC-increment"}));
    EXPECT_EQ(state.pc, 0);
}

TEST_F(Fixture, JumpTo1EFetchesMem30ThenWraps)
{
    load({0xDE}); // JPC 1EH
    mem[30] = 0x01;
    state.carry = true;
    phase();
    phase();
    EXPECT_EQ(state.pc, 0x1E);
    const auto calls = phase();
    EXPECT_EQ(state.ir, 0x01);
    EXPECT_EQ(state.pc, 0);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "MESSAGE"), calls.end());
}

TEST_F(Fixture, ThirtyWordsWithoutStopWrapOncePerPass)
{
    int messages = 0;
    for (int i = 0; i < 3 * 60; ++i) {
        const PhaseSummary summary = runWholePhase(engine);
        messages += summary.pcWrapped;
        EXPECT_EQ(summary.pulses, 2);
    }
    EXPECT_EQ(messages, 3);
}

TEST_F(Fixture, PulsesPerPhase)
{
    // Fetch 2; ADD, SUB, NAND, SHIFT and ST 2; LD, JPC and JPNZ 1.
    const std::pair<std::uint8_t, int> cases[] = {{0x01, 2}, {0x21, 2}, {0x41, 2}, {0x61, 2},
                                                  {0xA1, 2}, {0x81, 1}, {0xC1, 1}, {0xE1, 1}};
    for (auto [word, pulses] : cases) {
        resetMachine(state);
        mem[0] = word;
        EXPECT_EQ(runWholePhase(engine).pulses, 2);
        EXPECT_EQ(runWholePhase(engine).pulses, pulses) << int(word);
    }
}

TEST_F(Fixture, AnAbandonedPhaseLeavesNothingBehind)
{
    load({0x05});
    ASSERT_EQ(engine.runphase(), Pause::Pulse);
    EXPECT_TRUE(engine.inPhase());
    engine.abandon();
    EXPECT_FALSE(engine.inPhase());
    display.calls.clear();
    EXPECT_EQ(engine.resume(), Pause::Done);
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(state.pc, 0); // the abandoned fetch never advanced PC
}
