#pragma once

// The trainers' part of the module's C interface (see zanto_web.h for the buffers): one window
// per trainer program, "ALU" and the others, each with its own time. The input holds the program
// name, then, after a line feed, the control's name, and for a text box after another line feed
// its text.

#include "web/zanto_web.h"

#ifdef __cplusplus
extern "C" {
#endif

// Opens the program's window afresh; returns its tables, or {"error"} for an unknown program.
ZANTO_EXPORT(zanto_trainer_open) const char *zanto_trainer_open(void);
ZANTO_EXPORT(zanto_trainer_close) void zanto_trainer_close(void);
// What the window shows, with "waiting" while it is in a clock wait and "changes", its count.
ZANTO_EXPORT(zanto_trainer_scene) const char *zanto_trainer_scene(void);
ZANTO_EXPORT(zanto_trainer_click) void zanto_trainer_click(void);
ZANTO_EXPORT(zanto_trainer_tick) void zanto_trainer_tick(int32_t ticked);
ZANTO_EXPORT(zanto_trainer_type) void zanto_trainer_type(void);
// The scene's message box closed by the student.
ZANTO_EXPORT(zanto_trainer_message_closed) void zanto_trainer_message_closed(void);
// The window's values as JSON (trainer_json.h), for the page to keep; null when it is not open.
ZANTO_EXPORT(zanto_trainer_save) const char *zanto_trainer_save(void);
// The window just opened takes the values kept (the text after the program's line feed);
// returns 0 when the text is no record of kept values, and the window stays as it opened.
ZANTO_EXPORT(zanto_trainer_restore) int32_t zanto_trainer_restore(void);
// Time passed for that window; returns the milliseconds until it next needs time, -1 when never.
ZANTO_EXPORT(zanto_trainer_advance) int32_t zanto_trainer_advance(int32_t ms);

#ifdef __cplusplus
}
#endif
