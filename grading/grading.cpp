#include "grading/grading.h"

#include "assembler/translator.h"
#include "common/hextext.h"
#include "common/lines.h"
#include "common/translate.h"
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
// Stores compared with the reference solution's run: where a run first goes wrong is early.
inline constexpr std::size_t kComparedStores = 4096;

struct Check {
    bool ok = false;
    std::string expected;
    std::string found;
    std::optional<long long> phase; // where the run first went wrong, when known
};

// "03H": two digits, as the first difference names a byte.
std::string twoDigitByte(std::uint8_t value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02XH", value);
    return buffer;
}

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
    if (expect.outputs) {
        const auto difference = firstOutputDifference(*expect.outputs, run);
        std::string found = "outputs " + bytesText(run.outputs, kShownOutputs,
                                                   static_cast<std::size_t>(run.outputCount));
        if (difference)
            found += "; " + difference->text;
        add(!difference, "outputs " + bytesText(*expect.outputs, SIZE_MAX, expect.outputs->size()),
            std::move(found));
        if (difference)
            all.back().phase = difference->phase;
    }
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

std::optional<OutputDifference> firstOutputDifference(const std::vector<std::uint8_t> &expected,
                                                      const RunResult &run)
{
    const std::size_t count = static_cast<std::size_t>(run.outputCount);
    std::size_t i = 0;
    while (i < expected.size() && i < run.outputs.size() && expected[i] == run.outputs[i])
        ++i;
    if (i == expected.size() && count == expected.size())
        return std::nullopt;
    OutputDifference difference;
    const bool written = i < run.outputs.size();
    const std::string none = translate("Exercise", "なし");
    const std::string want = i < expected.size() ? twoDigitByte(expected[i]) : none;
    const std::string got = written ? twoDigitByte(run.outputs[i]) : none;
    difference.text = fill(translate("Exercise", "%1 番目の出力: 期待 %2, 結果 %3"),
                           {std::to_string(i + 1), want, got});
    if (written && i < run.outputPhases.size()) {
        difference.phase = run.outputPhases[i];
        difference.text += fill(translate("Exercise", " (フェーズ %1)"),
                                {std::to_string(*difference.phase)});
    }
    return difference;
}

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

