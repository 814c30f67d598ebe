#pragma once

#include "common/machinecode.h"
#include "grading/machine_run.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto {

// The temperature of a plant test: every plant step from fromS to toS within [lo, hi], and (with
// settleS) inside [lo, hi] by settleS seconds and from then on to the end.
struct TemperatureExpect {
    double lo = 0;
    double hi = 0;
    std::optional<double> fromS;
    std::optional<double> toS;
    std::optional<double> settleS;
};

struct Expect {
    std::optional<bool> halted;
    std::optional<std::vector<std::uint8_t>> outputs;
    std::optional<std::uint8_t> acc;
    std::optional<bool> carry;
    std::optional<bool> z;
    std::vector<std::pair<int, std::uint8_t>> mem; // address, byte; in the order written
    std::optional<long long> maxPhasesUsed;
    std::optional<TemperatureExpect> temperature;
    std::optional<std::uint8_t> display; // the pad's digits at the end
};

struct ExerciseTest {
    std::string name;
    double points = 1;
    bool hidden = false;    // left out of the students' copy, graded from the teacher's file
    bool generated = false; // drawn from the seed, its outputs the reference solution's
    // Said after the expected text: where a generated test's expectation came from.
    std::string expectedNote;
    std::vector<std::pair<int, std::uint8_t>> memory; // applied after loading
    std::optional<std::uint8_t> input;
    std::vector<std::uint8_t> inputs;
    std::optional<PlantSetup> plant;
    std::optional<PadSetup> pad;
    Expect expect;
};

// What a students' copy says of the tests left out of it: how many, and their points.
struct HiddenTests {
    long long count = 0;
    double points = 0;
};

// Tests drawn from a seed: count tests of inputCount input values each, from..to, their expected
// outputs the reference solution's.
struct Generation {
    long long count = 0;
    long long inputCount = 0;
    std::uint8_t from = 0;
    std::uint8_t to = 255;
    std::uint64_t seed = 0;
    double points = 1; // each
    bool hidden = true;
};

struct Exercise {
    std::string title;
    long long maxPhases = 100000;
    std::vector<ExerciseTest> tests;
    // Set in a students' copy: it holds the visible tests only, and cannot grade a class.
    std::optional<HiddenTests> studentCopy;
    // The reference solution: a file named beside the exercise (read by the file layer), or its
    // words in the exercise itself; with it, the generated tests are among the tests.
    std::string referenceFile;
    std::optional<MachineCodeImage> reference;
    std::optional<Generation> generate;

    double maxScore() const;
};

struct ExerciseRead {
    std::optional<Exercise> exercise;
    std::string error; // names the file, the test and the key; empty on success
};

// Reads an exercise from the bytes of its file; fileName only names the file in messages.
// Everything is checked before anything runs: an unknown key, a value of the wrong type, an
// address beyond 1FH or a device that cannot be simulated refuses the file.
// A reference solution given by its words is run here: its visible tests are checked and the
// generated tests drawn. One given by a file name waits for the file layer (referenceFile set,
// reference empty), which calls completeWithReference.
ExerciseRead parseExercise(std::string_view json, const std::string &fileName);

// Checks the reference solution against the exercise's visible tests and adds the generated tests
// drawn from the exercise's seed. An error names the file and the key; empty on success.
std::string completeWithReference(Exercise &exercise, const MachineCodeImage &reference,
                                  const std::string &fileName);

// The generated tests drawn from a seed, their expected outputs from the reference's runs;
// empty without a generation. The same seed gives the same tests, byte for byte.
std::vector<ExerciseTest> generatedTests(const Exercise &exercise, std::uint64_t seed);
// The same, ending after the first test on which the reference does not stop at FFH.
std::vector<ExerciseTest> generatedTests(const Exercise &exercise, std::uint64_t seed,
                                         bool untilAnEndlessRun);

// The seed of a submission's own inputs with --seed-by-name: the exercise's seed mixed with the
// file's name (its last part), so that two names draw different inputs.
std::uint64_t seedForName(std::uint64_t seed, std::string_view fileName);

// The exercise as graded for one submission with --seed-by-name: its generated tests drawn anew.
Exercise withSeed(const Exercise &exercise, std::uint64_t seed);

} // namespace zanto
