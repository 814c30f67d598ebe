#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace zanto::files {

// A write through a temporary file that is killed between naming its complete copy and renaming
// it over the target leaves that copy, named after the target with a dot and six letters or
// digits: PROG.hex.hpRxqz. Only copies of the workbench's own kinds of file count (machine-code
// and log files, and zanto-cli's reports and plots: .hex, .log, .csv, .html, .xml, .json and .png
// in any letter case), and only once they are older than kLeftoverAge, so that a save of another
// program still at work is left alone.
inline constexpr std::chrono::seconds kLeftoverAge{60};

bool isLeftoverWriteName(std::string_view fileName);

// Removes such leftovers (regular files, not links) from the folder; returns how many went.
// Failures are ignored: a leftover that stays does no harm but take room.
int removeLeftoverWrites(const std::string &folder, std::chrono::seconds minimumAge = kLeftoverAge);

} // namespace zanto::files
