// The page's machine room against the headless runner and against the run control's rules:
// the same phases in the same order with the devices, every display step held for its clock
// wait, one phase at a time, and nothing running at rest.
#include "common/machinecode.h"
#include "common/text/textfile.h"
#include "core/machine/instructions.h"
#include "core/workbench/workbench.h"
#include "grading/machine_run.h"
#include "web/core/panel_json.h"
#include "web/core/program_files.h"

#include <gtest/gtest.h>

#include <random>

using namespace zanto;
using namespace zanto::web;

namespace {

Memory loadExample(const std::string &name)
{
    const TextFileRead file =
        readTextFile(QString::fromStdString(std::string(ZANTO_EXAMPLES) + "/" + name));
    const MachineCodeResult code = readMachineCode(file.text.value_or(""));
    Memory mem{};
    if (code.image)
        for (std::size_t i = 0; i < code.image->words.size(); ++i)
            mem[i] = code.image->words[i];
    return mem;
}

void put(Workbench &bench, const Memory &mem)
{
    for (int i = 0; i < kProgramWords; ++i)
        bench.store().Mem[i] = mem[i];
}

struct Case {
    std::string name;
    Memory mem;
    std::uint8_t input = 0;
    long long phases = 0;     // phase limit, without the plant
    long long plantSteps = 0; // 200 ms steps of the plant, with it
};

std::vector<Case> cases()
{
    std::vector<Case> table = {
        {"countdown", loadExample("countdown.hex"), 0, 5000},
        {"add", loadExample("add.hex"), 0, 5000},
        {"multiply", loadExample("multiply.hex"), 0, 5000},
        {"echo", loadExample("echo.hex"), 0xA5, 3000},
        {"oil_control", loadExample("oil_control.hex"), 0, 0, 300},
    };
    std::mt19937 random(20);
    for (int k = 0; k < 12; ++k) {
        Case c{"random" + std::to_string(k), {}, static_cast<std::uint8_t>(random()), 4000};
        for (int i = 0; i < kProgramWords; ++i)
            c.mem[i] = static_cast<std::uint8_t>(random());
        table.push_back(c);
    }
    return table;
}

class SameRunAsTheHeadlessRunner : public testing::TestWithParam<Case> {};

// The page's timers in simulated time give the runner's phases, memory and plant, the program
// counter message closed as soon as it shows.
TEST_P(SameRunAsTheHeadlessRunner, atTheFastestClock)
{
    const Case &c = GetParam();
    RunSetup setup;
    setup.mem = c.mem;
    setup.input = c.input;
    setup.maxPhases = c.phases;
    if (c.plantSteps)
        setup.plant = PlantSetup{c.plantSteps};
    TraceOnlyDisplay display;
    const RunResult expected = runMachine(setup, display);

    Workbench bench;
    put(bench, c.mem);
    for (int bit = 0; bit < 8; ++bit)
        bench.setSwitch(bit, (c.input >> bit) & 1U);
    bench.advance(kPlantTickMs); // the switches reach Inport
    if (c.plantSteps) {
        bench.showPlant(true);
        bench.setPlantExternal(true);
        bench.setExtio(true);
    }
    bench.setClockSpeed(0);
    bench.setStepmode(false);
    const long long start = bench.phases();
    if (c.plantSteps) {
        ASSERT_EQ(bench.now() % kPlantTickMs, 0) << "the plant steps with the run";
        bench.advance(c.plantSteps * kPlantTickMs);
        EXPECT_EQ(bench.plant().T, expected.plant.back().T);
        EXPECT_EQ(bench.plant().heater, expected.plant.back().heater);
    } else {
        while (bench.phases() - start < c.phases && !bench.machine().halted) {
            bench.advance(kTimer1Ms);
            if (bench.messagePending())
                bench.messageClosed();
        }
        EXPECT_EQ(bench.phases() - start, expected.phases);
    }
    const MachineState &got = bench.machine();
    const MachineState &want = expected.state;
    EXPECT_EQ(got.pc, want.pc);
    EXPECT_EQ(got.acc, want.acc);
    EXPECT_EQ(got.alu, want.alu);
    EXPECT_EQ(got.ir, want.ir);
    EXPECT_EQ(got.carry, want.carry);
    EXPECT_EQ(got.z, want.z);
    EXPECT_EQ(got.outport, want.outport);
    EXPECT_EQ(got.fetchphase, want.fetchphase);
    EXPECT_EQ(got.halted, want.halted);
    EXPECT_EQ(bench.store().Mem, expected.mem);
}

INSTANTIATE_TEST_SUITE_P(Programs, SameRunAsTheHeadlessRunner, testing::ValuesIn(cases()),
                         [](const auto &info) { return info.param.name; });

// ADD 1DH at 00H: a fetch has two pulses, the ADD's execute two more.
TEST(ClockWait, holdsEachDisplayStepLitForTheWaitThenDarkForTheWait)
{
    for (int speed = 1; speed < kClockSpeeds; ++speed) {
        SCOPED_TRACE(speed);
        const long long wait = kClockWaitMs[speed];
        Workbench bench;
        bench.store().Mem[0] = 0x1D;
        bench.setClockSpeed(speed);
        bench.setStepmode(false);
        bench.advance(0);
        EXPECT_FALSE(bench.phaseRunning());
        bench.advance(1); // Timer1's tick at 0 starts the fetch
        ASSERT_TRUE(bench.phaseRunning());
        const Panel &panel = bench.panel();
        EXPECT_TRUE(panel.statusLamps() & Panel::kClockLamp);
        EXPECT_TRUE(panel.pathLit(Path::DataBusToIr));
        bench.advance(wait - 1);
        EXPECT_TRUE(panel.statusLamps() & Panel::kClockLamp) << "still on before the wait";
        bench.advance(1);
        EXPECT_FALSE(panel.statusLamps() & Panel::kClockLamp) << "off after the wait";
        EXPECT_TRUE(panel.pathLit(Path::DataBusToIr)) << "the lines stay lit through both waits";
        bench.advance(wait);
        // The second pulse: the PC-increment redraw, the old PC still shown.
        EXPECT_FALSE(panel.pathLit(Path::DataBusToIr));
        EXPECT_TRUE(panel.pathLit(Path::PcIncrement));
        EXPECT_EQ(panel.drawn().pc, 0);
        bench.advance(2 * wait);
        EXPECT_FALSE(bench.phaseRunning()) << "a fetch lasts four waits";
        EXPECT_EQ(bench.machine().pc, 1);
        EXPECT_FALSE(bench.machine().fetchphase);
        // The execute starts on Timer1's first tick after the fetch ended.
        bench.advance(kTimer1Ms - 1);
        EXPECT_FALSE(bench.phaseRunning());
        bench.advance(1);
        EXPECT_TRUE(bench.phaseRunning());
    }
}

TEST(RunControl, dropsRequestsWhileAPhaseRunsAndAbandonsItOnReset)
{
    Workbench bench;
    bench.store().Mem[0] = 0x1D;
    bench.runphase(); // the fetch, at 0.5 s
    ASSERT_TRUE(bench.phaseRunning());
    bench.runphase();
    bench.stepBack();
    EXPECT_EQ(bench.phases(), 1) << "no second phase inside the first";
    EXPECT_EQ(bench.history().size(), 1u) << "no step back while a phase runs";

    bench.advance(700);
    bench.Machreset();
    EXPECT_FALSE(bench.phaseRunning());
    bench.advance(10'000);
    // Nothing of the dropped fetch ran later.
    EXPECT_EQ(bench.machine().pc, 0);
    EXPECT_TRUE(bench.machine().fetchphase);
    EXPECT_EQ(bench.panel().trace(), "");
    EXPECT_EQ(bench.panel().litPaths(), 0u);
    EXPECT_EQ(bench.panel().statusLamps(), 0);
}

// Thirty ADD words: the fetch from 1DH wraps PC to 0 with the message, which holds the phase
// while the port tick goes on.
TEST(RunControl, programCounterMessageHoldsThePhaseUntilClosed)
{
    Workbench bench;
    bench.setExtio(true);
    bench.setClockSpeed(0);
    bench.setStepmode(false);
    bench.advance(58 * kTimer1Ms);
    EXPECT_FALSE(bench.messagePending());
    bench.advance(kTimer1Ms); // the 59th phase: the fetch from 1DH
    ASSERT_TRUE(bench.messagePending());
    const long long phases = bench.phases();
    EXPECT_EQ(phases, 59);
    EXPECT_EQ(bench.machine().pc, 0);
    EXPECT_EQ(bench.untilNextEvent() <= kPortTickMs, true) << "the port tick goes on";
    bench.advance(1000);
    EXPECT_EQ(bench.phases(), phases) << "Timer1 rests while the message is up";
    EXPECT_EQ(bench.portText(), "0000000000000000");
    bench.messageClosed();
    EXPECT_FALSE(bench.machine().fetchphase) << "the fetch finished when the box closed";
    bench.advance(kTimer1Ms);
    EXPECT_EQ(bench.phases(), phases + 1);
}

TEST(RunControl, breakpointStopsTheAutomaticRunBeforeItsFetch)
{
    Workbench bench;
    // LD 1EH, ADD 1DH, ST 1FH, JPNZ 01H ... FFH unreached
    bench.store().Mem[0] = 0x9E;
    bench.store().Mem[1] = 0x1D;
    bench.store().Mem[2] = 0xBF;
    bench.store().Mem[3] = 0xE1;
    bench.store().Mem[0x1D] = 1;
    bench.toggleBreakpoint(2);
    bench.setClockSpeed(0);
    bench.setStepmode(false);
    bench.advance(1000);
    EXPECT_TRUE(bench.stepmode());
    EXPECT_EQ(bench.machine().pc, 2);
    EXPECT_TRUE(bench.machine().fetchphase);
    EXPECT_EQ(bench.phases(), 4);
    // "自動" goes on from the mark, and stops there again one pass later.
    bench.setStepmode(false);
    bench.advance(1000);
    EXPECT_TRUE(bench.stepmode());
    EXPECT_EQ(bench.machine().pc, 2);
    EXPECT_EQ(bench.phases(), 10);
}

TEST(RunControl, stepBackShowsThePanelAsItStoodAndPutsTheStoredWordBack)
{
    Workbench bench;
    bench.store().Mem[0] = 0x1C; // ADD 1CH
    bench.store().Mem[1] = 0xA5; // ST 05H
    bench.store().Mem[0x1C] = 0x42;
    bench.setClockSpeed(0);
    std::vector<std::string> shown{panelJson(bench.panel())};
    std::vector<Memory> memories{bench.store().Mem};
    for (int phase = 0; phase < 4; ++phase) {
        bench.runphase();
        shown.push_back(panelJson(bench.panel()));
        memories.push_back(bench.store().Mem);
    }
    EXPECT_EQ(bench.store().Mem[5], 0x42);
    for (int back = 3; back >= 0; --back) {
        ASSERT_TRUE(bench.canStepBack());
        bench.stepBack();
        EXPECT_EQ(panelJson(bench.panel()), shown[back]) << back;
        EXPECT_EQ(bench.store().Mem, memories[back]) << back;
    }
    EXPECT_FALSE(bench.canStepBack());
    EXPECT_EQ(bench.machine().pc, 0);
}

TEST(AtRest, noTimerRunsWithoutWork)
{
    Workbench bench;
    EXPECT_EQ(bench.untilNextEvent(), 0) << "the first port tick shows the switches";
    bench.advance(10);
    EXPECT_EQ(bench.untilNextEvent(), -1);
    bench.setSwitch(3, true);
    bench.advance(10);
    EXPECT_EQ(bench.machine().inport, 0x08);
    EXPECT_EQ(bench.untilNextEvent(), -1);

    // Halted in automatic mode: Timer1 stops at its first tick.
    bench.store().Mem[0] = 0xFF;
    bench.setClockSpeed(0);
    bench.setStepmode(false);
    bench.advance(20);
    EXPECT_TRUE(bench.machine().halted);
    EXPECT_EQ(bench.untilNextEvent(), -1);

    bench.setExtio(true);
    EXPECT_GE(bench.untilNextEvent(), 0);
}

// The pad's key reaches Inport through the port text, and the output port its digits.
TEST(Devices, padTradesThePortTextWithTheMachine)
{
    Workbench bench;
    bench.showPad(true);
    bench.setExtio(true);
    bench.setPadKey(0x8A);
    bench.advance(10);
    EXPECT_EQ(bench.machine().inport, 0x8A);
    EXPECT_EQ(bench.portText().substr(0, 8), "10001010");

    bench.store().Mem[0] = 0x9E; // LD 1EH
    bench.store().Mem[1] = 0xBF; // ST 1FH
    bench.store().Mem[2] = 0xFF;
    bench.setClockSpeed(0);
    bench.setStepmode(false);
    bench.advance(100);
    EXPECT_TRUE(bench.machine().halted);
    EXPECT_EQ(bench.padDisplay(), 0x8A);
    EXPECT_EQ(bench.padText(), "1000101010001010");

    // "使用しない" on the plant empties the text, which reads as zeros.
    bench.showPlant(true);
    bench.setPlantExternal(false);
    bench.setPadKey(0);
    EXPECT_EQ(bench.portText(), "");
}

TEST(ProgramFiles, aBadFileChangesNothingAndSaysWhy)
{
    Workbench bench;
    bench.store().Mem[3] = 0x77;
    bench.store().Progcomment = "kept";
    const LoadOutcome bad = loadMachineCode(bench, "x.hex", "comment\r\n1\r\n100\r\n");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("x.hex"), std::string::npos);
    EXPECT_EQ(bench.store().Mem[3], 0x77);
    EXPECT_EQ(bench.store().Progcomment, "kept");

    const LoadOutcome good = loadMachineCode(bench, "y.hex", "new\r\nA\r\n5\r\n");
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.words, 2);
    EXPECT_EQ(bench.store().Mem[0], 0x0A);
    EXPECT_EQ(bench.store().Mem[3], 0x77) << "a short file leaves the later words";
    EXPECT_EQ(saveMachineCode(bench).substr(0, 14), "new\r\nA\r\n5\r\n0\r\n");
}

} // namespace
