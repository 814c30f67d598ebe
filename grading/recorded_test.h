#pragma once

#include "grading/exercise.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// A run made by hand in a main window, from its reset to the stop at FFH: the values its LD 1EH
// read, in order, the values its ST 1FH wrote, and where it ended.
struct RecordedRun {
    std::vector<std::uint8_t> inputs;
    std::vector<std::uint8_t> outputs;
    bool halted = false;
    std::uint8_t acc = 0;
    bool carry = false;
    bool z = false;
};

// The test the run makes: its inputs, and the expectation that the program stops at FFH with the
// same outputs, ACC, CARRY and Z.
ExerciseTest recordedTest(const RecordedRun &run, const std::string &name, double points);

// The exercise file's text with the test added after its tests, everything else as it was; the
// result is read back by parseExercise before it is returned. error names the file and the key
// when that fails (a name already taken, or the file itself has a mistake).
struct ExerciseWithTest {
    std::string json;
    std::string error;
};
ExerciseWithTest exerciseWithTest(std::string_view json, const std::string &fileName,
                                  const ExerciseTest &test);

} // namespace zanto
