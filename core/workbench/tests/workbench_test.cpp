// The one scheduler: the order of the timers at one moment, the port tick's rule with the
// switches and a device, breakpoints on every address, step back in automatic mode, and the
// program-counter limit message as a pause.
#include "core/workbench/workbench.h"

#include "common/porttext.h"
#include "core/machine/program_store.h"
#include "core/workbench/port_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zanto;

namespace {

// Writes down what the workbench says, one word each.
class Log : public WorkbenchListener {
public:
    void phaseStarted() override { lines.push_back("phase"); }
    void inportChanged() override { lines.push_back("port"); }
    void plantStepped() override { lines.push_back("plant"); }
    void stoppedAtBreakpoint(int address) override
    {
        lines.push_back("break " + std::to_string(address));
    }
    void pcLimitMessage() override { lines.push_back("message"); }
    std::vector<std::string> lines;
};

} // namespace

// At one moment the devices answer first, then the port tick reads their byte, then Timer1's
// phase runs: a program sees the plant's sensor from its very first phase.
TEST(Workbench, theTimersOfOneMomentRunInTheirOrder)
{
    Workbench bench;
    Log log;
    bench.setListener(&log);
    bench.setClockSpeed(0);
    bench.showPlant(true);
    bench.setPlantExternal(true);
    bench.setExtio(true);
    bench.store().Mem[0] = 0x9E; // LD 1EH
    bench.setStepmode(false);
    bench.advance(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"plant", "port", "phase"}));
    log.lines.clear();
    bench.advance(10);
    // 5: a phase; 10: the port tick, then the phase.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"phase", "port", "phase"}));
    EXPECT_EQ(bench.machine().acc, bench.plant().sensor);
}

struct PortCase {
    const char *name;
    std::string read;
    std::uint8_t swbits;
    std::uint8_t outport;
    std::uint8_t inport;
    std::string reply;
};

class PortRule : public testing::TestWithParam<PortCase> {};

TEST_P(PortRule, inportIsTheDevicesByteOrTheSwitches)
{
    const PortCase &c = GetParam();
    const PortTickResult tick = portTickRule(c.read, c.swbits, c.outport);
    EXPECT_EQ(tick.inport, c.inport);
    EXPECT_EQ(tick.reply, c.reply);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortRule,
    testing::Values(
        PortCase{"device", "0000010100000000", 0, 0x81, 0x05, "0000010110000001"},
        PortCase{"deviceOrSwitches", "0000010100000000", 0x30, 0, 0x35, "0000010100000000"},
        PortCase{"garbageIsZeros", "hello", 0x02, 0xFF, 0x02, "0000000011111111"},
        PortCase{"emptyIsZeros", "", 0, 0x0F, 0, "0000000000001111"},
        PortCase{"fullWidthDigitIsGarbage", "000000010000000１", 0, 0, 0, "0000000000000000"},
        PortCase{"theDevicesHalfStaysAsRead", "1111111100000000", 0, 0x01, 0xFF,
                 "1111111100000001"}),
    [](const auto &info) { return std::string(info.param.name); });

// The in-memory port tick runs the same rule: the switches count with external I/O on too, and
// a device's byte reaches Inport within one tick.
TEST(Workbench, thePortTickTakesTheSwitchesAndTheDevice)
{
    Workbench bench;
    bench.setSwitch(4, true);
    bench.advance(10);
    EXPECT_EQ(bench.machine().inport, 0x10);
    EXPECT_EQ(bench.panel().inport(), 0x10);
    bench.showPad(true);
    bench.setExtio(true);
    bench.setPadKey(0x0C);
    bench.advance(20);
    EXPECT_EQ(bench.machine().inport, 0x1C);
    EXPECT_EQ(readPortText(bench.portText()).input, 0x0C);
}

// The compact window's input box: its Hexvalue reaches Inport at the next port tick; a text
// above FFH leaves Inport at the last value that fitted; after external I/O the box goes on
// from the value the port brought, until it is typed into again.
TEST(Workbench, theTypedInputPortKeepsTheLastValueThatFitted)
{
    ProgramStore store;
    Workbench bench(store, PanelVariant::Compact);
    const auto typed = [&](const char *text) {
        const bool fits = bench.typeInport(text);
        bench.advance(20);
        return std::pair{fits, int(bench.machine().inport)};
    };
    EXPECT_EQ(typed("1f"), std::pair(true, 0x1F));
    EXPECT_EQ(typed(" a g"), std::pair(true, 0x0A));
    EXPECT_EQ(typed("1FF"), std::pair(false, 0x0A));
    EXPECT_EQ(typed("123456789ABCDEF0123"), std::pair(false, 0x0A));
    EXPECT_EQ(typed("00000000000000000042"), std::pair(true, 0x42));
    EXPECT_EQ(typed("zz"), std::pair(true, 0));

    bench.showPad(true);
    bench.setExtio(true);
    bench.setPadKey(0x07);
    bench.advance(30);
    EXPECT_EQ(bench.machine().inport, 0x07);
    bench.setExtio(false);
    bench.advance(30);
    EXPECT_EQ(bench.machine().inport, 0x07);
}

