#include "simulator/editor/source_file.h"

#include "common/text/decode.h"
#include "common/text/file_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zanto {

namespace {

// Control characters other than tab, form feed and the line ends: no text file holds them.
bool holdsBinaryData(const QByteArray &bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t' && u != '\f' && u != '\r' && u != '\n') || u == 0x7F)
            return true;
    }
    return false;
}

bool readsAs(const QByteArray &bytes, QStringDecoder decoder)
{
    const QString text = decoder.decode(bytes);
    (void)text;
    return decoder.isValid() && !decoder.hasError();
}

} // namespace

SourceFileRead readSourceFile(const QString &path)
{
    SourceFileRead read;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        read.error =
            QCoreApplication::translate("Editor", "%1 は通常のファイルではありません．").arg(path);
        return read;
    }
    if (info.size() > kMaxSourceFileBytes) {
        read.error = QCoreApplication::translate(
                         "Editor", "%1 は %2 バイトあり，ソースファイルとしては大きすぎます"
                                   "（%3 バイトまで）．開きません．")
                         .arg(path)
                         .arg(info.size())
                         .arg(kMaxSourceFileBytes);
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = QCoreApplication::translate("Editor", "ファイルを開けません．\n%1\n%2")
                         .arg(path, japaneseFailure(file.errorString()));
        return read;
    }
    const QByteArray bytes = file.read(kMaxSourceFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxSourceFileBytes) {
        read.error = QCoreApplication::translate("Editor", "ファイルを読み込めません．\n%1\n%2")
                         .arg(path, japaneseFailure(file.errorString()));
        return read;
    }
    if (holdsBinaryData(bytes)) {
        read.error =
            QCoreApplication::translate(
                "Editor", "%1 には文字以外のデータがあります．ソースファイルではありません．")
                .arg(path);
        return read;
    }
    if (!readsAs(bytes, QStringDecoder(QStringDecoder::Utf8)) &&
        !readsAs(bytes, QStringDecoder("Shift_JIS"))) {
        read.error = QCoreApplication::translate(
                         "Editor", "%1 には UTF-8 としても Shift-JIS としても読めない文字が"
                                   "あります．開きません．")
                         .arg(path);
        return read;
    }
    read.text = textFromUtf8(decodeFileText(bytes));
    return read;
}

WriteError writeSourceFile(const QString &path, const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!lines.isEmpty() && !lines.endsWith(QLatin1Char('\n')))
        lines += QLatin1Char('\n');
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return writeFileAtomically(path, lines.toStdString());
}

QString recoveryPathFor(const QString &sourcePath)
{
    const QFileInfo info(sourcePath);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".recovery"));
}

} // namespace zanto
