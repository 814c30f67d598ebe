#include "common/text/textfile.h"

#include "common/text/decode.h"
#include "common/text/file_errors.h"
#include "common/text/file_size_limit.h"
#include "common/text/leftover_writes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace zanto {

TextFileRead readTextFile(const QString &path)
{
    TextFileRead result;
    const auto fail = [&result](const QString &student, const QString &english) {
        result.error = student;
        result.englishError = english;
        return result;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return fail(QCoreApplication::translate("Files", "%1 はフォルダです．").arg(path),
                    QStringLiteral("%1 is a folder").arg(path));
    // Opening a pipe waits for a writer and a device may never end: only regular files are read.
    if (info.exists() && !info.isFile())
        return fail(
            QCoreApplication::translate("Files", "%1 は通常のファイルではありません．").arg(path),
            QStringLiteral("%1 is not a regular file").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(japaneseFailure(file.errorString()), file.errorString());
    if (file.size() > kMaxTextFileBytes)
        return fail(QCoreApplication::translate("Files", "ファイルが大きすぎます（%1 バイト）．")
                        .arg(file.size()),
                    QStringLiteral("the file is too large (%1 bytes)").arg(file.size()));
    // One read of the whole limit would reserve 16 MiB for every file, a mapping made and
    // dropped per file that also stalls every other thread of a grading run: read in pieces.
    QByteArray bytes;
    constexpr qint64 kLimit = kMaxTextFileBytes + 1;
    while (bytes.size() < kLimit) {
        const QByteArray piece = file.read(std::min<qint64>(kLimit - bytes.size(), 64 * 1024));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError)
        return fail(japaneseFailure(file.errorString()), file.errorString());
    if (bytes.size() > kMaxTextFileBytes)
        return fail(QCoreApplication::translate("Files", "ファイルが大きすぎます．"),
                    QStringLiteral("the file is too large"));
    result.text = decodeFileText(bytes);
    return result;
}

namespace {

// A failure as the file describes it: for the student in Japanese where it is a common cause.
WriteError describedBy(const QFileDevice &file)
{
    return {japaneseFailure(file.errorString()), file.errorString()};
}

// What stopped a write, by the system's error number where it names a cause the student can act
// on; otherwise the file's own description.
WriteError describeWriteFailure(const QFileDevice &file, qint64 size, int error)
{
    // Checked first and by the limit itself: a write that crosses the limit part-way returns a
    // short count and leaves no error on the file.
    if (const std::optional<qint64> limit = fileSizeLimit();
        limit && (size > *limit || error == EFBIG))
        return {QCoreApplication::translate(
                    "Files", "ファイルの大きさの上限（%1 バイト）を越えるため，書き込めません．")
                    .arg(*limit),
                QStringLiteral("the file would exceed the file-size limit of %1 bytes (ulimit -f)")
                    .arg(*limit)};
    switch (error) {
    case ENOSPC:
        return {QCoreApplication::translate(
                    "Files", "ディスクの空きが足りないため，最後まで書き込めませんでした．"),
                QStringLiteral("no space left on the device")};
    case EDQUOT:
        return {
            QCoreApplication::translate(
                "Files", "ディスクの使用量の割り当てを越えるため，最後まで書き込めませんでした．"),
            QStringLiteral("the disk quota is used up")};
    case EFBIG:
        return {QCoreApplication::translate("Files", "ファイルが大きすぎるため，書き込めません．"),
                QStringLiteral("the file is too large for the file system")};
    default:
        break;
    }
    if (file.error() != QFileDevice::NoError)
        return describedBy(file);
    return {QCoreApplication::translate("Files", "最後まで書き込めませんでした．"),
            QStringLiteral("the write stopped before the end of the file")};
}

} // namespace

struct PendingFileWrite::File {
    explicit File(const QString &path) : file(path) {}
    QSaveFile file;
};

PendingFileWrite::PendingFileWrite(const QString &path, std::string_view text)
{
    start(path, encodeFileText(text));
}

PendingFileWrite::PendingFileWrite(const QString &path, const QByteArray &bytes, Bytes)
{
    start(path, bytes);
}

void PendingFileWrite::start(const QString &path, const QByteArray &bytes)
{
    // Replacing a device or a pipe by a regular file would be worse than failing.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        m_error = {
            QCoreApplication::translate("Files", "%1 は通常のファイルではありません．").arg(path),
            QStringLiteral("%1 is not a regular file").arg(path)};
        return;
    }

    // What a save killed in the middle left in this folder goes now.
    removeLeftoverWrites(target.absolutePath());

    auto file = std::make_unique<File>(path);
    // Unbuffered: a buffered write of a small file reports success at once and a failure of the
    // final flush can go unnoticed by commit(), which would rename a truncated file into place.
    if (!file->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = describedBy(file->file);
        return;
    }
    const qint64 size = bytes.size();
    errno = 0;
    if (file->file.write(bytes.constData(), size) != size) {
        const int error = errno;
        m_error = describeWriteFailure(file->file, size, error);
        file->file.cancelWriting();
        return;
    }
    m_file = std::move(file);
}

PendingFileWrite::~PendingFileWrite()
{
    if (m_file)
        m_file->file.cancelWriting();
}

WriteError PendingFileWrite::commit()
{
    if (!m_file)
        return m_error;
    const std::unique_ptr<File> file = std::move(m_file);
    errno = 0;
    if (!file->file.commit()) {
        const int error = errno;
        m_error = describeWriteFailure(file->file, 0, error);
    }
    return m_error;
}

WriteError writeFileAtomically(const QString &path, std::string_view text)
{
    return PendingFileWrite(path, text).commit();
}

WriteError writeBytesAtomically(const QString &path, const QByteArray &bytes)
{
    return PendingFileWrite(path, bytes, PendingFileWrite::Bytes{}).commit();
}

} // namespace zanto
