#pragma once

#include <string_view>
#include <vector>

namespace zanto {

// The lines of a text file, without their line ends: CR LF, a lone LF and a lone CR each end a
// line, so that files saved with old-style CR line ends read as those with CR LF or LF do. A
// final line without a line end still counts; the empty text has no lines. Every reader of the
// workbench's text files (sources, machine-code files) splits with this one function, so that a
// file reads as the same lines wherever it is read.
std::vector<std::string_view> splitLines(std::string_view text);

} // namespace zanto
