#include "web/zanto_web.h"

#include "assembler/source_analysis.h"
#include "assembler/translator.h"
#include "common/hextext.h"
#include "common/translate.h"
#include "core/machine/running_word.h"
#include "core/workbench/port_rule.h"
#include "core/workbench/workbench.h"
#include "devices/pad/pad_model.h"
#include "grading/exercise.h"
#include "grading/exercise_view.h"
#include "grading/grade_report.h"
#include "grading/grading.h"
#include "web/core/catalogue.h"
#include "web/core/diagram_json.h"
#include "web/core/editor_json.h"
#include "web/core/exercise_json.h"
#include "web/core/help_json.h"
#include "web/core/json_text.h"
#include "web/core/panel_json.h"
#include "web/core/program_files.h"
#include "web/core/share_link.h"
#include "web/zanto_exercise.h"

#include <atomic>
#include <memory>
#include <string>

using namespace zanto;
using namespace zanto::web;

namespace {

// Hears a workbench for the editor's running line and for the exercise window's watch.
class RunningWordListener : public WorkbenchListener {
public:
    void phaseStarting(const MachineState &before) override
    {
        running.phaseStarting(before);
        watchPhaseStarting(*bench, before);
    }
    void phaseEnded() override
    {
        atRest();
        watchPhaseEnded(*bench);
    }
    void steppedBack() override
    {
        atRest();
        watchSteppedBack(*bench);
    }
    void machineWasReset() override
    {
        atRest();
        watchMachineReset(*bench);
    }
    void inportFed(std::uint8_t value) override { watchInportFed(*bench, value); }

    Workbench *bench = nullptr;
    RunningWord running;

private:
    void atRest()
    {
        if (bench)
            running.rest(bench->machine());
    }
};

RunningWordListener g_fullWords;
RunningWordListener g_compactWords;

std::unique_ptr<Workbench> listened(std::unique_ptr<Workbench> bench, RunningWordListener &words)
{
    words = {};
    words.bench = bench.get();
    bench->setListener(&words);
    return bench;
}

// The full window's workbench and, once "サイズ変更" first asks for it, the compact window's,
// on the same memory; g_bench is the one shown, which the page runs and paints.
std::unique_ptr<Workbench> g_full = listened(std::make_unique<Workbench>(), g_fullWords);
std::unique_ptr<Workbench> g_compact;
Workbench *g_bench = g_full.get();
SourceAnalysis g_analysis;
EditorLoad g_loaded;

RunningWordListener &runningWords()
{
    return g_bench == g_full.get() ? g_fullWords : g_compactWords;
}
std::optional<Exercise> g_exercise;
std::string g_exerciseFile;
std::string g_input;
std::string g_output;

std::string_view input()
{
    return g_input;
}

const char *output(std::string text)
{
    g_output = std::move(text);
    return g_output.c_str();
}


const char *flag(bool on)
{
    return on ? "true" : "false";
}

// The exercise window's texts for the open exercise: caption, title, the line under the rows and
// one row per test, graded by result or not yet (null).
std::string exerciseViewJson(const SubmissionResult *result, const std::string &status)
{
    std::string out = "{\"ok\":true,\"caption\":";
    appendJsonString(out, exerciseCaption(g_exerciseFile, result));
    out += ",\"title\":";
    appendJsonString(out, exerciseTitle(*g_exercise));
    out += ",\"status\":";
    appendJsonString(out, status);
    out += ",\"rows\":[";
    for (std::size_t i = 0; i < g_exercise->tests.size(); ++i) {
        const TestResult *tested = result && i < result->tests.size() ? &result->tests[i] : nullptr;
        const TestRowTexts row = testRowTexts(g_exercise->tests[i], tested);
        out += i ? ",{\"passed\":" : "{\"passed\":";
        out += row.passed ? flag(*row.passed) : "null";
        for (const auto &[key, text] : {std::pair{"lamp", &row.lamp},
                                        {"points", &row.points},
                                        {"name", &row.name},
                                        {"expected", &row.expected},
                                        {"found", &row.found}}) {
            out += ",\"";
            out += key;
            out += "\":";
            appendJsonString(out, *text);
        }
        out += '}';
    }
    return out + "],\"details\":" + exerciseDetailsJson(*g_exercise, result) + '}';
}

std::string padJson(const Workbench &bench)
{
    std::string out = "{\"Text4\":";
    appendJsonString(out, hexH(bench.padKey()));
    out += ",\"Text5\":";
    appendJsonString(out, hexH(bench.padDisplay()));
    out += ",\"Text6\":";
    appendJsonString(out, bench.padText());
    // Shape2 is the digit of the high four bits, Shape1 of the low four.
    out += ",\"lit\":[";
    bool first = true;
    for (int segment = 0; segment < kSegments; ++segment)
        for (const auto &[shape, digit] : {std::pair{"Shape2", bench.padDisplay() >> 4},
                                           std::pair{"Shape1", bench.padDisplay() & 0x0F}})
            if (segmentLit(digit, segment)) {
                out += first ? "\"" : ",\"";
                first = false;
                out += shape;
                out += '_' + std::to_string(segment) + '"';
            }
    out += "]}";
    return out;
}

std::string rgbJson(Rgb c)
{
    return "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "]";
}

