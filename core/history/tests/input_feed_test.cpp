// Input values fed one LD 1EH at a time, against the engine and the history: stepping back over a
// read and running again reads the same value, as a fresh run does.
#include "core/history/history.h"
#include "core/history/input_feed.h"
#include "core/machine/engine.h"
#include "core/machine/trace_only_display.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zanto;

namespace {

// LD 1EH, ST 1FH three times: each value read goes straight to the output port; then FF.
Memory echoThrice()
{
    Memory mem{};
    for (int i = 0; i < 3; ++i) {
        mem[2 * i] = 0x9E;
        mem[2 * i + 1] = 0xBF;
    }
    mem[6] = 0xFF;
    mem[0x1E] = 0x77; // never read: LD 1EH reads the port, not the word
    return mem;
}

struct FedMachine {
    explicit FedMachine(std::vector<std::uint8_t> values) : feed(std::move(values)) {}

    // One phase as the run control runs it: the feed first, the record, then the phase.
    void phase()
    {
        if (const auto value = feed.next(state))
            state.inport = *value;
        history.record(state, mem);
        runWholePhase(engine);
    }
    void stepBack() { feed.steppedBack(history.stepBack(state, mem).before); }

    MachineState state;
    Memory mem = echoThrice();
    TraceOnlyDisplay display;
    Engine engine{state, mem, display};
    History history;
    InputFeed feed;
};

TEST(InputFeed, EachReadTakesTheNextValueAndTheLastStays)
{
    struct Case {
        std::vector<std::uint8_t> values;
        std::vector<std::uint8_t> outports; // after each ST 1FH
    };
    for (const Case &c :
         {Case{{1, 2, 3}, {1, 2, 3}}, Case{{9, 8}, {9, 8, 8}}, Case{{0xA5}, {0xA5, 0xA5, 0xA5}}}) {
        FedMachine m(c.values);
        std::vector<std::uint8_t> seen;
        while (!m.state.halted) {
            const bool storesOut = !m.state.fetchphase && m.state.irOpcode == 5;
            m.phase();
            if (storesOut)
                seen.push_back(m.state.outport);
        }
        EXPECT_EQ(seen, c.outports);
        EXPECT_EQ(m.feed.read(), 3u);
    }
}

TEST(InputFeed, EmptyListLeavesTheInputPortAlone)
{
    FedMachine m({});
    m.state.inport = 0x3C;
    while (!m.state.halted)
        m.phase();
    EXPECT_EQ(m.state.inport, 0x3C);
    EXPECT_EQ(m.state.outport, 0x3C);
    EXPECT_EQ(m.feed.read(), 0u);
}

TEST(InputFeed, SteppingBackOverAReadGivesItsValueAgain)
{
    // Run to the second ST 1FH, step back over it and over the LD 1EH before it, and go on: the
    // machine must read 2 again, then 3, as a run without the detour does.
    FedMachine m({1, 2, 3});
    for (int i = 0; i < 8; ++i) // LD, ST, LD, ST: four instructions, eight phases
        m.phase();
    ASSERT_EQ(m.state.outport, 2);
    ASSERT_EQ(m.feed.read(), 2u);
    m.stepBack(); // execute of ST 1FH: no read
    EXPECT_EQ(m.feed.read(), 2u);
    m.stepBack(); // fetch of ST
    m.stepBack(); // execute of LD 1EH: taken back
    EXPECT_EQ(m.feed.read(), 1u);
    std::vector<std::uint8_t> seen;
    while (!m.state.halted) {
        const bool storesOut = !m.state.fetchphase && m.state.irOpcode == 5;
        m.phase();
        if (storesOut)
            seen.push_back(m.state.outport);
    }
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{2, 3}));
}

} // namespace
