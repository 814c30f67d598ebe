#pragma once

namespace zanto {

// The parts of the class report that do not change with the class: its style sheet (screen and
// A4 print) and the script that sorts, filters and unfolds the table. The table is whole and
// readable without the script.
extern const char *const kClassReportStyle;
extern const char *const kClassReportScript;

} // namespace zanto
