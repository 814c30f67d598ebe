#include "common/text/decode.h"

#include <QStringDecoder>

namespace zanto {

std::string decodeFileText(const QByteArray &input)
{
    // Editors that save UTF-8 may put a byte-order mark before the first line; it would become
    // part of a comment or hide a title.
    QByteArray bytes = input;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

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
