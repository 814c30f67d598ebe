// What a main window shows at each clock pulse of a program, as the panel holds it: the access
// boxes, the lit paths, the lamps, the trace; a store into the word the boxes show, the forced
// stop, a breakpoint stop, a reset and a step back's record, for both variants.
#include "core/panel/panel.h"

#include "core/machine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zanto;

namespace {

// One picture: "address:word lamps paths" with the status lamps as S(top..clock) and the lit
// paths by name.
std::string picture(const Panel &panel)
{
    std::string text = panel.accessAddressText() + ":" + std::to_string(panel.accessWord());
    text += " S";
    for (int i = 0; i < 4; ++i)
        text += ((panel.statusLamps() >> i) & 1U) ? '1' : '0';
    for (int p = 0; p < kPathCount; ++p)
        if (panel.pathLit(static_cast<Path>(p)))
            text += " " + std::string(pathName(static_cast<Path>(p)));
    return text;
}

struct Rig {
    explicit Rig(PanelVariant variant = PanelVariant::Full) : panel(state, mem, variant) {}

    // Runs one phase, taking a picture at each pulse as the clock lamp is lit.
    std::vector<std::string> phase()
    {
        std::vector<std::string> pictures;
        for (Pause p = engine.runphase(); p != Pause::Done; p = engine.resume())
            if (p == Pause::Pulse) {
                panel.setClockLamp(true);
                pictures.push_back(picture(panel));
                panel.setClockLamp(false);
            }
        return pictures;
    }

    Memory mem{};
    MachineState state;
    Panel panel;
    Engine engine{state, mem, panel};
};

} // namespace

// LD 5, ST 5 (the word shown is the one stored), FF: each phase's pulses as the window draws them.
TEST(Panel, picturesAtEachPulseOfAProgram)
{
    Rig rig;
    rig.mem[0] = 0x85; // LD 5
    rig.mem[1] = 0xA6; // ST 6
    rig.mem[2] = 0xFF;
    rig.mem[5] = 0x2A;
    rig.mem[6] = 0x11;
    const std::vector<std::vector<std::string>> expected = {
        // fetch of LD 5: the word at PC, then the PC-increment redraw
        {"0:133 S0101 PC-to-address-bus address-bus-to-decoder decoder-to-memory "
         "memory-to-data-bus data-bus-to-IR IR-opcode-to-controller",
         "0:133 S0101 PC-increment"},
        // execute: the operand's word, the memory paths the engine lights
        {"5:42 S0011 address-bus-to-decoder decoder-to-memory memory-to-data-bus "
         "IR-address-to-address-bus data-bus-to-ACC"},
        {"1:166 S0101 PC-to-address-bus address-bus-to-decoder decoder-to-memory "
         "memory-to-data-bus data-bus-to-IR IR-opcode-to-controller",
         "1:166 S0101 PC-increment"},
        // ST 6: the old word at step 5, the stored one at step 6
        {"6:17 S0011 ACC-to-ALU",
         "6:42 S0011 address-bus-to-decoder decoder-to-memory data-bus-to-memory "
         "IR-address-to-address-bus ALU-to-data-bus"},
        // the forced stop lights its lamp after the fetch's first pulse
        {"2:255 S0101 PC-to-address-bus address-bus-to-decoder decoder-to-memory "
         "memory-to-data-bus data-bus-to-IR IR-opcode-to-controller",
         "2:255 S1101 PC-increment"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rig.phase(), expected[i]) << "phase " << i;
    EXPECT_EQ(rig.panel.traceShown(), "[強制停止]");
    EXPECT_EQ(rig.mem[6], 0x2A);
}

// The ports show their names; the data box keeps the word it showed before.
TEST(Panel, thePortAddressesKeepTheWordShown)
{
    Rig rig;
    rig.mem[0] = 0x9E; // LD 1EH
    rig.state.inport = 7;
    rig.phase();
    EXPECT_EQ(rig.phase(), (std::vector<std::string>{
                               "入力ポート:158 S0011 address-bus-to-decoder IR-address-to-address-bus "
                               "data-bus-to-ACC decoder-to-I/O-port input-port-to-data-bus"}));
}

TEST(Panel, aBreakpointStopShowsTheMarkedAddressAndItsWord)
{
    Rig rig;
    rig.mem[3] = 0x44;
    rig.phase();
    rig.phase(); // the execute of ADD 0 leaves PC at 1
    rig.panel.showBreakpointStop(3);
    EXPECT_EQ(rig.panel.accessAddressText(), "3");
    EXPECT_EQ(rig.panel.accessWord(), 0x44);
    EXPECT_EQ(rig.panel.statusText(), "アドレス 03H のブレークポイントで停止しました．");
    rig.panel.showBreakpointStop(0x1F);
    EXPECT_EQ(rig.panel.accessAddressText(), "出力ポート");
    EXPECT_EQ(rig.panel.statusText(), "アドレス 1FH のブレークポイントで停止しました．");

    // A step back's record shows no stop; a reset neither.
    const ShownRecord record = rig.panel.shown();
    rig.panel.reshow(record);
    EXPECT_EQ(rig.panel.breakpointStop(), -1);
    EXPECT_EQ(rig.panel.statusText(), "");
    rig.panel.showBreakpointStop(3);
    rig.panel.showReset();
    EXPECT_EQ(rig.panel.breakpointStop(), -1);
}

TEST(Panel, aResetDarkensEverythingAndEmptiesTheTexts)
{
    Rig rig;
    rig.mem[0] = 0xFF;
    rig.phase();
    ASSERT_EQ(rig.panel.statusLamps() & Panel::kStopLamp, Panel::kStopLamp);
    rig.engine.runphase(); // halted: nothing
    rig.panel.lightPath(Path::AccToAlu);
    resetMachine(rig.state);
    rig.panel.showReset();
    EXPECT_EQ(picture(rig.panel), "0:255 S0000");
    EXPECT_EQ(rig.panel.decoderLamps(), 0);
    EXPECT_EQ(rig.panel.trace(), "");
    EXPECT_EQ(rig.panel.mnemonic(), "");
}

// The compact window: no paths, the stop text only for the forced stop, and a record's trace is
// that stop text.
TEST(Panel, theCompactVariantShowsOnlyTheForcedStop)
{
    Rig rig(PanelVariant::Compact);
    rig.mem[0] = 0x85;
    rig.mem[2] = 0xFF;
    rig.phase();
    EXPECT_EQ(rig.panel.litPaths(), 0u);
    EXPECT_EQ(rig.panel.stopText(), "");
    EXPECT_NE(rig.panel.trace(), ""); // the engine still reads back what it wrote
    for (int i = 0; i < 4; ++i) // the LD's execute, ADD 0 at 1, the stop word's fetch
        rig.phase();
    EXPECT_EQ(rig.panel.stopText(), "[強制停止]");
    const ShownRecord stopped = rig.panel.shown();
    rig.panel.showReset();
    EXPECT_EQ(rig.panel.stopText(), "");
    rig.panel.reshow(stopped);
    EXPECT_EQ(rig.panel.stopText(), "[強制停止]");
}
