#include "core/machine/running_word.h"

#include <gtest/gtest.h>

namespace zanto {
namespace {

MachineState at(int pc, bool fetchphase)
{
    MachineState state;
    state.pc = static_cast<std::uint8_t>(pc);
    state.fetchphase = fetchphase;
    return state;
}

// A fetch names the word at PC; its execute keeps that word even after a jump has moved PC.
TEST(RunningWord, FollowsTheWordFetchedThroughItsExecute)
{
    RunningWord running;
    EXPECT_EQ(running.address(), -1);
    running.phaseStarting(at(3, true));
    EXPECT_EQ(running.address(), 3);
    running.rest(at(4, false)); // after the fetch: PC moved on, the word is still 3
    EXPECT_EQ(running.address(), 3);
    running.phaseStarting(at(4, false));
    EXPECT_EQ(running.address(), 3);
    running.rest(at(1, true)); // the jump's execute ended: the word PC names comes next
    EXPECT_EQ(running.address(), 1);
}

TEST(RunningWord, AWordFetchedAt1DHIsStill1DHAfterPcWrapped)
{
    EXPECT_EQ(RunningWord::atRest(at(0, false)), 0x1D);
    EXPECT_EQ(RunningWord::atRest(at(0, true)), 0);
    // Opened in the middle of an execute, it takes the word before PC.
    RunningWord running;
    running.phaseStarting(at(6, false));
    EXPECT_EQ(running.address(), 5);
}

} // namespace
} // namespace zanto
