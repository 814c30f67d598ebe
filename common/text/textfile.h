#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace zanto {

// Files larger than this are not text files of the workbench; they are refused unread.
inline constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;

struct TextFileRead {
    std::optional<std::string> text; // UTF-8; set on success
    QString error;                    // the system's description of the failure otherwise
};

// Reads a whole file and decodes it (UTF-8, else Shift-JIS).
TextFileRead readTextFile(const QString &path);

// Writes the file through a temporary file that replaces the old one only when every byte was
// written: a failed write leaves the old file as it was. Returns the error description, empty on
// success.
QString writeFileAtomically(const QString &path, std::string_view bytes);

} // namespace zanto
