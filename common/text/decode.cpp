#include "common/text/decode.h"

#include "common/files/text_decoding.h"

#include <QStringDecoder>

namespace zanto {

std::string decodeFileText(const QByteArray &bytes)
{
    return files::decodeFileText(std::string_view(bytes.constData(), bytes.size()));
}

QString textFromUtf8(std::string_view text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QByteArray encodeFileText(std::string_view text)
{
    return QByteArray::fromStdString(files::encodeFileText(text));
}

} // namespace zanto
