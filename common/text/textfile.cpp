#include "common/text/textfile.h"

#include <QFile>

namespace zanto {

namespace {

std::string systemPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

WriteError fromPlain(const files::WriteError &error)
{
    return {QString::fromStdString(error.message), QString::fromStdString(error.englishMessage)};
}

} // namespace

TextFileRead readTextFile(const QString &path)
{
    files::TextFileRead read = files::readTextFile(systemPath(path));
    TextFileRead result;
    result.text = std::move(read.text);
    result.error = QString::fromStdString(read.error);
    result.englishError = QString::fromStdString(read.englishError);
    return result;
}

PendingFileWrite::PendingFileWrite(const QString &path, std::string_view text)
    : m_write(systemPath(path), text)
{
}

PendingFileWrite::PendingFileWrite(const QString &path, const QByteArray &bytes, Bytes)
    : m_write(systemPath(path), std::string_view(bytes.constData(), bytes.size()),
              files::PendingFileWrite::Bytes{})
{
}

PendingFileWrite::~PendingFileWrite() = default;

WriteError PendingFileWrite::error() const
{
    return fromPlain(m_write.error());
}

WriteError PendingFileWrite::commit()
{
    return fromPlain(m_write.commit());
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