std::string plantJson(const Workbench &bench)
{
    const PlantModel &plant = bench.plant();
    std::string out = "{\"Text2\":";
    appendJsonString(out, formatTenths(plant.T));
    out += ",\"Text3\":";
    appendJsonString(out, formatTenths(plant.P));
    out += ",\"Text4\":";
    appendJsonString(out, plant.external ? hexText(plant.sensor) + "H" : "----");
    out += ",\"Text5\":";
    appendJsonString(out, plant.external ? hexText(plant.heater) + "H" : "----");
    out += ",\"external\":";
    out += flag(plant.external);
    out += ",\"oil\":" + rgbJson(oilColour(plant.T));
    out += ",\"coil\":" + rgbJson(coilColour(plant.P));
    out += '}';
    return out;
}

// How far a grading has come, told to the host at every watch point of its runs: the page's
// grading worker posts it to the exercise window's progress bar. Natively nothing listens.
#ifdef __wasm__
__attribute__((import_module("zanto"), import_name("progress"))) void hostProgress(double done,
                                                                                  double total);
#else
void hostProgress(double, double) {}
#endif

} // namespace

// The buffers, for the other parts of the interface (zanto_trainers.cpp).
std::string_view zantoInput()
{
    return g_input;
}

const char *zantoOutput(std::string text)
{
    return output(std::move(text));
}

// The machine shown and the open exercise, for the watch (zanto_exercise.cpp).
Workbench &zantoBench()
{
    return *g_bench;
}

const Exercise *zantoExercise()
{
    return g_exercise ? &*g_exercise : nullptr;
}

