#include "common/files/text_file.h"

#include "common/files/error_texts.h"
#include "common/files/file_size_limit.h"
#include "common/files/leftover_writes.h"
#include "common/files/text_decoding.h"
#include "common/translate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>

namespace zanto::files {

namespace {

TextFileRead readFailure(std::string student, std::string english)
{
    TextFileRead result;
    result.error = std::move(student);
    result.englishError = std::move(english);
    return result;
}

WriteError systemFailure(int error)
{
    const std::string system = systemErrorText(error);
    return {japaneseFailure(system), system};
}

// What stopped a write, by the system's error number where it names a cause the student can act
// on; otherwise the system's description.
WriteError describeWriteFailure(long long size, int error)
{
    // Checked first and by the limit itself: a write that crosses the limit part-way returns a
    // short count and leaves no error number.
    if (const std::optional<long long> limit = fileSizeLimit();
        limit && (size > *limit || error == EFBIG))
        return {fill(translate("Files",
                               "ファイルの大きさの上限（%1 バイト）を越えるため，書き込めません．"),
                     {std::to_string(*limit)}),
                "the file would exceed the file-size limit of " + std::to_string(*limit) +
                    " bytes (ulimit -f)"};
    switch (error) {
    case ENOSPC:
        return {translate("Files", "ディスクの空きが足りないため，最後まで書き込めませんでした．"),
                "no space left on the device"};
    case EDQUOT:
        return {translate("Files",
                          "ディスクの使用量の割り当てを越えるため，最後まで書き込めませんでした．"),
                "the disk quota is used up"};
    case EFBIG:
        return {translate("Files", "ファイルが大きすぎるため，書き込めません．"),
                "the file is too large for the file system"};
    case 0:
        return {translate("Files", "最後まで書き込めませんでした．"),
                "the write stopped before the end of the file"};
    default:
        return systemFailure(error);
    }
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string absolutePath(const std::string &path)
{
    if (path.starts_with('/'))
        return path;
    char buffer[PATH_MAX];
    const char *cwd = getcwd(buffer, sizeof buffer);
    return cwd ? std::string(cwd) + "/" + path : path;
}

// The file a chain of symbolic links ends at, as an absolute path; the path itself when it is no
// link. The target need not exist.
std::string linkTargetOf(const std::string &path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        std::string target(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 256, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            break;
        target.resize(static_cast<std::size_t>(length));
        current = target.starts_with('/') ? target : absolutePath(folderOf(current)) + "/" + target;
    }
    return current;
}

// Creates the temporary file beside `finalPath`; -1 with errno set when it cannot be.
int createTemporary(const std::string &finalPath, std::string &temporaryPath)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = finalPath + '.';
        for (int i = 0; i < 6; ++i)
            temporaryPath += kLetters[pick(random)];
        // 0666 under the umask, as a newly made file of any other program.
        const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

TextFileRead readTextFile(const std::string &path)
{
    if (path.empty())
        return readFailure("No file name specified", "No file name specified");
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return readFailure(fill(translate("Files", "%1 はフォルダです．"), {path}),
                           path + " is a folder");
    // Opening a pipe waits for a writer and a device may never end: only regular files are read.
    if (exists && !S_ISREG(info.st_mode))
        return readFailure(fill(translate("Files", "%1 は通常のファイルではありません．"), {path}),
                           path + " is not a regular file");
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const std::string system = systemErrorText(errno);
        return readFailure(japaneseFailure(system), system);
    }
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    if (fstat(fd, &info) == 0 && info.st_size > kMaxTextFileBytes) {
        const std::string size = std::to_string(info.st_size);
        return readFailure(
            fill(translate("Files", "ファイルが大きすぎます（%1 バイト）．"), {size}),
            "the file is too large (" + size + " bytes)");
    }
    // One read of the whole limit would reserve 16 MiB for every file: read in pieces.
    std::string bytes;
    constexpr std::size_t kLimit = kMaxTextFileBytes + 1;
    char piece[64 * 1024];
    while (bytes.size() < kLimit) {
        const ssize_t got = read(fd, piece, std::min(sizeof piece, kLimit - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const std::string system = systemErrorText(errno);
            return readFailure(japaneseFailure(system), system);
        }
        if (got == 0)
            break;
        bytes.append(piece, static_cast<std::size_t>(got));
    }
    if (bytes.size() > static_cast<std::size_t>(kMaxTextFileBytes))
        return readFailure(translate("Files", "ファイルが大きすぎます．"), "the file is too large");
    TextFileRead result;
    result.text = decodeFileText(bytes);
    return result;
}

PendingFileWrite::PendingFileWrite(const std::string &path, std::string_view text)
{
    start(path, encodeFileText(text));
}

PendingFileWrite::PendingFileWrite(const std::string &path, std::string_view bytes, Bytes)
{
    start(path, bytes);
}

void PendingFileWrite::start(const std::string &path, std::string_view bytes)
{
    // Replacing a device or a pipe by a regular file would be worse than failing.
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        m_error = {fill(translate("Files", "%1 は通常のファイルではありません．"), {path}),
                   path + " is not a regular file"};
        return;
    }
    if (exists && access(path.c_str(), W_OK) != 0) {
        const std::string why = "Existing file " + path + " is not writable";
        m_error = {why, why};
        return;
    }

    // What a save killed in the middle left in this folder goes now.
    removeLeftoverWrites(absolutePath(folderOf(path)));

    m_finalPath = linkTargetOf(path);
    m_fd = createTemporary(m_finalPath, m_temporaryPath);
    if (m_fd < 0) {
        m_error = systemFailure(errno);
        return;
    }
    // The old file's permissions carry over, with the owner's right to write (a read-only file
    // that was replaced is writable by its owner, as before) and without set-id bits.
    if (exists)
        fchmod(m_fd, (info.st_mode & 0777) | S_IWUSR);
    std::size_t written = 0;
    errno = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(m_fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
        errno = 0;
    }
    if (written != bytes.size()) {
        m_error = describeWriteFailure(static_cast<long long>(bytes.size()), errno);
        discard();
        return;
    }
    // The disk starts on the bytes now, so that the sync in commit() finds them written or on
    // their way, and files written together (a machine-code file and its log) go out together.
    sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void PendingFileWrite::discard()
{
    if (m_fd < 0)
        return;
    close(m_fd);
    unlink(m_temporaryPath.c_str());
    m_fd = -1;
}

PendingFileWrite::~PendingFileWrite()
{
    discard();
}

WriteError PendingFileWrite::commit()
{
    if (m_fd < 0)
        return m_error;
    // The bytes reach the disk before the name does, so that a power cut leaves the old file or
    // the new one; a file system that cannot sync still gets the rename. The data and the size
    // are what must be there; the times can follow.
    fdatasync(m_fd);
    errno = 0;
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0 || rename(m_temporaryPath.c_str(), m_finalPath.c_str()) != 0) {
        m_error = describeWriteFailure(0, errno);
        unlink(m_temporaryPath.c_str());
    }
    return m_error;
}

WriteError writeFileAtomically(const std::string &path, std::string_view text)
{
    return PendingFileWrite(path, text).commit();
}

WriteError writeBytesAtomically(const std::string &path, std::string_view bytes)
{
    return PendingFileWrite(path, bytes, PendingFileWrite::Bytes{}).commit();
}

} // namespace zanto::files
