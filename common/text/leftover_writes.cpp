#include "common/text/leftover_writes.h"

#include "common/files/leftover_writes.h"

#include <QFile>

namespace zanto {

bool isLeftoverWriteName(const QString &fileName)
{
    return files::isLeftoverWriteName(QFile::encodeName(fileName).toStdString());
}

int removeLeftoverWrites(const QString &folder, std::chrono::seconds minimumAge)
{
    return files::removeLeftoverWrites(QFile::encodeName(folder).toStdString(), minimumAge);
}

} // namespace zanto
