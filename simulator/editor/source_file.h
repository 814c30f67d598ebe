#pragma once

#include "common/text/textfile.h"

#include <QString>

#include <optional>

namespace zanto {

// An assembly source is a small text: anything larger is not one, and is refused unread.
inline constexpr qint64 kMaxSourceFileBytes = 1024 * 1024;

struct SourceFileRead {
    std::optional<QString> text; // line ends as read; set when the whole file is a source
    QString error;               // otherwise why not, in Japanese
};

// Reads a source for the editor: UTF-8, else Shift-JIS; a file too large, one holding control
// characters (a binary file) or bytes that neither encoding reads is refused whole.
SourceFileRead readSourceFile(const QString &path);

// The text as the workbench writes sources: UTF-8, every line ended by CR LF, the file replaced
// whole or not at all.
WriteError writeSourceFile(const QString &path, const QString &text);

// The text typed since the last save is kept beside the source in this file until it is saved
// or thrown away: PROG.asm gives .PROG.asm.recovery.
QString recoveryPathFor(const QString &sourcePath);

} // namespace zanto
