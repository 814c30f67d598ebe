#pragma once

// The C interface of the web edition's module: everything the page calls. Texts go in through
// one input buffer (zanto_input) and come out as UTF-8, mostly JSON, in one output buffer that
// stays valid until the next call that returns text. The module holds one workbench.

#include <stdint.h>

#ifdef __wasm__
#define ZANTO_EXPORT(name) __attribute__((export_name(#name)))
#else
#define ZANTO_EXPORT(name)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A buffer of size bytes for the next text passed in.
ZANTO_EXPORT(zanto_input) char *zanto_input(int32_t size);
// Length in bytes of the text last returned.
ZANTO_EXPORT(zanto_output_length) int32_t zanto_output_length(void);

// Starts afresh: memory cleared, registers 0, step mode, clock 0.5 s, external I/O off.
ZANTO_EXPORT(zanto_start) void zanto_start(void);
ZANTO_EXPORT(zanto_diagram) const char *zanto_diagram(void);
// What the page shows now (main window, run state, devices), as JSON.
ZANTO_EXPORT(zanto_view) const char *zanto_view(void);
// Counts the changes of what zanto_view returns.
ZANTO_EXPORT(zanto_changes) uint32_t zanto_changes(void);

// Real time passed, or simulated time to run: the timers due in it run, in their order (a page
// held up for more than ten minutes skips the rest). Returns the milliseconds until the next
// timer, -1 when none runs.
ZANTO_EXPORT(zanto_advance) int32_t zanto_advance(int32_t ms);
// When the page next needs to wake: when the next timer is due, at the fastest clock once a
// picture; -1 when nothing runs.
ZANTO_EXPORT(zanto_until_next) int32_t zanto_until_next(void);

// "サイズ変更" (F5): the other main window shown, with its own machine state on the same memory;
// returns 1 when the compact window is the one shown now. zanto_view says which ("compact").
ZANTO_EXPORT(zanto_size_switch) int32_t zanto_size_switch(void);
ZANTO_EXPORT(zanto_compact_diagram) const char *zanto_compact_diagram(void);
// The compact window's input box Text16 typed into (the input holds its text), as the desktop's
// box is read: {"refused"}, why the text does not reach the input port, empty when it does.
ZANTO_EXPORT(zanto_compact_input) const char *zanto_compact_input(void);

// The help window's instruction table (help_json.h).
ZANTO_EXPORT(zanto_help) const char *zanto_help(void);

// Run control.
ZANTO_EXPORT(zanto_step_mode) void zanto_step_mode(int32_t stepmode);
ZANTO_EXPORT(zanto_runphase) void zanto_runphase(void);
ZANTO_EXPORT(zanto_reset) void zanto_reset(void);
ZANTO_EXPORT(zanto_clock) void zanto_clock(int32_t speed);
ZANTO_EXPORT(zanto_step_back) void zanto_step_back(void);
ZANTO_EXPORT(zanto_message_closed) void zanto_message_closed(void);
ZANTO_EXPORT(zanto_breakpoint) void zanto_breakpoint(int32_t address);
ZANTO_EXPORT(zanto_clear_breakpoints) void zanto_clear_breakpoints(void);

// Ports: switch bit on or off; external I/O.
ZANTO_EXPORT(zanto_switch) void zanto_switch(int32_t bit, int32_t on);
ZANTO_EXPORT(zanto_extio) void zanto_extio(int32_t on);

// Memory map: word box i typed into (the input holds its text); returns the stored word or -1
// when the text's value exceeds FFH and the word stays. The comment box typed into.
ZANTO_EXPORT(zanto_word_edit) int32_t zanto_word_edit(int32_t address);
ZANTO_EXPORT(zanto_comment_edit) void zanto_comment_edit(void);
// "新規 機械語入力": comment empty, 00H to 1DH zero.
ZANTO_EXPORT(zanto_new_program) void zanto_new_program(void);
// The catalogue of the page's language for the module's own texts (the input holds its entries,
// web/core/catalogue.h); an empty input is Japanese.
ZANTO_EXPORT(zanto_catalogue) void zanto_catalogue(void);
ZANTO_EXPORT(zanto_memory) const char *zanto_memory(int32_t twoDigits);