namespace {

// How a run went, as bytes that only equality reads: two runs that behaved the same give the same.
template <class T> void appendRaw(std::string &to, const T &value)
{
    to.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void appendBehaviour(std::string &to, const RunResult &run)
{
    appendRaw(to, run.phases);
    appendRaw(to, run.outputCount);
    to.append(run.outputs.begin(), run.outputs.end());
    const std::uint8_t flags = (run.state.halted ? 1 : 0) | (run.state.carry ? 2 : 0) |
                               (run.state.z ? 4 : 0) | (run.padDisplay ? 8 : 0);
    appendRaw(to, flags);
    appendRaw(to, run.state.acc);
    appendRaw(to, run.padDisplay.value_or(0));
    // Only the words the run touched: a word it never read or wrote says nothing of the run.
    const std::uint32_t touched = run.readAddresses | run.writtenAddresses;
    appendRaw(to, touched);
    for (int address = 0; address < kMemoryWords; ++address)
        to.push_back(static_cast<char>((touched >> address) & 1U ? run.mem[address] : 0));
    if (!run.plant.empty())
        appendRaw(to, run.plant.back().T);
}

// "Mem[06H]=05H", "OUT=05H", or "(none)".
std::string storeText(const StoreEvent *store)
{
    if (!store)
        return "(none)";
    return (store->address == kOutputPortAddress ? std::string("OUT")
                                                 : "Mem[" + twoDigitByte(store->address) + "]") +
           "=" + twoDigitByte(store->value);
}

// Where a failed run first stored otherwise than the reference solution did on the same test.
void compareWithReference(const MachineCodeImage &reference, const ExerciseTest &test,
                          long long maxPhases, const RunResult &run, TestResult &result)
{
    RunSetup setup = testSetup(reference, test, maxPhases);
    setup.keptStores = run.stores.size() + 1;
    TraceOnlyDisplay display;
    const RunResult ref = runMachine(setup, display);
    std::size_t i = 0;
    while (i < run.stores.size() && i < ref.stores.size() &&
           run.stores[i].address == ref.stores[i].address &&
           run.stores[i].value == ref.stores[i].value)
        ++i;
    if (i == run.stores.size() && i == ref.stores.size())
        return;
    const StoreEvent *mine = i < run.stores.size() ? &run.stores[i] : nullptr;
    const StoreEvent *theirs = i < ref.stores.size() ? &ref.stores[i] : nullptr;
    // A store missing from a run cut short by the kept count says nothing.
    if (!mine && run.stores.size() == kComparedStores)
        return;
    const long long phase = mine ? mine->phase : run.phases;
    result.found += "; first store unlike the reference solution's: " + storeText(mine) +
                    ", reference " + storeText(theirs) + " (phase " + std::to_string(phase) + ")";
    if (mine && (!result.firstDifferencePhase || phase < *result.firstDifferencePhase))
        result.firstDifferencePhase = phase;
}

TestResult runTest(const MachineCodeImage &image, const ExerciseTest &test, long long maxPhases,
                   const RunWatch &watch, std::uint32_t *readAddresses, std::string *behaviour,
                   const MachineCodeImage *reference = nullptr)
{
    RunSetup setup = testSetup(image, test, maxPhases);
    setup.watch = watch;
    if (reference)
        setup.keptStores = kComparedStores;
    TraceOnlyDisplay display;
    RunResult run = runMachine(setup, display);
    TestResult result = judgeRun(test, run);
    result.plant = std::move(run.plant);
    if (reference && !result.passed && !run.stopped)
        compareWithReference(*reference, test, maxPhases, run, result);
    if (readAddresses)
        *readAddresses |= run.readAddresses;
    if (behaviour)
        appendBehaviour(*behaviour, run);
    return result;
}

} // namespace

TestResult runTest(const MachineCodeImage &image, const ExerciseTest &test, long long maxPhases,
                   const RunWatch &watch)
{
    return runTest(image, test, maxPhases, watch, nullptr, nullptr);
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
    result.hidden = test.hidden;
    const std::vector<Check> all = checks(test.expect, run, plantEnd(test));
    result.passed = true;
    for (const Check &check : all)
        result.passed = result.passed && check.ok;
    std::vector<std::string> expected, found;
    for (const Check &check : all)
        if (!check.ok && check.phase && !result.firstDifferencePhase)
            result.firstDifferencePhase = check.phase;
    for (const Check &check : all)
        if (result.passed || !check.ok) {
            expected.push_back(check.expected);
            // Two checks can rest on one fact ("stops at FFH" and "at most 40 phases" both on
            // where the run ended): the found text tells it once.
            if (std::find(found.begin(), found.end(), check.found) == found.end())
                found.push_back(check.found);
        }
    result.expected = joined(expected, "; ");
    if (!test.expectedNote.empty())
        result.expected += " (" + test.expectedNote + ")";
    result.found = joined(found, "; ");
    result.points = result.passed ? test.points : 0;
    result.padDisplay = run.padDisplay;
    result.phases = run.phases;
    result.instructions = run.counts.instructions;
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
    result.notGraded = exercise.studentCopy;
    std::uint32_t read = 0;
    for (const ExerciseTest &test : exercise.tests) {
        if (!program.image) {
            TestResult failed;
            failed.name = test.name;
            failed.maxPoints = test.points;
            failed.hidden = test.hidden;
            std::vector<std::string> expected;
            for (const Check &check : checks(test.expect, RunResult{}, plantEnd(test)))
                expected.push_back(check.expected);
            failed.expected = joined(expected, "; ");
            if (!test.expectedNote.empty())
                failed.expected += " (" + test.expectedNote + ")";
            failed.found = "not run";
            failed.error = program.error;
            result.tests.push_back(std::move(failed));
            continue;
        }
        if (watch.stop && watch.stop->load(std::memory_order_relaxed))
            break;
        result.tests.push_back(runTest(*program.image, test, exercise.maxPhases, watch, &read,
                                       &result.behaviour,
                                       exercise.reference ? &*exercise.reference : nullptr));
        result.score += result.tests.back().points;
    }
    if (program.image) {
        // The read mask, then each word read (0 for the others).
        appendRaw(result.readWords, read);
        for (int address = 0; address < kMachineCodeWords; ++address) {
            const bool used = (read >> address) & 1U;
            const std::size_t at = std::size_t(address);
            result.readWords.push_back(static_cast<char>(
                used && at < program.image->words.size() ? program.image->words[at] : 0));
        }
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
