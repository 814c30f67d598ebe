#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zanto::files {

// Files larger than this are not text files of the workbench; they are refused unread.
inline constexpr long long kMaxTextFileBytes = 16 * 1024 * 1024;

struct TextFileRead {
    std::optional<std::string> text; // UTF-8; set on success
    std::string error;        // otherwise why not, for the student (a common cause in Japanese)
    std::string englishError; // and for the command line, in English
};

// Reads a whole file and decodes it (UTF-8, else Shift-JIS). Paths are the system's bytes.
TextFileRead readTextFile(const std::string &path);

// Why a write failed: for the student (Japanese) and for the command line (English). Both are
// empty when the write succeeded.
struct WriteError {
    std::string message;
    std::string englishMessage;
    bool failed() const { return !message.empty(); }
};

// A file written in two steps: the constructor writes every byte into a temporary file beside the
// target (named after it with a dot and six letters or digits), commit() then renames it over the
// old one. Until then, and whenever a step fails, the old file stays as it was; a write that is
// never committed leaves nothing behind. A target that is a symbolic link has the file it names
// replaced; an existing file's permissions carry over (its owner may write the new one).
class PendingFileWrite {
public:
    // The text (UTF-8) as encodeFileText gives it.
    PendingFileWrite(const std::string &path, std::string_view text);
    // The bytes as they are, for files that are not text (an image, a text with its own mark).
    struct Bytes {};
    PendingFileWrite(const std::string &path, std::string_view bytes, Bytes);
    ~PendingFileWrite();
    PendingFileWrite(const PendingFileWrite &) = delete;
    PendingFileWrite &operator=(const PendingFileWrite &) = delete;

    // Set when the bytes could not be written; commit() then does nothing.
    const WriteError &error() const { return m_error; }
    WriteError commit();

private:
    void start(const std::string &path, std::string_view bytes);
    void discard();

    int m_fd = -1;
    std::string m_temporaryPath;
    std::string m_finalPath;
    WriteError m_error;
};

// The file written through a temporary file that replaces the old one only when every byte was
// written: a failed write leaves the old file as it was.
WriteError writeFileAtomically(const std::string &path, std::string_view text);
WriteError writeBytesAtomically(const std::string &path, std::string_view bytes);

} // namespace zanto::files
