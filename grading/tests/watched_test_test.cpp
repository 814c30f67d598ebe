// A watched test, run phase by phase on a main window's workbench, is judged as the grader judges
// the same test: same verdict, same phases, same texts; a failed test's watch stops before its
// first difference; a step back reopens the judgement; and a watch refuses to load over words
// edited since the grading, though not over words the program stored itself.
#include "grading/watched_test.h"

#include "core/machine/instructions.h"
#include "core/machine/program_store.h"
#include "core/machine/trace_only_display.h"
#include "core/workbench/workbench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zanto;

namespace {

// countdown: counts COUNT (06H, 5) down to 0 on the output port and stops.
MachineCodeImage countdown()
{
    MachineCodeImage image;
    image.words = {0x86, 0xBF, 0x27, 0xE1, 0xBF, 0xFF, 0x05, 0x01};
    return image;
}

// LD 06H, ST 1FH, FF: outputs 2AH once.
MachineCodeImage outputsOnce()
{
    MachineCodeImage image;
    image.words = {0x86, 0xBF, 0xFF, 0, 0, 0, 0x2A};
    return image;
}

// LD 1EH, ST 1FH, LD 1EH, ST 1FH, FF: echoes two inputs.
MachineCodeImage echoTwice()
{
    MachineCodeImage image;
    image.words = {0x9E, 0xBF, 0x9E, 0xBF, 0xFF};
    return image;
}

// pad_echo: shows the key held on the pad's digits, keeps the last one shown, never stops.
MachineCodeImage padEcho()
{
    MachineCodeImage image;
    image.words = {0x9E, 0xAA, 0x60, 0xC6, 0x0B, 0xE0, 0x8A, 0xBF, 0x0C, 0xE0, 0x00, 0x01, 0x00};
    return image;
}

Exercise exercise(const std::string &json)
{
    const ExerciseRead read = parseExercise(json, "watched.json");
    EXPECT_TRUE(read.exercise) << read.error;
    return read.exercise.value_or(Exercise{});
}

// A main window's workbench driven as a student at the fastest clock in automatic mode: the
// machine set up as the watch says, phases run until the watch stops the run.
class WatchedWindow : public WorkbenchListener {
public:
    WatchedWindow(WatchedTest &watch) : m_watch(watch), m_bench(m_store, m_display)
    {
        m_bench.setMessagesPause(false);
        m_bench.setClockWaitMs(0);
        const RunSetup &setup = watch.setup();
        m_bench.Machreset();
        m_bench.setListener(this);
        m_store.Mem = setup.mem;
        for (int bit = 0; bit < 8; ++bit)
            m_bench.setSwitch(bit, (setup.input >> bit) & 1U);
        m_bench.setInputFeed(watch.inputFeed());
    }

    // Runs until the watch puts the window back into step mode (or maxPhases more phases).
    void runToStop(long long maxPhases = 1000000)
    {
        m_bench.setStepmode(false);
        for (long long n = 0; !m_bench.stepmode() && n < maxPhases * 4; ++n) {
            const long long until = m_bench.untilNextEvent();
            if (until < 0)
                break;
            m_bench.runNextMoment(m_bench.now() + until + 1);
        }
    }
    void step()
    {
        m_bench.runphase();
        while (m_bench.phaseRunning())
            m_bench.runNextMoment(m_bench.now() + m_bench.untilNextEvent() + 1);
    }
    void stepBack() { m_bench.stepBack(); }
    void reset() { m_bench.Machreset(); }
    Workbench &bench() { return m_bench; }
    int stops = 0;
    int clockRestores = 0;

    void phaseStarting(const MachineState &before) override { m_watch.phaseStarting(before); }
    void phaseEnded() override { apply(m_watch.phaseEnded(m_bench.machine(), m_store.Mem)); }
    void steppedBack() override { m_watch.steppedBack(m_bench.machine()); }
    void machineWasReset() override { apply(m_watch.ended()); }

private:
    void apply(WatchedTest::Stop stop)
    {
        if (stop.stepmode) {
            ++stops;
            m_bench.setStepmode(true);
        }
        clockRestores += stop.restoreClock;
    }

