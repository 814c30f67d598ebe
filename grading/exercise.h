#pragma once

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
    bool hidden = false; // left out of the students' copy, graded from the teacher's file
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

struct Exercise {
    std::string title;
    long long maxPhases = 100000;
    std::vector<ExerciseTest> tests;
    // Set in a students' copy: it holds the visible tests only, and cannot grade a class.
    std::optional<HiddenTests> studentCopy;

    double maxScore() const;
};

struct ExerciseRead {
    std::optional<Exercise> exercise;
    std::string error; // names the file, the test and the key; empty on success
};

// Reads an exercise from the bytes of its file; fileName only names the file in messages.
// Everything is checked before anything runs: an unknown key, a value of the wrong type, an
// address beyond 1FH or a device that cannot be simulated refuses the file.
ExerciseRead parseExercise(std::string_view json, const std::string &fileName);

} // namespace zanto