extern "C" {

char *zanto_input(int32_t size)
{
    g_input.assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    return g_input.data();
}

int32_t zanto_output_length(void)
{
    return static_cast<int32_t>(g_output.size());
}

void zanto_start(void)
{
    watchesForgotten();
    g_compact.reset();
    g_full = listened(std::make_unique<Workbench>(), g_fullWords);
    g_bench = g_full.get();
    g_loaded.clear();
}

const char *zanto_diagram(void)
{
    return output(diagramJson());
}

const char *zanto_view(void)
{
    const Workbench &bench = *g_bench;
    const bool compact = &bench == g_compact.get();
    std::string out = "{\"compact\":";
    out += flag(compact);
    out += ",\"panel\":" + (compact ? compactPanelJson(bench.panel()) : panelJson(bench.panel()));
    out += ",\"run\":{\"stepmode\":";
    out += flag(bench.stepmode());
    out += ",\"clock\":" + std::to_string(bench.clockSpeed());
    out += ",\"running\":";
    out += flag(bench.phaseRunning());
    out += ",\"halted\":";
    out += flag(bench.machine().halted);
    out += ",\"canStepBack\":";
    out += flag(bench.canStepBack());
    out += ",\"message\":";
    if (bench.messagePending())
        appendJsonString(out, kPcLimitMessage);
    else
        out += "null";
    out += ",\"extio\":";
    out += flag(bench.extio());
    out += ",\"switches\":" + std::to_string(bench.Swbits());
    out += ",\"now\":" + std::to_string(bench.now());
    out += ",\"phases\":" + std::to_string(bench.phases());
    out += ",\"counts\":";
    appendJsonString(out, runCountsText(bench.counts()));
    // The machine as it stands, which the boxes show only at their next redraw.
    const MachineState &m = bench.machine();
    out += "},\"machine\":{\"pc\":" + std::to_string(m.pc) + ",\"acc\":" + std::to_string(m.acc) +
           ",\"alu\":" + std::to_string(m.alu) + ",\"ir\":" + std::to_string(m.ir) +
           ",\"carry\":" + flag(m.carry) + ",\"z\":" + flag(m.z) +
           ",\"outport\":" + std::to_string(m.outport) + ",\"inport\":" + std::to_string(m.inport) +
           ",\"fetchphase\":" + flag(m.fetchphase) + ",\"halted\":" + flag(m.halted) + ",\"mem\":[";
    for (int i = 0; i < kMemoryWords; ++i)
        out += (i ? "," : "") + std::to_string(bench.store().Mem[static_cast<std::size_t>(i)]);
    out += "]},\"port\":";
    appendJsonString(out, bench.portText());
    out += ",\"pad\":";
    out += bench.padShown() ? padJson(bench) : "null";
    out += ",\"plant\":";
    out += bench.plantShown() ? plantJson(bench) : "null";
    out += '}';
    return output(std::move(out));
}

uint32_t zanto_changes(void)
{
    return static_cast<uint32_t>(g_bench->changes());
}

int32_t zanto_size_switch(void)
{
    // The window left is reset and stands still; the one shown goes on from its own state.
    // Unlike the desktop's first switch, memory stays: the student's program is not cleared.
    Workbench &left = *g_bench;
    left.Machreset();
    if (&left == g_full.get()) {
        if (!g_compact)
            g_compact = listened(
                std::make_unique<Workbench>(g_full->store(), PanelVariant::Compact),
                g_compactWords);
        g_bench = g_compact.get();
    } else {
        g_bench = g_full.get();
    }
    g_bench->setStepmode(g_bench->stepmode());
    return g_bench == g_compact.get() ? 1 : 0;
}

const char *zanto_help(void)
{
    return output(helpJson());
}

const char *zanto_compact_diagram(void)
{
    return output(compactDiagramJson());
}

const char *zanto_compact_input(void)
{
    const bool fits = g_compact ? g_compact->typeInport(input()) : true;
    std::string out = "{\"refused\":";
    appendJsonString(out, fits ? std::string() : translate("Simulator", kTypedInportRefused));
    return output(out + '}');
}

int32_t zanto_advance(int32_t ms)
{
    g_bench->advance(ms);
    return static_cast<int32_t>(g_bench->untilNextEvent());
}

int32_t zanto_until_next(void)
{
    return static_cast<int32_t>(g_bench->untilNextWake());
}

void zanto_step_mode(int32_t stepmode)
{
    g_bench->setStepmode(stepmode != 0);
}

void zanto_runphase(void)
{
    g_bench->runphase();
}

void zanto_reset(void)
{
    g_bench->Machreset();
}

void zanto_clock(int32_t speed)
{
    g_bench->setClockSpeed(speed);
}

void zanto_step_back(void)
{
    g_bench->stepBack();
}

void zanto_message_closed(void)
{
    g_bench->messageClosed();
}

void zanto_breakpoint(int32_t address)
{
    g_bench->toggleBreakpoint(address);
}

void zanto_clear_breakpoints(void)
{
    g_bench->clearBreakpoints();
}

void zanto_switch(int32_t bit, int32_t on)
{
    g_bench->setSwitch(bit, on != 0);
}

void zanto_extio(int32_t on)
{
    g_bench->setExtio(on != 0);
}

int32_t zanto_word_edit(int32_t address)
{
    if (address < 0 || address >= kProgramWords)
        return -1;
    const std::uint32_t value = Hexvalue(input());
    if (value > 0xFF)
        return -1;
    g_bench->store().Mem[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(value);
    return static_cast<int32_t>(value);
}

void zanto_comment_edit(void)
{
    g_bench->store().Progcomment.assign(input());
}

void zanto_catalogue(void)
{
    useCatalogue(input());
}

void zanto_new_program(void)
{
    g_bench->store().Progcomment.clear();
    g_bench->store().clearProgramArea();
    g_bench->clearHistory();
}

const char *zanto_memory(int32_t twoDigits)
{
    return output(memoryMapJson(*g_bench, twoDigits != 0));
}

const char *zanto_load_hex(int32_t nameLength)
{
    const std::string_view all = input();
    const std::size_t split =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(nameLength, 0)), all.size());
    const LoadOutcome outcome = loadMachineCode(*g_bench, all.substr(0, split), all.substr(split));
    std::string out = "{\"ok\":";
    out += flag(outcome.ok);
    out += ",\"error\":";
    appendJsonString(out, outcome.error);
    out += ",\"words\":" + std::to_string(outcome.words) + '}';
    return output(std::move(out));
}