// A mark on any of the 32 addresses stops an automatic run before the fetch from it, the ports'
// included (a jump there); the panel shows the stop as the desktop does.
TEST(Workbench, breakpointsStopBeforeTheFetchOnEveryAddress)
{
    for (int address : {3, 0x1E, 0x1F}) {
        Workbench bench;
        Log log;
        bench.setListener(&log);
        bench.setClockSpeed(0);
        bench.store().Mem[0] = static_cast<std::uint8_t>(0xC0 | address); // JPC
        bench.machine().carry = true;
        bench.toggleBreakpoint(address);
        bench.setStepmode(false);
        bench.advance(100);
        EXPECT_TRUE(bench.stepmode()) << address;
        EXPECT_EQ(bench.machine().pc, address);
        EXPECT_EQ(bench.phases(), 2);
        EXPECT_EQ(log.lines.back(), "break " + std::to_string(address));
        EXPECT_EQ(bench.panel().breakpointStop(), address);
        EXPECT_EQ(bench.panel().statusText(),
                  address == 3 ? "アドレス 03H のブレークポイントで停止しました．"
                               : "アドレス " + std::string(address == 0x1E ? "1E" : "1F") +
                                     "H のブレークポイントで停止しました．");
        // F3 goes on from there, and the stop is no longer shown.
        bench.runphase();
        EXPECT_EQ(bench.panel().breakpointStop(), -1);
    }
}

// F7 in automatic mode ends the run and steps back at once, also in the middle of a clock wait,
// over the phase it was in.
TEST(Workbench, stepBackInAutomaticModeEndsTheRunAtOnce)
{
    Workbench bench; // 0.5 s
    bench.store().Mem[0] = 0x85; // LD 5
    bench.store().Mem[5] = 0x2A;
    bench.setStepmode(false);
    bench.advance(2000 + 600); // the fetch (four half-pulses), then into the LD's first wait
    ASSERT_TRUE(bench.phaseRunning());
    ASSERT_FALSE(bench.machine().fetchphase);
    ASSERT_TRUE(bench.canStepBack());
    bench.stepBack();
    EXPECT_TRUE(bench.stepmode());
    EXPECT_FALSE(bench.phaseRunning());
    EXPECT_FALSE(bench.machine().fetchphase); // back before the execute it was in
    EXPECT_EQ(bench.machine().acc, 0);
    bench.advance(5000);
    EXPECT_EQ(bench.phases(), 2); // nothing runs on
}

// A step back over an ST puts the word back, and the panel shows the phase before it.
TEST(Workbench, stepBackTakesAStoreBack)
{
    Workbench bench;
    bench.setClockSpeed(0);
    bench.store().Mem[0] = 0xA7; // ST 7
    bench.machine().acc = 0x2A;
    bench.runphase();
    const ShownRecord afterFetch = bench.panel().shown();
    bench.runphase();
    EXPECT_EQ(bench.store().Mem[7], 0x2A);
    bench.stepBack();
    EXPECT_EQ(bench.store().Mem[7], 0);
    EXPECT_EQ(bench.panel().shown().drawn.pc, afterFetch.drawn.pc);
    EXPECT_TRUE(bench.panel().trace().starts_with("[フェッチサイクル]"));
}

// The program-counter limit message pauses the phase until the face closes it; in simulated
// runs it does not.
TEST(Workbench, thePcLimitMessageIsAPause)
{
    Workbench bench;
    Log log;
    bench.setListener(&log);
    bench.setClockSpeed(0);
    bench.machine().pc = 0x1D;
    bench.setStepmode(false);
    bench.advance(50);
    EXPECT_TRUE(bench.messagePending());
    EXPECT_EQ(bench.phases(), 1);
    EXPECT_EQ(bench.untilNextEvent(), -1); // nothing runs while the box is up
    bench.messageClosed();
    EXPECT_FALSE(bench.messagePending());
    bench.advance(10);
    EXPECT_GE(bench.phases(), 3);

    Workbench quiet;
    quiet.setMessagesPause(false);
    quiet.setClockSpeed(0);
    quiet.machine().pc = 0x1D;
    quiet.runphase();
    EXPECT_FALSE(quiet.phaseRunning());
    EXPECT_EQ(quiet.machine().pc, 0);
}
