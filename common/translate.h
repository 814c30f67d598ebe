#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Texts of the plain C++ libraries (the core, the translator, the grader, the trainers' and
// devices' models) in the language the user chose. Each text is written in Japanese, the
// workbench's own language, and marked so that lupdate puts it into the catalogue:
//   translate("Assembler", "アセンブルが完了しました．")   for a text used at once,
//   QT_TRANSLATE_NOOP("Assembler", "...")                for a text kept in a table and
//                                                          passed to translate where it is shown.
// A face installs the lookup into its catalogue (Qt's translators on the desktop, the page's
// data in the web edition); until then, and for every text the catalogue lacks, the Japanese
// text is returned as it is.

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace zanto {

// Looks `source` up in the catalogue under `context`; returns null when there is no entry.
using TextLookup = const char *(*)(const char *context, const char *source);

// Installs the face's lookup; null returns every text in Japanese again.
void setTextLookup(TextLookup lookup);

// `source` in the chosen language (lupdate extracts calls by this name).
std::string translate(const char *context, const char *source);

// Each line of `text` (lines end in CR LF or LF) looked up on its own, for texts built of
// lines such as the engine's traces; lines the catalogue lacks stay as they are.
std::string translateLines(const char *context, std::string_view text);

// `pattern` (a translated text) with %1, %2, ... replaced by `arguments` in order, so that each
// language puts the numbers and names where its sentence wants them:
//   fill(translate("Assembler", "アドレス%1に文法エラーがあります．"), {address})
std::string fill(const std::string &pattern, std::initializer_list<std::string> arguments);

} // namespace zanto
