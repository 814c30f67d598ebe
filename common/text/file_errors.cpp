#include "common/text/file_errors.h"

#include "common/files/error_texts.h"

namespace zanto {

QString japaneseErrorText(int errorNumber)
{
    return QString::fromStdString(files::japaneseErrorText(errorNumber));
}

QString errorText(int errorNumber)
{
    return QString::fromStdString(files::errorText(errorNumber));
}

QString japaneseFailure(const QString &description)
{
    return QString::fromStdString(files::japaneseFailure(description.toStdString()));
}

} // namespace zanto
