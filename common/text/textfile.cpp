#include "common/text/textfile.h"

#include "common/text/decode.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace zanto {

TextFileRead readTextFile(const QString &path)
{
    TextFileRead result;
    const QFileInfo info(path);
    if (info.isDir()) {
        result.error = QStringLiteral("%1 はフォルダです．").arg(path);
        return result;
    }
    // Opening a pipe waits for a writer and a device may never end: only regular files are read.
    if (info.exists() && !info.isFile()) {
        result.error = QStringLiteral("%1 は通常のファイルではありません．").arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (file.size() > kMaxTextFileBytes) {
        result.error = QStringLiteral("ファイルが大きすぎます（%1 バイト）．").arg(file.size());
        return result;
    }
    // A buffer of the file's own size (and one byte more, to see a file that grew past the limit
    // meanwhile), not one of the limit's 16 MB for every small file.
    const QByteArray bytes = file.read(std::min(file.size(), kMaxTextFileBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (bytes.size() > kMaxTextFileBytes) {
        result.error = QStringLiteral("ファイルが大きすぎます．");
        return result;
    }
    result.text = decodeFileText(bytes);
    return result;
}

QString writeFileAtomically(const QString &path, std::string_view bytes)
{
    // Replacing a device or a pipe by a regular file would be worse than failing.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral("%1 は通常のファイルではありません．").arg(path);

    QSaveFile file(path);
    // Unbuffered: a buffered write of a small file reports success at once and a failure of the
    // final flush can go unnoticed by commit(), which would rename a truncated file into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString error = file.error() != QFileDevice::NoError
                                  ? file.errorString()
                                  : QStringLiteral("最後まで書き込めませんでした（ディスクの空きが足りません）．");
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace zanto
