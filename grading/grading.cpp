#include "grading/grading.h"

#include "assembler/translator.h"
#include "common/hextext.h"
#include "common/lines.h"
#include "devices/plant/plant_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zanto {

namespace {

// A found list of outputs can be as long as the run; the first values tell the story.
inline constexpr std::size_t kShownOutputs = 24;
// Plant steps are 0.2 s apart; times given in seconds compare with this much slack.
inline constexpr double kTimeSlack = 1e-6;

struct Check {
    bool ok = false;
    std::string expected;
    std::string found;
};

std::string flagText(bool on)
{
    return on ? "1" : "0";
}

// The first values of a list of `count` (of which `values` holds the first ones).
std::string bytesText(const std::vector<std::uint8_t> &values, std::size_t shown, std::size_t count)
{
    if (count == 0)
        return "(none)";
    std::string text;
    std::size_t i = 0;
    for (; i < values.size() && i < shown; ++i)
        text += (i ? " " : "") + byteText(values[i]);
    if (count > i)
        text += " ... (" + std::to_string(count) + " in all)";
    return text;
}

std::string secondsText(double seconds)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g s", seconds);
    return buffer;
}

std::string degrees(double value)
{
    return formatTenths(static_cast<float>(value));
}

std::string rangeText(const TemperatureExpect &t)
{
    return "T within " + degrees(t.lo) + " to " + degrees(t.hi);
}

bool inside(const TemperatureExpect &t, float T)
{
    return T >= t.lo && T <= t.hi;
}

Check spanCheck(const TemperatureExpect &t, const std::vector<PlantSample> &samples, double endS)
{
    const double from = t.fromS.value_or(0.0);
    const double to = t.toS.value_or(endS);
    Check check;
    check.expected = rangeText(t) + " from " + secondsText(from) + " to " + secondsText(to);
    const PlantSample *low = nullptr;
    const PlantSample *high = nullptr;
    const PlantSample *firstOutside = nullptr;
    for (const PlantSample &sample : samples) {
        if (sample.timeS < from - kTimeSlack || sample.timeS > to + kTimeSlack)
            continue;
        if (!low || sample.T < low->T)
            low = &sample;
        if (!high || sample.T > high->T)
            high = &sample;
        if (!firstOutside && !inside(t, sample.T))
            firstOutside = &sample;
    }
    if (!low) {
        check.found = "no plant step in that span (the run lasts " +
                      secondsText(samples.empty() ? 0.0 : samples.back().timeS) + ")";
        return check;
    }
    check.ok = !firstOutside;
    check.found = "T " + degrees(low->T) + " to " + degrees(high->T);
    if (firstOutside)
        check.found += ", first outside: " + degrees(firstOutside->T) + " at " +
                       secondsText(firstOutside->timeS);
    return check;
}

Check settleCheck(const TemperatureExpect &t, const std::vector<PlantSample> &samples)
{
    Check check;
    check.expected = rangeText(t) + " by " + secondsText(*t.settleS) + " and after";
    // The settling time is the first step of the last unbroken stretch inside the range.
    std::size_t first = samples.size();
    while (first > 0 && inside(t, samples[first - 1].T))
        --first;
    if (first == samples.size()) {
        check.found = samples.empty()
                          ? "no plant step"
                          : "not settled: " + degrees(samples.back().T) + " at the end (" +
                                secondsText(samples.back().timeS) + ")";
        return check;
    }
    const double settled = samples[first].timeS;
    check.ok = settled <= *t.settleS + kTimeSlack;
    check.found = "settled at " + secondsText(settled);
    if (first > 0)
        check.found += " (last outside: " + degrees(samples[first - 1].T) + " at " +
                       secondsText(samples[first - 1].timeS) + ")";
    return check;
}

