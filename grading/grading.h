#pragma once

#include "common/machinecode.h"
#include "grading/exercise.h"
#include "grading/machine_run.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// A submission as the simulator would load it: from a machine-code file, or from a source
// translated in memory exactly as the assembler would write its machine-code file.
struct LoadedProgram {
    std::optional<MachineCodeImage> image;
    std::string error; // why it cannot run: unreadable, refused, or the assembler's error lines
    std::string note;  // what the row should say besides: lines of a .hex that are not words
};

enum class ProgramKind { MachineCode, Source };
// The program in the text of a machine-code file or of an assembly source (UTF-8).
LoadedProgram programFromText(std::string_view text, ProgramKind kind);

struct TestResult {
    std::string name;
    bool passed = false;
    double points = 0;    // earned
    double maxPoints = 0; // the test's worth
    bool hidden = false;  // a test the students' copy leaves out
    std::string expected; // what was checked, or on a failure what failed to hold
    std::string found;
    std::string error;                      // the submission's error when it could not run
    long long phases = 0;                   // the phases the run used
    long long instructions = 0;             // the instructions among them
    // The phase of the first output that differs from the expected one. Phases are numbered from
    // 0, the first fetch after a reset: phase P is the one that P phases run before.
    std::optional<long long> firstDifferencePhase;
    std::vector<PlantSample> plant;         // the plant's steps, for plots
    std::optional<std::uint8_t> padDisplay; // the pad's digits at the end of a pad test
};

struct SubmissionResult {
    std::string file;
    double score = 0;
    double max = 0;
    std::string error; // set when the submission could not run at all
    std::string note;  // how the file was found, when that is worth a word ("link to ...")
    std::vector<TestResult> tests;
    // Graded from a students' copy: the hidden tests that were not run, not counted in max.
    std::optional<HiddenTests> notGraded;
    // What tells two submissions apart for the identical groups, as bytes compared whole: the
    // words that some run read or executed (the others set aside), and how every test's run went
    // (phases, outputs, end state, the words it touched).
    std::string readWords;
    std::string behaviour;

    bool fullMarks() const { return error.empty() && score >= max; }
};

// What a test runs: the program's words from address 00H with the test's memory changes, its
// input port, its input values, its devices and the exercise's phase limit.
RunSetup testSetup(const MachineCodeImage &image, const ExerciseTest &test, long long maxPhases);

// Whether a run met the test's expectations, with the expected and found texts; the points are
// the test's when it did. The plant's series stays with the run (runTest moves it over).
TestResult judgeRun(const ExerciseTest &test, const RunResult &run);

// Runs one test of the exercise on a loaded program: testSetup, runMachine, judgeRun.
TestResult runTest(const MachineCodeImage &image, const ExerciseTest &test, long long maxPhases,
                   const RunWatch &watch = {});

// What the program of a pad test reads of the pad: the input port at each LD 1EH, in order, in
// the grader's run of the test, over its first mostPhases phases at most. Fed to the same words
// one read at a time (InputFeed), they play the test's keys in a run without the pad. Empty for
// a test without the pad.
std::vector<std::uint8_t> padKeysRead(const MachineCodeImage &image, const ExerciseTest &test,
                                      long long maxPhases, long long mostPhases);

// Grades one program against every test; file names it in the result. A program that cannot
// run scores 0 with its reason in every test. Nothing is shared between two calls, so calls
// may run on many threads at once. A watch follows the tests' runs (see RunWatch); once its stop
// is set the result is incomplete and is to be thrown away.
SubmissionResult gradeProgram(const LoadedProgram &program, const Exercise &exercise,
                              const std::string &file, const RunWatch &watch = {});

// The steps of 5 ms that grading a program against every test takes at most: the sum of the
// tests' runSteps, which a RunWatch's count reaches when the grading ends.
long long gradingSteps(const Exercise &exercise);

// Where a run's outputs first differ from the expected ones: "3 番目の出力: 期待 03H, 結果 04H
// (フェーズ 57)", "結果 なし" for a missing value, "期待 なし" for one too many; nothing when
// they are equal.
struct OutputDifference {
    std::string text;
    std::optional<long long> phase; // of the differing value, when the run wrote one
};
std::optional<OutputDifference> firstOutputDifference(const std::vector<std::uint8_t> &expected,
                                                      const RunResult &run);

// "1FH": a byte as the device programs show it.
std::string byteText(std::uint8_t value);

} // namespace zanto