const char *zanto_save_hex(void)
{
    return output(saveMachineCode(*g_bench));
}

const char *zanto_assemble(void)
{
    const AssembleOutcome outcome = assembleSource(input());
    int loaded = 0;
    if (!outcome.machineCode.empty()) {
        const LoadOutcome load = loadMachineCode(*g_bench, {}, outcome.machineCode);
        loaded = load.words;
    }
    std::string out = "{\"refused\":";
    out += flag(outcome.refused);
    out += ",\"error\":";
    out += flag(outcome.error);
    out += ",\"message\":";
    appendJsonString(out, outcome.message);
    out += ",\"warning\":";
    appendJsonString(out, outcome.warning);
    out += ",\"listing\":";
    appendJsonString(out, outcome.listing);
    out += ",\"machineCode\":";
    appendJsonString(out, outcome.machineCode);
    out += ",\"words\":" + std::to_string(loaded) + '}';
    return output(std::move(out));
}

const char *zanto_analyze(void)
{
    g_analysis = analyzeSource(input());
    return output(analysisJson(g_analysis));
}

const char *zanto_editor_assemble(void)
{
    g_analysis = analyzeSource(input());
    const std::string answer = zanto_assemble();
    if (!g_analysis.hasErrors()) {
        g_loaded.take(g_analysis.translation);
        g_bench->Machreset();
    }
    return output(answer);
}

int32_t zanto_running_line(void)
{
    return g_loaded.lineOf(runningWords().running.address(), g_bench->store().Mem.data(),
                           g_analysis);
}

const char *zanto_screen_source(double fileBytes)
{
    const SourceScreening screening = screenSourceFile(input(), fileBytes);
    std::string out = "{\"ok\":";
    out += flag(screening.ok);
    out += ",\"message\":";
    appendJsonString(out, screening.message);
    return output(out + '}');
}

int32_t zanto_source_head_bytes(void)
{
    return static_cast<int32_t>(kMaxSourceBytes + 1);
}

const char *zanto_source_file(void)
{
    return output(sourceFileText(input()));
}

const char *zanto_link(void)
{
    const Workbench &bench = *g_bench;
    const MadeLink made = makeShareLink(bench.store().Mem, bench.store().Progcomment,
                                        bench.clockSpeed(), input());
    std::string out = "{\"fragment\":";
    appendJsonString(out, made.fragment);
    out += ",\"sourceLeftOut\":";
    out += flag(made.sourceLeftOut);
    return output(out + '}');
}

const char *zanto_open_link(void)
{
    const LinkReading reading = readShareLink(input());
    if (reading.ok) {
        ProgramStore &store = g_bench->store();
        for (int i = 0; i < kProgramWords; ++i)
            store.Mem[static_cast<std::size_t>(i)] =
                reading.program.words[static_cast<std::size_t>(i)];
        store.Progcomment = reading.program.comment;
        g_bench->clearHistory();
        g_bench->setClockSpeed(reading.program.clockSpeed);
    }
    std::string out = "{\"present\":";
    out += flag(reading.present);
    out += ",\"ok\":";
    out += flag(reading.ok);
    out += ",\"error\":";
    appendJsonString(out, reading.error);
    out += ",\"source\":";
    if (reading.ok && reading.program.source)
        appendJsonString(out, *reading.program.source);
    else
        out += "null";
    out += '}';
    return output(std::move(out));
}

