// The reference solution of an exercise: checked on the visible tests, and run on the inputs
// drawn for the generated tests to give their expected outputs.
#include "grading/exercise.h"
#include "grading/grading.h"

#include "core/machine/trace_only_display.h"

#include <random>
#include <set>

namespace zanto {

namespace {

// More outputs than this from the reference would make expectations no one can read.
inline constexpr std::size_t kMostReferenceOutputs = 256;

// A value from..to: rejection sampling on the generator's own words, so that the drawing is the
// same on every system (the standard fixes mt19937_64's words, not its distributions').
std::uint8_t draw(std::mt19937_64 &random, std::uint8_t from, std::uint8_t to)
{
    const std::uint64_t span = std::uint64_t(to) - from + 1;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t word = random();
    while (word >= limit)
        word = random();
    return static_cast<std::uint8_t>(from + word % span);
}

std::string bytesList(const std::vector<std::uint8_t> &values)
{
    std::string text;
    for (std::uint8_t value : values)
        text += (text.empty() ? "" : " ") + byteText(value);
    return text.empty() ? "(none)" : text;
}

std::string generatedName(long long index)
{
    return "generated " + std::to_string(index + 1);
}

} // namespace

std::uint64_t seedForName(std::uint64_t seed, std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    // FNV-1a: a fixed mixing of the name, the same everywhere.
    std::uint64_t hash = 14695981039346656037ULL;
    for (char c : fileName) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return (seed ^ hash) & 9007199254740991ULL; // a whole number JSON and reports keep exactly
}

std::vector<ExerciseTest> generatedTests(const Exercise &exercise, std::uint64_t seed)
{
    return generatedTests(exercise, seed, false);
}

std::vector<ExerciseTest> generatedTests(const Exercise &exercise, std::uint64_t seed,
                                         bool untilAnEndlessRun)
{
    std::vector<ExerciseTest> tests;
    if (!exercise.generate || !exercise.reference)
        return tests;
    const Generation &g = *exercise.generate;
    std::mt19937_64 random(seed);
    for (long long i = 0; i < g.count; ++i) {
        ExerciseTest test;
        test.name = generatedName(i);
        test.points = g.points;
        test.hidden = g.hidden;
        test.generated = true;
        for (long long j = 0; j < g.inputCount; ++j)
            test.inputs.push_back(draw(random, g.from, g.to));
        RunSetup setup = testSetup(*exercise.reference, test, exercise.maxPhases);
        setup.keptOutputs = kMostReferenceOutputs + 1;
        TraceOnlyDisplay display;
        const RunResult run = runMachine(setup, display);
        test.expect.outputs = run.outputs;
        if (run.state.halted)
            test.expect.halted = true;
        test.expectedNote = "reference solution, seed " + std::to_string(seed) + ", inputs " +
                            bytesList(test.inputs);
        tests.push_back(std::move(test));
        if (untilAnEndlessRun && !run.state.halted)
            break;
    }
    return tests;
}

std::string completeWithReference(Exercise &exercise, const MachineCodeImage &reference,
                                  const std::string &fileName)
{
    exercise.reference = reference;
    const std::string key = fileName + ": key reference: the reference solution ";
    std::set<std::string> names;
    for (const ExerciseTest &test : exercise.tests) {
        names.insert(test.name);
        if (test.hidden)
            continue;
        const TestResult result = runTest(reference, test, exercise.maxPhases);
        if (!result.passed)
            return key + "fails its own test \"" + test.name + "\": expected " + result.expected +
                   ", found " + result.found;
    }
    if (!exercise.generate)
        return {};
    // A reference that runs to the phase limit defines no outputs to expect; the drawing stops
    // there, rather than run every other test to the limit too.
    std::vector<ExerciseTest> drawn = generatedTests(exercise, exercise.generate->seed, true);
    for (const ExerciseTest &test : drawn) {
        if (!test.expect.halted)
            return key + "does not stop at FFH within max_phases on \"" + test.name +
                   "\" (inputs " + bytesList(test.inputs) + ")";
        if (names.count(test.name))
            return fileName + ": key generate: a test is already named \"" + test.name +
                   "\", as a generated test would be";
        if (test.expect.outputs->size() > kMostReferenceOutputs)
            return key + "writes more than " + std::to_string(kMostReferenceOutputs) +
                   " values on \"" + test.name + "\"";
    }
    for (ExerciseTest &test : drawn)
        exercise.tests.push_back(std::move(test));
    return {};
}

Exercise withSeed(const Exercise &exercise, std::uint64_t seed)
{
    Exercise seeded = exercise;
    std::erase_if(seeded.tests, [](const ExerciseTest &test) { return test.generated; });
    for (ExerciseTest &test : generatedTests(exercise, seed))
        seeded.tests.push_back(std::move(test));
    return seeded;
}

} // namespace zanto