    WatchedTest &m_watch;
    ProgramStore m_store;
    TraceOnlyDisplay m_display;
    Workbench m_bench;
};

struct GradedCase {
    const char *name;
    MachineCodeImage words;
    std::string json;
};

class WatchJudgesAsTheGrader : public testing::TestWithParam<GradedCase> {};

TEST_P(WatchJudgesAsTheGrader, EveryTestsVerdictAndPhases)
{
    const Exercise graded = exercise(GetParam().json);
    for (const ExerciseTest &test : graded.tests) {
        SCOPED_TRACE(test.name);
        const TestResult expected = runTest(GetParam().words, test, graded.maxPhases);
        WatchedTest watch(test, graded.maxPhases, GetParam().words);
        WatchedWindow window(watch);
        window.runToStop();
        ASSERT_NE(watch.state(), WatchedTest::State::Running);
        EXPECT_EQ(watch.state() == WatchedTest::State::Met, expected.passed);
        EXPECT_EQ(watch.verdict().found, expected.found);
        EXPECT_EQ(watch.phases(), expected.phases);
        EXPECT_EQ(watch.playsPad(), test.pad.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exercises, WatchJudgesAsTheGrader,
    testing::Values(GradedCase{"countdown_passes", countdown(), R"({"max_phases": 2000, "tests": [
            {"name": "from 5", "expect": {"halted": true, "outputs": [5, 4, 3, 2, 1, 0]}},
            {"name": "from 3", "memory": {"06": 3}, "expect": {"outputs": [3, 2, 1, 0]}},
            {"name": "ACC 0", "expect": {"acc": 0, "z": true}},
            {"name": "too slow", "expect": {"max_phases_used": 20}}]})"},
                    GradedCase{"a_wrong_output_fails", outputsOnce(), R"({"tests": [
            {"name": "outputs 5", "expect": {"outputs": [5]}},
            {"name": "halts", "expect": {"halted": true}}]})"},
                    GradedCase{"inputs_fed_in_turn", echoTwice(), R"({"tests": [
            {"name": "echo", "inputs": ["12", "34"], "expect": {"outputs": ["12", "34"]}},
            {"name": "last repeats", "inputs": ["56"], "expect": {"outputs": ["56", "56"]}},
            {"name": "wrong", "inputs": ["1"], "expect": {"outputs": [1, 2]}}]})"},
                    GradedCase{"pad_keys_played", padEcho(), R"({"tests": [
            {"name": "5", "device": {"pad": {"keys": [[500, "85", 100]], "seconds": 2}},
             "expect": {"display": "85", "halted": false}},
            {"name": "two keys", "device": {"pad": {"keys": [[200, "83", 100], [800, "8C", 100]],
             "seconds": 2}}, "expect": {"display": "8C"}},
            {"name": "wrong digit", "device": {"pad": {"keys": [[300, "A0", 200]], "seconds": 1}},
             "expect": {"display": "A1"}}]})"}),
    [](const testing::TestParamInfo<GradedCase> &info) { return std::string(info.param.name); });

TEST(WatchedTest, AFailedTestStopsBeforeItsFirstDifferenceWithTheClockPutBack)
{
    const Exercise graded =
        exercise(R"({"tests": [{"name": "outputs 5", "expect": {"outputs": [5]}}]})");
    const TestResult result = runTest(outputsOnce(), graded.tests[0], graded.maxPhases);
    ASSERT_TRUE(result.firstDifferencePhase);
    const long long difference = *result.firstDifferencePhase;
    ASSERT_GT(difference, 1);

    WatchedTest watch(graded.tests[0], graded.maxPhases, outputsOnce(), difference);
    EXPECT_TRUE(watch.fastForwarding());
    WatchedWindow window(watch);
    window.runToStop();
    EXPECT_FALSE(watch.fastForwarding());
    EXPECT_EQ(watch.phases(), difference);
    EXPECT_TRUE(watch.atDifference());
    EXPECT_EQ(watch.state(), WatchedTest::State::Running);
    EXPECT_EQ(window.clockRestores, 1);
    // The next step is the mistake; the run then ends as graded.
    window.runToStop();
    EXPECT_FALSE(watch.atDifference());
    EXPECT_EQ(watch.stoppedBeforeDifference(), difference);
    EXPECT_EQ(watch.state(), WatchedTest::State::NotMet);
    EXPECT_EQ(watch.verdict().found, result.found);
    EXPECT_EQ(window.clockRestores, 1);
}

