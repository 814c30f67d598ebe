// Following a grading from another thread: the step count that a progress bar shows, and the stop
// that ends a long grading early.
#include "grading/grade_report.h"
#include "grading/grading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace zanto;

namespace {

// LD 03H, JPNZ 00H with 01H at 03H: never stops.
Memory endlessLoop()
{
    Memory mem{};
    mem[0] = 0x83;
    mem[1] = 0xE0;
    mem[3] = 0x01;
    return mem;
}

// LD 03H, ST 1FH, FF: stops after five phases.
Memory shortProgram()
{
    Memory mem{};
    mem[0] = 0x83;
    mem[1] = 0xBF;
    mem[2] = 0xFF;
    mem[3] = 0x2A;
    return mem;
}

struct StepCase {
    const char *name;
    RunSetup setup;
    long long steps; // runSteps
};

std::vector<StepCase> stepCases()
{
    std::vector<StepCase> cases;
    RunSetup halts;
    halts.mem = shortProgram();
    halts.maxPhases = 700;
    cases.push_back({"halts long before the limit", halts, 700});
    RunSetup limit;
    limit.mem = endlessLoop();
    limit.maxPhases = 5000; // not a multiple of kWatchSteps
    cases.push_back({"runs to the limit", limit, 5000});
    RunSetup plant;
    plant.mem = shortProgram();
    plant.plant = PlantSetup{50}; // 10 s; the machine stops at once, the plant goes on
    cases.push_back({"plant for 10 s", plant, 2000});
    RunSetup pad;
    pad.mem = endlessLoop();
    pad.pad = PadSetup{{}, 1003}; // not a whole number of phases
    cases.push_back({"pad for 1003 ms", pad, 201});
    RunSetup padUntilStop;
    padUntilStop.mem = shortProgram();
    padUntilStop.pad = PadSetup{};
    padUntilStop.maxPhases = 3000;
    cases.push_back({"pad until the machine stops", padUntilStop, 3000});
    return cases;
}

TEST(RunWatch, CountReachesTheRunsLengthWhateverEndsIt)
{
    for (const StepCase &c : stepCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runSteps(c.setup), c.steps);
        std::atomic<bool> stop{false};
        std::atomic<long long> steps{0};
        RunSetup setup = c.setup;
        setup.watch = {&stop, &steps};
        TraceOnlyDisplay display;
        const RunResult watched = runMachine(setup, display);
        EXPECT_FALSE(watched.stopped);
        EXPECT_EQ(steps.load(), c.steps);

        // Watching changes nothing of the run itself.
        TraceOnlyDisplay other;
        const RunResult plain = runMachine(c.setup, other);
        EXPECT_EQ(watched.phases, plain.phases);
        EXPECT_EQ(watched.outputs, plain.outputs);
        EXPECT_EQ(watched.mem, plain.mem);
        EXPECT_EQ(watched.plant.size(), plain.plant.size());
    }
}

TEST(RunWatch, GradingCountEndsAtGradingStepsAndScoresAsUnwatched)
{
    const ExerciseRead read = parseExercise(R"({"max_phases": 3000, "tests": [
        {"name": "stops", "expect": {"halted": true, "outputs": [42]}},
        {"name": "from 7", "memory": {"03": 7}, "expect": {"outputs": [7]}},
        {"name": "plant", "device": {"plant": {"seconds": 4}}, "expect": {"halted": true}}]})",
                                            "watch.json");
    ASSERT_TRUE(read.exercise) << read.error;
    EXPECT_EQ(gradingSteps(*read.exercise), 3000 + 3000 + 800);

    LoadedProgram program;
    program.image = MachineCodeImage{"short", {0x83, 0xBF, 0xFF, 0x2A}};
    std::atomic<bool> stop{false};
    std::atomic<long long> steps{0};
    const SubmissionResult watched =
        gradeProgram(program, *read.exercise, "p.hex", {&stop, &steps});
    EXPECT_EQ(steps.load(), gradingSteps(*read.exercise));
    EXPECT_EQ(jsonLine(watched), jsonLine(gradeProgram(program, *read.exercise, "p.hex")));
    EXPECT_EQ(watched.score, 3);
}

TEST(RunWatch, StopEndsARunWhereItStands)
{
    // Set before the run: not one phase runs, and a grading runs no test.
    RunSetup setup;
    setup.mem = endlessLoop();
    setup.maxPhases = 1'000'000'000;
    std::atomic<bool> stop{true};
    setup.watch = {&stop, nullptr};
    TraceOnlyDisplay display;
    const RunResult early = runMachine(setup, display);
    EXPECT_TRUE(early.stopped);
    EXPECT_EQ(early.phases, 0);

    Exercise exercise;
    exercise.tests.push_back(ExerciseTest{});
    LoadedProgram program;
    program.image = MachineCodeImage{"", {0xFF}};
    EXPECT_TRUE(gradeProgram(program, exercise, "p.hex", {&stop, nullptr}).tests.empty());

    // Set by another thread during a run of 10^9 phases: it ends long before its limit, within
    // kWatchSteps of the stop, with the count where it stood.
    stop = false;
    std::atomic<long long> steps{0};
    setup.watch = {&stop, &steps};
    RunResult late;
    std::thread worker([&] {
        TraceOnlyDisplay own;
        late = runMachine(setup, own);
    });
    while (steps.load() < 10 * kWatchSteps)
        std::this_thread::yield();
    stop = true;
    worker.join();
    EXPECT_TRUE(late.stopped);
    EXPECT_GE(late.phases, 10 * kWatchSteps);
    EXPECT_LT(late.phases, setup.maxPhases);
    EXPECT_EQ(steps.load(), late.phases);
    EXPECT_EQ(late.phases % kWatchSteps, 0);
}

} // namespace
