#pragma once

// The exercise window's watch in the module's C interface (see zanto_web.h for the buffers): a
// test of the open exercise watched in the machine shown, by the desktop's rules (WatchedTest).

#include "web/zanto_web.h"

#ifdef __cplusplus
extern "C" {
#endif

// "採点" is about to grade the words in memory now: a watch ends (step mode, its row cleared),
// and those words become the ones a watch loads.
ZANTO_EXPORT(zanto_exercise_grading) void zanto_exercise_grading(void);
// Double click or Enter on row test: the machine shown is set up for the test, and with
// firstDifference >= 0 (the detail's "firstDifference") runs at once to the phase before it.
// {"ok":true,"status","plant","watch"} (plant: the plant window is to be shown; watch as
// zanto_exercise_watch_state) or {"ok":false,"message"}
// with the box's text, when memory was edited since the last grading.
ZANTO_EXPORT(zanto_exercise_watch)
const char *zanto_exercise_watch(int32_t test, double firstDifference);
// The watch now: {"test","state","note","line","phases"} (web/core/exercise_json.h), or null.
ZANTO_EXPORT(zanto_exercise_watch_state) const char *zanto_exercise_watch_state(void);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include "core/workbench/workbench.h"

#include <cstdint>

// What the main windows' workbenches tell the watch (zanto_web.cpp passes them on).
namespace zanto::web {
void watchPhaseStarting(Workbench &bench, const MachineState &before);
void watchPhaseEnded(Workbench &bench);
void watchSteppedBack(Workbench &bench);
void watchMachineReset(Workbench &bench);
void watchInportFed(Workbench &bench, std::uint8_t value);
// Another exercise was opened: the watch is gone.
void watchDropped();
// The workbenches were made afresh: the watch is gone, and no words were graded.
void watchesForgotten();
} // namespace zanto::web
#endif
