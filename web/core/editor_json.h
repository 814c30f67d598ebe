#pragma once

#include "assembler/source_analysis.h"

#include <string>

namespace zanto::web {

// The source analysis as the page's editor shows it: {"lines":[{"address","listing"}],
// "marks":[{"severity","line","column","start","length","text"}], "tokens":[[line,start,length,
// "kind"]], "errors", "warnings"}; positions in UTF-16 units, as a JavaScript string counts them.
// A mnemonic's token carries its hover text too: [line, start, length, "mnemonic", "hover"].
std::string analysisJson(const SourceAnalysis &analysis);

// The class name of a token kind: "title", "comment", "label", "mnemonic", "decimal",
// "hexadecimal", "reference", "ignored".
const char *tokenKindName(TokenKind kind);

} // namespace zanto::web
