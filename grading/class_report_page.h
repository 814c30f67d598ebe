#pragma once

namespace zanto {

// The parts of the class report that do not change with the class: its style sheet (screen and
// A4 print) and the script that lays out the rows in view from the page's data, and sorts,
// filters and unfolds them.
extern const char *const kClassReportStyle;
extern const char *const kClassReportScript;

} // namespace zanto
