#pragma once

#include "common/files/text_file.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zanto {

// Files larger than this are not text files of the workbench; they are refused unread.
inline constexpr qint64 kMaxTextFileBytes = files::kMaxTextFileBytes;

struct TextFileRead {
    std::optional<std::string> text; // UTF-8; set on success
    QString error;        // otherwise why not, for the student (a common cause in Japanese)
    QString englishError; // and for the command line, in English
};

// Reads a whole file and decodes it (UTF-8, else Shift-JIS).
TextFileRead readTextFile(const QString &path);

// Why a write failed: for the student (Japanese) and for the command line (English). Both are
// empty when the write succeeded.
struct WriteError {
    QString message;
    QString englishMessage;
    bool failed() const { return !message.isEmpty(); }
};

// A text file (the text in UTF-8, encoded by encodeFileText) written in two steps: the
// constructor writes every byte into a temporary file beside the target, commit() then puts it
// in place of the old one. Until then, and whenever a step
// fails, the old file stays as it was; a write that is never committed leaves nothing behind.
// This lets a caller learn that a file can be written before it writes another that describes it.
// The QString face of files::PendingFileWrite.
class PendingFileWrite {
public:
    PendingFileWrite(const QString &path, std::string_view text);
    // The bytes as they are, for files that are not text (an image, a text with its own mark).
    struct Bytes {};
    PendingFileWrite(const QString &path, const QByteArray &bytes, Bytes);
    ~PendingFileWrite();
    PendingFileWrite(const PendingFileWrite &) = delete;
    PendingFileWrite &operator=(const PendingFileWrite &) = delete;

    // Set when the bytes could not be written; commit() then does nothing.
    WriteError error() const;
    WriteError commit();

private:
    files::PendingFileWrite m_write;
};

// Writes the text file through a temporary file that replaces the old one only when every byte was
// written: a failed write leaves the old file as it was.
WriteError writeFileAtomically(const QString &path, std::string_view text);
// The same for bytes written as they are.
WriteError writeBytesAtomically(const QString &path, const QByteArray &bytes);

} // namespace zanto