// endS: when the plant's last step ends, the default end of a temperature span.
std::vector<Check> checks(const Expect &expect, const RunResult &run, double endS)
{
    std::vector<Check> all;
    auto add = [&all](bool ok, std::string expected, std::string found) {
        all.push_back({ok, std::move(expected), std::move(found)});
    };
    const MachineState &s = run.state;
    auto haltText = [&run](bool halted) {
        return halted ? "stopped at FFH after " + std::to_string(run.phases) + " phases"
                      : "still running after " + std::to_string(run.phases) + " phases";
    };
    if (expect.halted)
        add(s.halted == *expect.halted,
            *expect.halted ? "stops at FFH" : "still running at the end", haltText(s.halted));
    if (expect.outputs)
        add(static_cast<std::size_t>(run.outputCount) == expect.outputs->size() &&
                run.outputs == *expect.outputs,
            "outputs " + bytesText(*expect.outputs, SIZE_MAX, expect.outputs->size()),
            "outputs " +
                bytesText(run.outputs, kShownOutputs, static_cast<std::size_t>(run.outputCount)));
    if (expect.acc)
        add(s.acc == *expect.acc, "ACC=" + byteText(*expect.acc), "ACC=" + byteText(s.acc));
    if (expect.carry)
        add(s.carry == *expect.carry, "CARRY=" + flagText(*expect.carry),
            "CARRY=" + flagText(s.carry));
    if (expect.z)
        add(s.z == *expect.z, "Z=" + flagText(*expect.z), "Z=" + flagText(s.z));
    for (const auto &[address, byte] : expect.mem) {
        const std::string cell = "Mem[" + byteText(static_cast<std::uint8_t>(address)) + "]=";
        add(run.mem[address] == byte, cell + byteText(byte), cell + byteText(run.mem[address]));
    }
    if (expect.maxPhasesUsed)
        add(run.phases <= *expect.maxPhasesUsed,
            "at most " + std::to_string(*expect.maxPhasesUsed) + " phases", haltText(s.halted));
    if (expect.temperature) {
        if (expect.temperature->fromS || expect.temperature->toS)
            all.push_back(spanCheck(*expect.temperature, run.plant, endS));
        if (expect.temperature->settleS)
            all.push_back(settleCheck(*expect.temperature, run.plant));
    }
    if (expect.display) {
        const std::uint8_t shown = run.padDisplay.value_or(0);
        add(shown == *expect.display, "pad shows " + byteText(*expect.display),
            "pad shows " + byteText(shown));
    }
    return all;
}

std::string joined(const std::vector<std::string> &parts, const char *separator)
{
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

double plantEnd(const ExerciseTest &test)
{
    return test.plant ? double(test.plant->steps * kPlantTickMs) / 1000.0 : 0.0;
}

} // namespace

std::string byteText(std::uint8_t value)
{
    return hexText(value) + "H";
}

LoadedProgram programFromText(std::string_view text, ProgramKind kind)
{
    LoadedProgram program;
    std::string machineCode;
    if (kind == ProgramKind::Source) {
        // Lines as the assembler itself reads a source file, so that the grader runs what `asm`
        // would write.
        const std::vector<std::string_view> lines = splitLines(text);
        const Translation translation = translate(lines);
        if (translation.refused()) {
            program.error = "assembler: " + describeRefusal(translation);
            return program;
        }
        if (translation.error) {
            program.error = joined(translation.errorLines, "\n");
            return program;
        }
        // The text the assembler would write, read back as the simulator reads it: the grader
        // runs what the student would load.
        machineCode = writeMachineCode(translation.title, translation.words);
        text = machineCode;
    }
    const MachineCodeResult code = readMachineCode(text);
    if (!code.image) {
        program.error = describeEnglish(code);
        return program;
    }
    program.image = code.image;
    if (code.foreignLine && kind == ProgramKind::MachineCode) {
        // The line's beginning is enough to recognise it; cut at a character's start.
        std::string line = code.foreignText;
        if (line.size() > 40) {
            std::size_t cut = 40;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut;
            line = line.substr(0, cut) + "…";
        }
        program.note = "holds lines that are not machine code, read as 0 or as their leading "
                       "digits (line " +
                       std::to_string(code.foreignLine) + ": " + line + ")";
    }
    return program;
}

