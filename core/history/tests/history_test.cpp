// The history against the engine: a step back must leave exactly the machine and memory that a
// fresh run of fewer phases leaves.

#include "core/history/breakpoints.h"
#include "core/history/history.h"
#include "core/history/text_pool.h"
#include "core/machine/engine.h"
#include "core/machine/trace_only_display.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace zanto;

namespace {

struct Machine {
    Machine(const Memory &program, std::uint8_t inport) : mem(program) { state.inport = inport; }

    // Runs up to count phases, each recorded first when a history is given, as the run control
    // does; a halted machine runs none. Returns the number run.
    int run(int count, History *history = nullptr)
    {
        int ran = 0;
        while (ran < count && !state.halted) {
            if (history)
                history->record(state, mem);
            runWholePhase(engine);
            ++ran;
        }
        return ran;
    }

    Memory mem;
    MachineState state;
    TraceOnlyDisplay display;
    Engine engine{state, mem, display};
};

std::string describe(const MachineState &s, const Memory &mem)
{
    std::ostringstream out;
    out << "acc=" << int(s.acc) << " alu=" << int(s.alu) << " ir=" << int(s.ir)
        << " a=" << int(s.irAddress) << " op=" << int(s.irOpcode) << " pc=" << int(s.pc)
        << " in=" << int(s.inport) << " out=" << int(s.outport) << " c=" << s.carry << " z=" << s.z
        << " fetch=" << s.fetchphase << " halted=" << s.halted << " mem=";
    for (std::uint8_t w : mem)
        out << int(w) << ',';
    return out.str();
}

// A random program: words of every class, with the stop word rarer than a uniform byte would
// make it scarce, so that some runs stop and most run long; data anywhere, ports included.
Memory randomProgram(std::mt19937 &rng)
{
    Memory mem{};
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    for (std::uint8_t &word : mem)
        word = static_cast<std::uint8_t>(percent(rng) < 2 ? kStopWord : byte(rng));
    return mem;
}

struct Depth {
    std::size_t depth;
    int trials;
    int maxPhases;
};
void PrintTo(const Depth &d, std::ostream *out)
{
    *out << "depth " << d.depth << ", " << d.trials << " trials of up to " << d.maxPhases;
}

class HistoryAgainstEngine : public testing::TestWithParam<Depth> {};

// Run k phases, step back j, and compare with k - j phases run afresh. With a history shallower
// than j the step back ends at the oldest record kept.
TEST_P(HistoryAgainstEngine, StepBackEqualsAFreshShorterRun)
{
    const Depth p = GetParam();
    std::mt19937 rng(20240612u + static_cast<unsigned>(p.depth));
    for (int trial = 0; trial < p.trials; ++trial) {
        const Memory program = randomProgram(rng);
        const auto inport = static_cast<std::uint8_t>(rng() & 0xFF);
        const int k = std::uniform_int_distribution<int>(0, p.maxPhases)(rng);

        Machine machine(program, inport);
        History history(p.depth);
        const int ran = machine.run(k, &history);
        const int j = std::uniform_int_distribution<int>(0, ran)(rng);
        ASSERT_GE(history.capacity(), p.depth);
        ASSERT_EQ(history.size(), std::min<std::size_t>(ran, history.capacity()));
        const int back = std::min<int>(j, static_cast<int>(history.size()));
        for (int i = 0; i < back; ++i)
            history.stepBack(machine.state, machine.mem);
        EXPECT_EQ(history.size(), std::min<std::size_t>(ran, history.capacity()) - back);

        Machine fresh(program, inport);
        ASSERT_EQ(fresh.run(ran - back), ran - back);
        ASSERT_EQ(describe(machine.state, machine.mem), describe(fresh.state, fresh.mem))
            << "trial " << trial << ": " << ran << " phases run, " << back << " back";

        // And forward again from there: the same machine as the first run left.
        machine.run(back);
        Machine whole(program, inport);
        whole.run(ran);
        ASSERT_EQ(describe(machine.state, machine.mem), describe(whole.state, whole.mem))
            << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, HistoryAgainstEngine,
                         testing::Values(Depth{History::kDepth, 400, 400}, Depth{16, 300, 200},
                                         Depth{1, 100, 50}),
                         [](const auto &info) {
                             return "depth" + std::to_string(info.param.depth);
                         });

TEST(History, KeepsAtLeastTheLastTenThousandPhases)
{
    Memory mem{}; // thirty ADD 00H: runs for ever
    Machine machine(mem, 0);
    History history;
    machine.run(30000, &history);
    const std::size_t kept = history.size();
    EXPECT_GE(kept, 10000u);
    EXPECT_LT(kept, 30000u);
    for (std::size_t i = 0; i < kept; ++i)
        history.stepBack(machine.state, machine.mem);
    EXPECT_TRUE(history.empty());
    Machine fresh(mem, 0);
    fresh.run(static_cast<int>(30000 - kept));
    EXPECT_EQ(describe(machine.state, machine.mem), describe(fresh.state, fresh.mem));
    EXPECT_LT(history.bytes(), 2u * 1024 * 1024);
}

// A history keeps exactly its depth, and holds no more than a tenth over its records' own bytes
// (the machine's part, and the window's where one records it) at any depth, filled or wrapped:
// a deep one for zanto-cli run --back, the window's, and depths around a block's size.
TEST(History, HoldsItsDepthWithinATenthOverItsRecords)
{
    struct Case {
        std::size_t depth;
        std::size_t phases;
        bool window;
    };
    const std::size_t block = History::kBlockRecords;
    const Case cases[] = {
        {1, 5, false},
        {History::kDepth, History::kDepth, true},
        {History::kDepth, 3 * History::kDepth + 7, true},
        {block - 1, block, false},
        {block + 1, 3 * block, true},
        {100000, 37000, false}, // part of the way: it holds what ran, not its depth
        {3000000, 3000000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << ", " << c.phases << " phases"
                                        << (c.window ? ", with a window" : ""));
        History history(c.depth);
        MachineState state;
        Memory mem{};
        ShownRecord shown;
        for (std::size_t i = 0; i < c.phases; ++i) {
            state.pc = static_cast<std::uint8_t>(i & 0x1F);
            state.acc = static_cast<std::uint8_t>(i >> 5);
            shown.trace = static_cast<std::uint16_t>(i);
            if (c.window)
                history.record(state, mem, shown);
            else
                history.record(state, mem);
        }
        const std::size_t held = std::min(c.depth, c.phases);
        EXPECT_EQ(history.capacity(), c.depth);
        EXPECT_EQ(history.size(), held);
        const double own =
            static_cast<double>(held) *
            static_cast<double>(History::kMachineRecordBytes +
                                (c.window ? History::kShownRecordBytes : 0));
        // A block of records held ahead is allowed while the history fills.
        const double ahead =
            c.phases < c.depth
                ? static_cast<double>(block * (History::kMachineRecordBytes +
                                               (c.window ? History::kShownRecordBytes : 0)))
                : 0;
        EXPECT_LE(static_cast<double>(history.bytes()), 1.1 * own + ahead + 1024);
        // The newest record is the last phase, the oldest kept the one depth phases back.
        const std::size_t newest = c.phases - 1;
        EXPECT_EQ(history.last().before.pc, newest & 0x1F);
        EXPECT_EQ(history.last().before.acc, static_cast<std::uint8_t>(newest >> 5));
        if (c.window) {
            EXPECT_EQ(history.last().shown.trace, static_cast<std::uint16_t>(newest));
        }
        PhaseRecord oldest{};
        while (!history.empty())
            oldest = history.stepBack(state, mem);
        const std::size_t first = c.phases - held;
        EXPECT_EQ(oldest.before.pc, first & 0x1F);
        EXPECT_EQ(oldest.before.acc, static_cast<std::uint8_t>(first >> 5));
    }
}

// What lies outside the machine, and memory the student typed, stay as they are.
TEST(History, LeavesInportAndTypedWordsAlone)
{
    // LD 1EH, ST 05, ADD 06, then the stop word.
    Memory mem{};
    for (auto [address, word] : {std::pair{0, 0x9E}, {1, 0xA5}, {2, 0x06}, {3, 0xFF}})
        mem[address] = static_cast<std::uint8_t>(word);
    Machine machine(mem, 0x3C);
    History history;
    machine.run(100, &history);
    ASSERT_TRUE(machine.state.halted);
    ASSERT_EQ(machine.mem[5], 0x3C);

    machine.state.inport = 0x81; // the switches moved
    machine.mem[6] = 0x77;       // the student typed a word
    while (!history.empty())
        history.stepBack(machine.state, machine.mem);
    EXPECT_EQ(machine.state.inport, 0x81);
    EXPECT_EQ(machine.mem[6], 0x77);
    EXPECT_EQ(machine.mem[5], 0x00); // the word ST wrote is taken back
    EXPECT_FALSE(machine.state.halted);
    EXPECT_EQ(machine.state.pc, 0);
}

TEST(History, ClearForgetsEverything)
{
    Memory mem{};
    Machine machine(mem, 0);
    History history;
    machine.run(5, &history);
    history.clear();
    EXPECT_TRUE(history.empty());
    const std::string cleared = describe(machine.state, machine.mem);
    machine.run(2, &history);
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(history.last().before.fetchphase, true); // phase 7 of ADD 00H, ADD 00H, ...: a fetch
    history.stepBack(machine.state, machine.mem);
    history.stepBack(machine.state, machine.mem);
    EXPECT_EQ(describe(machine.state, machine.mem), cleared);
}

TEST(Breakpoints, StopOnlyBeforeAFetchFromAMarkedAddress)
{
    Breakpoints marks;
    marks.set(3);
    const struct {
        std::uint8_t pc;
        bool fetchphase;
        bool halted;
        bool stops;
    } rows[] = {
        {3, true, false, true},   // the fetch from 03H
        {3, false, false, false}, // an execute, PC already at 03H
        {3, true, true, false},   // a stopped machine fetches nothing
        {4, true, false, false},
    };
    for (const auto &row : rows) {
        MachineState s;
        s.pc = row.pc;
        s.fetchphase = row.fetchphase;
        s.halted = row.halted;
        EXPECT_EQ(fetchesFromBreakpoint(s, marks), row.stops)
            << int(row.pc) << ' ' << row.fetchphase << ' ' << row.halted;
    }
}

TEST(TextPool, ATextKeepsItsNumber)
{
    TextPool pool;
    EXPECT_EQ(pool.id(""), TextPool::kEmpty);
    const auto fetch = pool.id("[フェッチサイクル]\r\n");
    const auto stop = pool.id("[強制停止]");
    EXPECT_NE(fetch, stop);
    EXPECT_EQ(pool.id(std::string("[フェッチサイクル]") + "\r\n"), fetch);
    EXPECT_EQ(pool.text(stop), "[強制停止]");
    EXPECT_EQ(pool.size(), 3u);
}

} // namespace
