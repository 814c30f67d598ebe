#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zanto {

// The language of every text a user reads: Japanese, the workbench's own, unless English is
// chosen by "--lang en" on the command line, else by the environment variable ZANTO_LANG, else
// by the simulator's Option menu (remembered per user). Programs started by the simulator
// inherit its choice through ZANTO_LANG.
enum class Language { Japanese, English };

inline constexpr char kLanguageOption[] = "--lang";
inline constexpr char kLanguageVariable[] = "ZANTO_LANG";

// "ja" or "en"; nothing for any other code.
std::optional<Language> languageFromCode(const QString &code);
QString languageCode(Language language);

// Takes "--lang CODE" or "--lang=CODE" out of `arguments` and returns CODE (empty when absent).
QString takeLanguageOption(QStringList &arguments);

// The option's language when it names one, else ZANTO_LANG's, else the remembered choice, else
// Japanese. An unknown code is passed over with a line on standard error.
Language chooseLanguage(const QString &option);

// The choice of the Option menu, kept with QSettings for the next start.
std::optional<Language> rememberedLanguage();
void rememberLanguage(Language language);

// Installs `language` into the application: Qt's translators for the windows and Qt's own
// texts, the lookup of the plain C++ libraries, and ZANTO_LANG for the programs started from
// here. The catalogue (zanto_en.qm) is looked for in `catalogueFolders` in order. Returns false
// when English was asked for and no catalogue was found; the texts then stay Japanese.
bool installLanguage(Language language, const QStringList &catalogueFolders);

// The language installed last (Japanese before any).
Language currentLanguage();

// What every program does first after making its QApplication: chooses the language from its
// arguments, installs it with the catalogue beside the program, and returns the arguments
// without the language option (the program's own path first, as QCoreApplication gives them).
QStringList startInChosenLanguage();

// Folders beside this program where its catalogue lies: translations/ beside the executable,
// and the one a folder up (the trainers, devices and the assembler lie in subfolders).
QStringList catalogueFoldersBesideProgram();

} // namespace zanto