RunSetup testSetup(const MachineCodeImage &image, const ExerciseTest &test, long long maxPhases)
{
    RunSetup setup;
    for (std::size_t i = 0; i < image.words.size() && i < setup.mem.size(); ++i)
        setup.mem[i] = image.words[i];
    for (const auto &[address, byte] : test.memory)
        setup.mem[address] = byte;
    setup.input = test.input.value_or(0);
    setup.inputs = test.inputs;
    setup.maxPhases = maxPhases;
    setup.plant = test.plant;
    setup.pad = test.pad;
    // One value more than the longest list a check compares tells a longer list from an equal
    // one; the count tells the rest.
    setup.keptOutputs = test.expect.outputs ? test.expect.outputs->size() + 1 : 0;
    return setup;
}

TestResult runTest(const MachineCodeImage &image, const ExerciseTest &test, long long maxPhases,
                   const RunWatch &watch)
{
    RunSetup setup = testSetup(image, test, maxPhases);
    setup.watch = watch;
    TraceOnlyDisplay display;
    RunResult run = runMachine(setup, display);
    TestResult result = judgeRun(test, run);
    result.plant = std::move(run.plant);
    return result;
}

std::vector<std::uint8_t> padKeysRead(const MachineCodeImage &image, const ExerciseTest &test,
                                      long long maxPhases, long long mostPhases)
{
    RunSetup setup = testSetup(image, test, maxPhases);
    if (!setup.pad)
        return {};
    setup.maxPhases = std::min(setup.maxPhases, mostPhases);
    if (setup.pad->durationMs > 0)
        setup.pad->durationMs = std::min(setup.pad->durationMs, mostPhases * kPhaseMs);
    setup.keptOutputs = 0;
    setup.keptInputReads = SIZE_MAX;
    TraceOnlyDisplay display;
    return runMachine(setup, display).inputReads;
}

TestResult judgeRun(const ExerciseTest &test, const RunResult &run)
{
    TestResult result;
    result.name = test.name;
    result.maxPoints = test.points;
    const std::vector<Check> all = checks(test.expect, run, plantEnd(test));
    result.passed = true;
    for (const Check &check : all)
        result.passed = result.passed && check.ok;
    std::vector<std::string> expected, found;
    for (const Check &check : all)
        if (result.passed || !check.ok) {
            expected.push_back(check.expected);
            // Two checks can rest on one fact ("stops at FFH" and "at most 40 phases" both on
            // where the run ended): the found text tells it once.
            if (std::find(found.begin(), found.end(), check.found) == found.end())
                found.push_back(check.found);
        }
    result.expected = joined(expected, "; ");
    result.found = joined(found, "; ");
    result.points = result.passed ? test.points : 0;
    result.padDisplay = run.padDisplay;
    return result;
}

SubmissionResult gradeProgram(const LoadedProgram &program, const Exercise &exercise,
                              const std::string &file, const RunWatch &watch)
{
    SubmissionResult result;
    result.file = file;
    result.max = exercise.maxScore();
    result.error = program.error;
    result.note = program.note;
    for (const ExerciseTest &test : exercise.tests) {
        if (!program.image) {
            TestResult failed;
            failed.name = test.name;
            failed.maxPoints = test.points;
            std::vector<std::string> expected;
            for (const Check &check : checks(test.expect, RunResult{}, plantEnd(test)))
                expected.push_back(check.expected);
            failed.expected = joined(expected, "; ");
            failed.found = "not run";
            failed.error = program.error;
            result.tests.push_back(std::move(failed));
            continue;
        }
        if (watch.stop && watch.stop->load(std::memory_order_relaxed))
            break;
        result.tests.push_back(runTest(*program.image, test, exercise.maxPhases, watch));
        result.score += result.tests.back().points;
    }
    return result;
}

long long gradingSteps(const Exercise &exercise)
{
    long long steps = 0;
    for (const ExerciseTest &test : exercise.tests)
        steps += runSteps(testSetup(MachineCodeImage{}, test, exercise.maxPhases));
    return steps;
}

} // namespace zanto