TEST(WatchedTest, AStepBackFromTheEndIsJudgedAgainAndAResetEndsIt)
{
    const Exercise graded =
        exercise(R"({"tests": [{"name": "from 5", "expect": {"outputs": [5, 4, 3, 2, 1, 0]}}]})");
    WatchedTest watch(graded.tests[0], graded.maxPhases, countdown());
    WatchedWindow window(watch);
    window.runToStop();
    ASSERT_EQ(watch.state(), WatchedTest::State::Met);
    const long long phases = watch.phases();
    // Back over the last ST 1FH and forward again: the output is taken off and stored again.
    for (int i = 0; i < 8; ++i)
        window.stepBack();
    EXPECT_EQ(watch.state(), WatchedTest::State::Running);
    EXPECT_EQ(watch.phases(), phases - 8);
    window.runToStop();
    EXPECT_EQ(watch.state(), WatchedTest::State::Met);
    EXPECT_EQ(watch.phases(), phases);
    window.reset();
    EXPECT_EQ(watch.state(), WatchedTest::State::Ended);
    window.step();
    EXPECT_EQ(watch.phases(), phases) << "an ended watch counts nothing";
}

TEST(WatchedTest, APlantTestRunsWithExternalIoAndJudgesTheMachinesPartAlone)
{
    const Exercise graded = exercise(R"({"tests": [
        {"name": "holds", "device": {"plant": {"seconds": 10}},
         "expect": {"temperature": {"within": [90, 110], "settle_s": 5}}},
        {"name": "runs on", "device": {"plant": {"seconds": 10}}, "expect": {"halted": false,
         "temperature": {"within": [0, 300], "settle_s": 5}}}]})");
    const WatchedTest deviceOnly(graded.tests[0], graded.maxPhases, countdown());
    EXPECT_TRUE(deviceOnly.externalIo());
    EXPECT_FALSE(deviceOnly.inputFeed());
    EXPECT_TRUE(deviceOnly.judgesDeviceOnly());
    const WatchedTest both(graded.tests[1], graded.maxPhases, countdown());
    EXPECT_FALSE(both.judgesDeviceOnly());
}

TEST(WatchedWords, EditsSinceTheGradingAreRefusedButStoresOfARunAreNot)
{
    ProgramStore store;
    for (std::size_t i = 0; i < countdown().words.size(); ++i)
        store.Mem[i] = countdown().words[i];
    WatchedWords words;
    EXPECT_FALSE(words.known());
    EXPECT_FALSE(words.editedSince(store.Mem)) << "nothing to lose before the first grading";
    words.remember(store.Mem, "countdown");
    EXPECT_EQ(words.program().comment, "countdown");
    EXPECT_EQ(words.program().words.size(), std::size_t(kMachineCodeWords));

    struct Edit {
        const char *what;
        int address;
        bool stored; // by a ST of a run
        bool refused;
    };
    for (const Edit &edit : {Edit{"typed into 06H", 6, false, true},
                             Edit{"stored by the program at 06H", 6, true, false},
                             Edit{"typed into 1DH", 0x1D, false, true},
                             Edit{"the input port's address", 0x1E, false, false}}) {
        SCOPED_TRACE(edit.what);
        words.settled(store.Mem);
        Memory now = store.Mem;
        now[edit.address] ^= 0x40;
        if (edit.stored) {
            MachineState st;
            st.fetchphase = false;
            st.irOpcode = static_cast<std::uint8_t>(Opcode::St);
            st.irAddress = static_cast<std::uint8_t>(edit.address);
            words.phaseStarting(st);
        }
        EXPECT_EQ(words.editedSince(now), edit.refused);
    }
}

} // namespace
