#include "common/text/leftover_writes.h"

#include "common/text/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zanto {

bool isLeftoverWriteName(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^.+\\.(hex|log|csv|html|xml|json|png)\\.[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

int removeLeftoverWrites(const QString &folder, std::chrono::seconds minimumAge)
{
    const QDir dir(folder);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-minimumAge.count());
    int removed = 0;
    const QFileInfoList candidates =
        dir.entryInfoList({QStringLiteral("*.hex.??????"), QStringLiteral("*.log.??????"),
                           QStringLiteral("*.csv.??????"), QStringLiteral("*.html.??????"),
                           QStringLiteral("*.xml.??????"), QStringLiteral("*.json.??????"),
                           QStringLiteral("*.png.??????")},
                          QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo &file : candidates) {
        if (!isLeftoverWriteName(file.fileName()) || file.lastModified() > before ||
            file.size() > kMaxTextFileBytes)
            continue;
        removed += QFile::remove(file.filePath());
    }
    return removed;
}

} // namespace zanto
