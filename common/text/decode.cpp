#include "common/text/decode.h"

#include <QStringDecoder>

namespace zanto {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
} // namespace

std::string decodeFileText(const QByteArray &input)
{
    QByteArray bytes = input;
    if (bytes.startsWith(kByteOrderMark))
        bytes.remove(0, kByteOrderMark.size());

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return bytes.toStdString();

    QStringDecoder shiftJis("Shift_JIS");
    if (shiftJis.isValid()) {
        text = shiftJis.decode(bytes);
        return text.toStdString();
    }
    // Without a Shift-JIS codec, keep what UTF-8 could read (invalid bytes become U+FFFD).
    return text.toStdString();
}

QString textFromUtf8(std::string_view text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QByteArray encodeFileText(std::string_view text)
{
    QByteArray bytes;
    if (text.starts_with(kByteOrderMark))
        bytes.append(kByteOrderMark.data(), kByteOrderMark.size());
    bytes.append(text.data(), static_cast<qsizetype>(text.size()));
    return bytes;
}

} // namespace zanto
