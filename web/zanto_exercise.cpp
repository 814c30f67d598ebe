#include "web/zanto_exercise.h"

#include "grading/watch_view.h"
#include "web/core/exercise_json.h"
#include "web/core/json_text.h"

#include <cmath>
#include <optional>
#include <string>

using namespace zanto;
using namespace zanto::web;

// From zanto_web.cpp: the buffers, the workbench shown and the open exercise.
const char *zantoOutput(std::string text);
Workbench &zantoBench();
const Exercise *zantoExercise();

namespace {

struct Watch {
    int test = 0;
    Workbench *bench = nullptr;
    WatchedTest watched;
    long long clockWaitMs = 0; // the window's clock wait, put back at the stop
};

std::optional<Watch> g_watch;
WatchedWords g_words;

// Where a plant test's temperature is seen: the page's plant window.
std::string plantWindowName()
{
    return translate("Plant", "油温コントロール");
}

// The input switches as the student would set them, so that the port tick keeps Inport there.
void setInputPort(Workbench &bench, std::uint8_t value)
{
    bench.machine().inport = value;
    for (int bit = 0; bit < 8; ++bit)
        bench.setSwitch(bit, (value >> bit) & 1U);
}

void apply(Watch &watch, WatchedTest::Stop stop)
{
    if (stop.stepmode)
        watch.bench->setStepmode(true);
    // Unless the student chose another speed meanwhile.
    if (stop.restoreClock && watch.bench->clockWaitMs() == 0)
        watch.bench->setClockWaitMs(watch.clockWaitMs);
}

Watch *watching(Workbench &bench)
{
    return g_watch && g_watch->bench == &bench ? &*g_watch : nullptr;
}

std::string watchStateJson()
{
    if (!g_watch)
        return "null";
    return watchJson(g_watch->test, g_watch->watched,
                     watchNoteText(g_watch->watched, plantWindowName()));
}

// A grading is of the words now in memory; a watched run went on with the registers of the
// words graded before, so it ends: an automatic run stops and the input values are no longer fed.
void endWatch()
{
    if (!g_watch)
        return;
    Workbench &bench = *g_watch->bench;
    g_watch.reset();
    bench.setStepmode(true);
    bench.setInputFeed(std::nullopt);
}

} // namespace

namespace zanto::web {

void watchPhaseStarting(Workbench &bench, const MachineState &before)
{
    // The words that runs store, in either window, are the program's doing, not an edit.
    g_words.phaseStarting(before);
    if (Watch *watch = watching(bench))
        watch->watched.phaseStarting(before);
}

void watchPhaseEnded(Workbench &bench)
{
    if (Watch *watch = watching(bench))
        apply(*watch, watch->watched.phaseEnded(bench.machine(), bench.store().Mem));
}

void watchSteppedBack(Workbench &bench)
{
    if (Watch *watch = watching(bench))
        watch->watched.steppedBack(bench.machine());
}

void watchMachineReset(Workbench &bench)
{
    Watch *watch = watching(bench);
    if (!watch || watch->watched.state() == WatchedTest::State::Ended)
        return;
    apply(*watch, watch->watched.ended());
    bench.setInputFeed(std::nullopt);
}

void watchInportFed(Workbench &bench, std::uint8_t value)
{
    if (watching(bench))
        setInputPort(bench, value);
}

void watchDropped()
{
    // The input values are the test's: they are no longer fed.
    if (g_watch)
        g_watch->bench->setInputFeed(std::nullopt);
    g_watch.reset();
}

void watchesForgotten()
{
    g_watch.reset();
    g_words = {};
}

} // namespace zanto::web

extern "C" {

void zanto_exercise_grading(void)
{
    endWatch();
    Workbench &bench = zantoBench();
    g_words.remember(bench.store().Mem, bench.store().Progcomment);
}

const char *zanto_exercise_watch(int32_t test, double firstDifference)
{
    const Exercise *exercise = zantoExercise();
    if (!exercise || test < 0 || static_cast<std::size_t>(test) >= exercise->tests.size())
        return zantoOutput("{\"ok\":false,\"message\":\"\"}");
    Workbench &bench = zantoBench();
    if (g_words.editedSince(bench.store().Mem)) {
        std::string out = "{\"ok\":false,\"message\":";
        appendJsonString(out, translate("Exercise", kWatchAfterEdit.data()));
        return zantoOutput(out + '}');
    }
    if (!g_words.known())
        g_words.remember(bench.store().Mem, bench.store().Progcomment);
    endWatch();

    const ExerciseTest &chosen = exercise->tests[static_cast<std::size_t>(test)];
    std::optional<long long> difference;
    if (std::isfinite(firstDifference) && firstDifference >= 0)
        difference = static_cast<long long>(firstDifference);
    WatchedTest watched(chosen, exercise->maxPhases, g_words.program(), difference);
    const RunSetup &setup = watched.setup();
    // Step mode first: an automatic run left going would run its next phase on the words being
    // replaced. The plant is the page's own, shown and driven by the output port.
    bench.setStepmode(true);
    if (watched.externalIo() != bench.extio())
        bench.setExtio(watched.externalIo());
    if (watched.externalIo()) {
        bench.showPlant(true);
        bench.setPlantExternal(true);
    }
    bench.Machreset();
    bench.store().Mem = setup.mem;
    setInputPort(bench, setup.input);
    bench.setInputFeed(watched.inputFeed());
    bench.setStepmode(true);
    g_words.settled(bench.store().Mem);

    g_watch.emplace(Watch{test, &bench, std::move(watched), bench.clockWaitMs()});
    if (g_watch->watched.fastForwarding()) {
        bench.setClockWaitMs(0);
        bench.setStepmode(false);
    }
    std::string out = "{\"ok\":true,\"status\":";
    appendJsonString(out, watchPreparedText(chosen, g_watch->watched));
    out += ",\"plant\":";
    out += g_watch->watched.externalIo() ? "true" : "false";
    return zantoOutput(out + ",\"watch\":" + watchStateJson() + '}');
}

const char *zanto_exercise_watch_state(void)
{
    return zantoOutput(watchStateJson());
}

} // extern "C"
