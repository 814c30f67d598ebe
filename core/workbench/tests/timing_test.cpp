// The workbench keeps the clock's time however a face wakes it: in steps of any size, late, or
// after a long absence; and at the fastest clock a face wakes for pictures while 200 phases a
// second still run.
#include "core/workbench/workbench.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zanto;

namespace {

// Drives the workbench as a face does: wakes when it asks (at most `cap` late), records when the
// clock lamp changed.
class LampLog : public WorkbenchListener {
public:
    explicit LampLog(const Workbench &bench) : m_bench(bench) {}
    void clockLamp(bool on) override { changes.push_back({m_bench.now(), on}); }
    struct Change {
        long long at;
        bool on;
    };
    std::vector<Change> changes;

private:
    const Workbench &m_bench;
};

} // namespace

// At every speed each half-pulse lasts the clock wait exactly, whether the face wakes when asked,
// a few milliseconds late, or in steps of 250 ms.
TEST(Timing, everyHalfPulseLastsTheClockWait)
{
    for (int speed : {1, 2, 3})
        for (long long step : {0LL, 7LL, 250LL}) {
            Workbench bench;
            LampLog log(bench);
            bench.setListener(&log);
            bench.setClockSpeed(speed);
            bench.setStepmode(false);
            while (log.changes.size() < 9) {
                const long long until = bench.untilNextWake();
                ASSERT_GE(until, 0);
                bench.advance(step == 0 ? until + 1 : step);
            }
            for (std::size_t i = 1; i < log.changes.size(); ++i) {
                const long long half = log.changes[i].at - log.changes[i - 1].at;
                // Lamp on for the wait, off for the wait; between two phases the next one
                // starts at Timer1's next tick.
                EXPECT_GE(half, kClockWaitMs[speed]) << speed << " " << step << " " << i;
                EXPECT_LE(half, kClockWaitMs[speed] + (log.changes[i].on ? kTimer1Ms : 0))
                    << speed << " " << step << " " << i;
            }
        }
}

// A face held up for a minute (a tab in the background) catches up: the run stands where it
// would have stood, and the next half-pulse comes on time.
TEST(Timing, aFaceHeldUpCatchesUp)
{
    Workbench held, steady;
    for (Workbench *bench : {&held, &steady}) {
        bench->store().Mem[0] = 0x01; // ADD 1
        bench->store().Mem[1] = 0xE0; // JPNZ 0
        bench->setStepmode(false);
    }
    held.advance(60'000);
    for (int i = 0; i < 60'000 / 40; ++i)
        steady.advance(40);
    EXPECT_EQ(held.phases(), steady.phases());
    EXPECT_EQ(held.machine().pc, steady.machine().pc);
    EXPECT_EQ(held.untilNextWake(), steady.untilNextWake());
}

// At the fastest clock without a port of the face's own, a face wakes at most 25 times a second
// and 200 phases a second run; with the face's port ticking it wakes for each of its timers.
TEST(Timing, theFastestClockWakesForPictures)
{
    Workbench bench;
    bench.setClockSpeed(0);
    bench.store().Mem[0] = 0xE0; // JPNZ 0, for ever
    bench.setStepmode(false);
    int wakes = 0;
    while (bench.now() < 1000) {
        ASSERT_GE(bench.untilNextWake(), 0);
        bench.advance(bench.untilNextWake() + 1);
        ++wakes;
    }
    EXPECT_LE(wakes, 26);
    EXPECT_GE(bench.phases(), 199);

    struct Link : PortLink {
        int ticks = 0;
        void portTick() override { ++ticks; }
    } link;
    Workbench outside;
    outside.setPortLink(&link);
    outside.noteExtio(true);
    outside.setClockSpeed(0);
    outside.setStepmode(false);
    EXPECT_EQ(outside.untilNextWake(), 0);
    outside.advance(1);
    EXPECT_EQ(outside.untilNextWake(), kTimer1Ms - 1);
    outside.advance(1000);
    EXPECT_EQ(link.ticks, 1000 / kPortTickMs + 1); // the face's port ticks every 10 ms
}

// At rest nothing is due: step mode, a halted machine.
TEST(Timing, atRestNothingIsDue)
{
    Workbench bench;
    bench.advance(100); // the first port tick
    EXPECT_EQ(bench.untilNextEvent(), -1);
    bench.store().Mem[0] = 0xFF;
    bench.setClockSpeed(0);
    bench.setStepmode(false);
    bench.advance(100);
    EXPECT_TRUE(bench.machine().halted);
    EXPECT_EQ(bench.untilNextEvent(), -1);
}