const char *zanto_pad_keys(void)
{
    std::string out = "{\"digits\":[";
    for (int digit = 0; digit < kPadDigitKeys; ++digit)
        out += (digit ? "," : "") + std::to_string(digitKeyCode(digit));
    out += "],\"functions\":[";
    for (int index = 0; index < kPadFunctionKeys; ++index) {
        out += index ? ",{\"caption\":" : "{\"caption\":";
        appendJsonString(out, kPadFunctionCaptions[index]);
        out += ",\"code\":" + std::to_string(functionKeyCode(index)) + '}';
    }
    out += "]}";
    return output(std::move(out));
}

void zanto_pad_show(int32_t shown)
{
    g_bench->showPad(shown != 0);
}

void zanto_pad_key(int32_t code)
{
    g_bench->setPadKey(static_cast<std::uint8_t>(code & 0xFF));
}

void zanto_pad_stop(int32_t stopped)
{
    g_bench->setPadStopped(stopped != 0);
}

void zanto_plant_show(int32_t shown)
{
    g_bench->showPlant(shown != 0);
}

void zanto_plant_external(int32_t external)
{
    g_bench->setPlantExternal(external != 0);
}

void zanto_plant_raise(void)
{
    g_bench->plant().raise();
}

void zanto_plant_lower(void)
{
    g_bench->plant().lower();
}

void zanto_plant_power(void)
{
    g_bench->plant().powerTextChanged(input());
}

void zanto_plant_ambient(void)
{
    g_bench->plant().ambientTextChanged(input());
}

void zanto_plant_clear_graph(void)
{
    g_bench->clearGraph();
}

const char *zanto_plant_graph(void)
{
    std::string out = "[";
    bool first = true;
    char number[64];
    for (const Workbench::GraphPoint &p : g_bench->takeGraphPoints()) {
        std::snprintf(number, sizeof number, "[%d,%.3f,%.3f,%d]", p.n, p.x, p.y, p.restart ? 1 : 0);
        out += first ? "" : ",";
        out += number;
        first = false;
    }
    out += ']';
    return output(std::move(out));
}

const char *zanto_exercise_open(int32_t nameLength)
{
    const std::string_view all = input();
    const std::size_t split =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(nameLength, 0)), all.size());
    std::string name(all.substr(0, split));
    ExerciseRead read = parseExercise(all.substr(split), name);
    // The page reads one file: a reference solution in a file beside it is out of its reach.
    if (read.exercise && !read.exercise->referenceFile.empty()) {
        read.error = name + ": key reference: " + read.exercise->referenceFile +
                     ": the page reads no file beside the exercise; give the reference's words";
        read.exercise.reset();
    }
    if (!read.exercise) {
        // A file with a mistake leaves the exercise open before it as it was.
        std::string out = "{\"ok\":false,\"message\":";
        appendJsonString(out, translate("Exercise", kExerciseNotOpened.data()) + '\n' + read.error);
        return output(out + '}');
    }
    watchDropped();
    g_exercise = std::move(read.exercise);
    g_exerciseFile = std::move(name);
    return output(exerciseViewJson(nullptr, translate("Exercise", kGradePrompt.data())));
}

const char *zanto_exercise_grade(void)
{
    if (!g_exercise) {
        std::string out = "{\"ok\":false,\"message\":";
        appendJsonString(out, translate("Exercise", kNoExerciseOpen.data()));
        return output(out + '}');
    }
    // The words of 00H to 1DH with the comment, as the machine-code file "保存" writes.
    const LoadedProgram program =
        programFromText(saveMachineCode(*g_bench), ProgramKind::MachineCode);
    std::atomic<long long> steps{0};
    const double total = static_cast<double>(gradingSteps(*g_exercise));
    RunWatch watch;
    watch.steps = &steps;
    watch.poll = [&steps, total] { hostProgress(static_cast<double>(steps.load()), total); };
    const SubmissionResult result = gradeProgram(program, *g_exercise, "Mem", watch);
    std::string status = gradedMemoryText(result);
    if (const std::string hidden = hiddenTestsText(result); !hidden.empty())
        status += "\n" + hidden;
    std::string out = exerciseViewJson(&result, status);
    std::string line = jsonLine(result);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    out.back() = ',';
    return output(out + "\"result\":" + line + '}');
}

} // extern "C"
