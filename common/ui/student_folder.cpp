#include "common/ui/student_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zanto {

namespace {

// Copies the regular files of `from` into `to`, which has just been made. A file is created only
// when no file of that name exists (NewOnly), so even a folder made by a second process at the
// same moment keeps whatever that one wrote. The copy gets this user's default permissions, not
// the read-only ones of an installed original, so that the student may edit it.
void copyExamples(const QString &from, const QString &to)
{
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        QFile source(file.filePath());
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = source.readAll();
        QFile copy(QDir(to).filePath(file.fileName()));
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        if (copy.write(bytes) != bytes.size()) {
            // A half-written example is worse than none: the next start does not fill the folder
            // again, but the student sees what is missing.
            copy.close();
            copy.remove();
        }
    }
}

} // namespace

QString enterStudentFolder(const QString &home, const QString &examples)
{
    const QString own = QDir(home).filePath(QStringLiteral("ZANTO"));
    if (QDir().mkpath(own) && QDir::setCurrent(own)) {
        const QString copies = QDir(own).filePath(QStringLiteral("examples"));
        // mkdir fails where the folder, or a file of that name, is already there: left alone.
        if (!examples.isEmpty() && QFileInfo(examples).isDir() && QDir().mkdir(copies))
            copyExamples(examples, copies);
        return QDir::currentPath();
    }
    if (QDir::setCurrent(home))
        return QDir::currentPath();
    return {};
}

QString enterStudentFolder(const QString &examples)
{
    return enterStudentFolder(QDir::homePath(), examples);
}

} // namespace zanto
