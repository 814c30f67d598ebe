#include "trainers/frame/trainer_layout.h"

namespace zanto::trainer {

QString element(const char *prefix, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(index);
}

QStringList lineArray(const char *prefix, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i);
    return names;
}

} // namespace zanto::trainer
