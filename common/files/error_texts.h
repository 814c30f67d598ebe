#pragma once

#include <string>

namespace zanto::files {

// What a student reads when a file operation fails: the cause in Japanese, not in the system's
// English. Covers the error numbers that opening, reading, writing and listing files and
// starting programs commonly fail with; for any other the system's own text stands.

// The Japanese text of an error number; empty for one this table does not hold.
std::string japaneseErrorText(int errorNumber);

// The system's own text of an error number, worded as the Qt programs word it.
std::string systemErrorText(int errorNumber);

// The description of an error number for the student: Japanese where the table holds it,
// otherwise the system's text.
std::string errorText(int errorNumber);

// A failure description (the system's text of an error number, perhaps after the name of the
// failing call: "execve: No such file or directory") with the system's text put in Japanese where
// the table holds it; any other description unchanged.
std::string japaneseFailure(const std::string &description);

} // namespace zanto::files
