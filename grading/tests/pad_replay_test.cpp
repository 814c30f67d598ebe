// A pad test played without the pad: the keys its program read in the grader's run, fed back one
// LD 1EH at a time to the same words, make the same run.
#include "grading/grading.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zanto;

namespace {

// pad_echo: shows the key held on the pad's digits, keeps the last one shown, never stops.
MachineCodeImage padEcho()
{
    MachineCodeImage image;
    image.words = {0x9E, 0xAA, 0x60, 0xC6, 0x0B, 0xE0, 0x8A, 0xBF, 0x0C, 0xE0, 0x00, 0x01, 0x00};
    return image;
}

// LD 1EH, ST 1FH, FF: reads the pad once, at once.
MachineCodeImage readOnce()
{
    MachineCodeImage image;
    image.words = {0x9E, 0xBF, 0xFF};
    return image;
}

ExerciseTest padTest(std::vector<PadKey> keys, long long durationMs)
{
    ExerciseTest test;
    test.name = "pad";
    test.pad = PadSetup{std::move(keys), durationMs};
    return test;
}

struct ReplayCase {
    const char *name;
    MachineCodeImage image;
    ExerciseTest test;
};

class PadReplay : public testing::TestWithParam<ReplayCase> {};

TEST_P(PadReplay, KeysReadMakeTheSameRunWithoutThePad)
{
    const ReplayCase &c = GetParam();
    constexpr long long kMaxPhases = 100000;
    const std::vector<std::uint8_t> read = padKeysRead(c.image, c.test, kMaxPhases, kMaxPhases);

    RunSetup withPad = testSetup(c.image, c.test, kMaxPhases);
    TraceOnlyDisplay display;
    const RunResult graded = runMachine(withPad, display);

    ExerciseTest plain = c.test;
    plain.pad.reset();
    plain.inputs = read;
    RunSetup fed = testSetup(c.image, plain, graded.phases);
    const RunResult replayed = runMachine(fed, display);

    EXPECT_EQ(replayed.phases, graded.phases);
    EXPECT_EQ(replayed.outputs, graded.outputs);
    EXPECT_EQ(replayed.state.acc, graded.state.acc);
    EXPECT_EQ(replayed.state.outport, graded.state.outport);
    EXPECT_EQ(replayed.state.pc, graded.state.pc);
    EXPECT_EQ(replayed.state.halted, graded.state.halted);
    EXPECT_EQ(replayed.mem, graded.mem);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, PadReplay,
    testing::Values(
        // "5" at 0.5 s for 0.1 s, in a run of 2 s.
        ReplayCase{"five_at_half_a_second", padEcho(), padTest({{500, 0x85, 100}}, 2000)},
        ReplayCase{"two_keys", padEcho(), padTest({{200, 0x83, 100}, {800, 0x8C, 100}}, 2000)},
        // A key pressed while another is held wins until it is let go.
        ReplayCase{"overlapping_keys", padEcho(),
                   padTest({{100, 0x81, 400}, {200, 0x82, 100}}, 1000)},
        ReplayCase{"key_held_from_the_start", readOnce(), padTest({{0, 0x8A, 300}}, 0)}),
    [](const testing::TestParamInfo<ReplayCase> &info) { return std::string(info.param.name); });

TEST(PadReplay, TheKeysAreThoseHeldWhenRead)
{
    const std::vector<std::uint8_t> read =
        padKeysRead(padEcho(), padTest({{500, 0x85, 100}}, 2000), 100000, 100000);
    // 2 s of a phase every 5 ms are 400 phases; the poll reads the pad once in 12.
    EXPECT_NEAR(static_cast<double>(read.size()), 400.0 / 12, 1.0);
    std::vector<std::uint8_t> changes{read.front()};
    for (std::uint8_t key : read)
        if (key != changes.back())
            changes.push_back(key);
    EXPECT_EQ(changes, (std::vector<std::uint8_t>{0x00, 0x85, 0x00}));
}

TEST(PadReplay, AtMostTheFirstPhasesAndNothingWithoutThePad)
{
    const ExerciseTest held = padTest({{0, 0x85, 60000}}, 60000);
    const auto all = padKeysRead(padEcho(), held, 100000, 100000);
    const auto first = padKeysRead(padEcho(), held, 100000, 1000);
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), all.size());
    EXPECT_LE(first.size(), 1000u / 3);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));

    ExerciseTest plain;
    plain.inputs = {1, 2, 3};
    EXPECT_TRUE(padKeysRead(readOnce(), plain, 100000, 100000).empty());
}

} // namespace