// Files. Load: the input holds the file name (nameLength bytes) followed by the file's text.
ZANTO_EXPORT(zanto_load_hex) const char *zanto_load_hex(int32_t nameLength);
ZANTO_EXPORT(zanto_save_hex) const char *zanto_save_hex(void);
// Assembles the source in the input; without errors its words are loaded.
ZANTO_EXPORT(zanto_assemble) const char *zanto_assemble(void);
// A source file about to be opened: the input holds its start as text (all of it, or at least
// its first zanto_source_head_bytes()), fileBytes its size. {"ok","message"}: the reason for
// refusing it before it replaces the editor's text.
ZANTO_EXPORT(zanto_screen_source) const char *zanto_screen_source(double fileBytes);
ZANTO_EXPORT(zanto_source_head_bytes) int32_t zanto_source_head_bytes(void);
// The source in the input as its .asm file is written.
ZANTO_EXPORT(zanto_source_file) const char *zanto_source_file(void);

// The source editor. Analyze: the source in the input, translated; its lines, marks and colours as
// JSON (editor_json.h), kept for the running line. Assemble and load: as zanto_assemble, and
// the machine is reset after a load. Running line: the line (from 1) of the word the machine
// fetches or executes while memory holds there the word the editor loaded; 0 for none.
ZANTO_EXPORT(zanto_analyze) const char *zanto_analyze(void);
ZANTO_EXPORT(zanto_editor_assemble) const char *zanto_editor_assemble(void);
ZANTO_EXPORT(zanto_running_line) int32_t zanto_running_line(void);

// Share links: the fragment for memory now; reading the fragment in the input.
// Share links: for memory now and the source in the input, {"fragment","sourceLeftOut"};
// reading the fragment in the input, {"present","ok","error","source"} (source null without s=).
ZANTO_EXPORT(zanto_link) const char *zanto_link(void);
ZANTO_EXPORT(zanto_open_link) const char *zanto_open_link(void);

// The I/O pad.
ZANTO_EXPORT(zanto_pad_keys) const char *zanto_pad_keys(void);
ZANTO_EXPORT(zanto_pad_show) void zanto_pad_show(int32_t shown);
ZANTO_EXPORT(zanto_pad_key) void zanto_pad_key(int32_t code);
ZANTO_EXPORT(zanto_pad_stop) void zanto_pad_stop(int32_t stopped);

// The oil plant.
ZANTO_EXPORT(zanto_plant_show) void zanto_plant_show(int32_t shown);
ZANTO_EXPORT(zanto_plant_external) void zanto_plant_external(int32_t external);
ZANTO_EXPORT(zanto_plant_raise) void zanto_plant_raise(void);
ZANTO_EXPORT(zanto_plant_lower) void zanto_plant_lower(void);
// The power box Text3 / the ambient box Text1 typed into (the input holds the text).
ZANTO_EXPORT(zanto_plant_power) void zanto_plant_power(void);
ZANTO_EXPORT(zanto_plant_ambient) void zanto_plant_ambient(void);
ZANTO_EXPORT(zanto_plant_clear_graph) void zanto_plant_clear_graph(void);
// The graph points drawn since the last call, as JSON.
ZANTO_EXPORT(zanto_plant_graph) const char *zanto_plant_graph(void);

// The exercise window. Open: the input holds the file name (nameLength bytes) followed by the
// exercise file's bytes. Both return {"ok":false,"message"} with the box's text, or the window's
// texts {"ok":true,"caption","title","status","rows":[{"passed","lamp","points","name",
// "expected","found"}]}; a file with a mistake leaves the exercise open before it. Grade: the
// program in memory now, as the file "保存" would write, against every test; its answer adds
// "result", the JSON line of zanto-cli grade --json.
ZANTO_EXPORT(zanto_exercise_open) const char *zanto_exercise_open(int32_t nameLength);
ZANTO_EXPORT(zanto_exercise_grade) const char *zanto_exercise_grade(void);

#ifdef __cplusplus
}
#endif
