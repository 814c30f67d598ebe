#include "common/text/decode.h"

#include <QStringDecoder>

namespace zanto {

std::string decodeFileText(const QByteArray &bytes)
{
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

} // namespace zanto
