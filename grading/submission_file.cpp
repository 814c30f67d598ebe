#include "grading/submission_file.h"

#include "common/text/decode.h"
#include "common/text/textfile.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zanto {

namespace {

std::string systemError(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

struct FileBytes {
    QByteArray bytes;
    std::string error; // set on failure
};

// Reads the file by the bytes of its name, which need not be valid UTF-8. Opened without
// waiting, so that a pipe put in place of a file is refused rather than waited for.
FileBytes readSubmissionBytes(const std::string &path, bool followLink)
{
    FileBytes read;
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        read.error = errno == ELOOP && !followLink ? "a link where a file was found"
                                                   : "cannot read: " + systemError(errno);
        return read;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        read.error = "cannot read: " + systemError(errno);
    } else if (S_ISDIR(info.st_mode)) {
        read.error = "a folder, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        read.error = S_ISFIFO(info.st_mode) ? "a pipe, not a regular file" : "not a regular file";
    } else if (info.st_size > kMaxTextFileBytes) {
        read.error = "larger than 16 MiB; not a program";
    } else {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                read.error = "cannot read: " + systemError(errno);
                break;
            }
            if (n == 0)
                break;
            read.bytes.append(buffer, n);
            if (read.bytes.size() > kMaxTextFileBytes) {
                read.error = "larger than 16 MiB; not a program";
                break;
            }
        }
    }
    ::close(fd);
    return read;
}

LoadedProgram load(const std::string &path, const std::string &name, bool followLink)
{
    LoadedProgram program;
    if (!isSubmissionName(name)) {
        program.error = "not a .asm or .hex file";
        return program;
    }
    const bool source = hasSuffix(name, ".asm");
    const FileBytes file = readSubmissionBytes(path, followLink);
    if (!file.error.empty()) {
        program.error = file.error;
        return program;
    }
    return programFromText(decodeFileText(file.bytes),
                           source ? ProgramKind::Source : ProgramKind::MachineCode);
}

} // namespace

LoadedProgram loadSubmission(const std::string &path)
{
    return load(path, path, true);
}

LoadedProgram loadSubmission(const SubmissionEntry &entry)
{
    if (!entry.refusal.empty()) {
        LoadedProgram program;
        program.error = entry.refusal;
        return program;
    }
    // A file found in a folder is opened as it was found: a link put there since is not followed.
    // A link found is opened at the target it was checked to have; its own name tells the kind.
    return load(entry.path, entry.name, !entry.inFolder);
}

SubmissionResult gradeSubmission(const std::string &path, const Exercise &exercise)
{
    return gradeProgram(loadSubmission(path), exercise, path);
}

SubmissionResult gradeSubmission(const SubmissionEntry &entry, const Exercise &exercise)
{
    SubmissionResult result = gradeProgram(loadSubmission(entry), exercise, entry.name);
    if (!entry.note.empty())
        result.note = entry.note + (result.note.empty() ? "" : "; ") + result.note;
    return result;
}

} // namespace zanto
