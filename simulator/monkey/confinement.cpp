#include "simulator/monkey/confinement.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace zanto::monkey {

namespace {

bool under(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

void setEnv(const char *name, const QString &value)
{
    setenv(name, QFile::encodeName(value).constData(), 1);
}

bool write(const QString &path, const QByteArray &bytes,
           QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

// A symbolic link by what it says and its own time, not by what it points to: /bin -> /usr/bin
// changes whenever a package is installed on the machine, which is not the monkey's doing.
QString linkItself(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    char target[4096];
    const ssize_t length = readlink(name.constData(), target, sizeof target);
    struct stat link {};
    const bool stated = lstat(name.constData(), &link) == 0;
    return QStringLiteral("link to %1 at %2")
        .arg(length >= 0 ? QFile::decodeName(QByteArray(target, static_cast<int>(length)))
                         : QStringLiteral("(unreadable)"))
        .arg(stated ? static_cast<long long>(link.st_mtim.tv_sec) * 1000 +
                          link.st_mtim.tv_nsec / 1000000
                    : -1LL);
}

} // namespace

void FolderSnapshot::add(const QString &root, int depth, const QStringList &skipped)
{
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable())
        return;
    walk(info.canonicalFilePath(), depth, skipped);
}

void FolderSnapshot::walk(const QString &folder, int depth, const QStringList &skipped)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (std::any_of(skipped.begin(), skipped.end(),
                        [&](const QString &skip) { return under(path, skip); }))
            continue;
        if (entry.isSymLink()) {
            m_entries.insert(path, linkItself(path));
        } else if (entry.isDir()) {
            m_entries.insert(path, QStringLiteral("folder"));
            if (depth > 0 && entry.isReadable() && entry.isExecutable())
                walk(path, depth - 1, skipped);
        } else {
            m_entries.insert(path, QStringLiteral("%1 %2 bytes %3")
                                       .arg(QStringLiteral("file"))
                                       .arg(entry.size())
                                       .arg(entry.lastModified().toMSecsSinceEpoch()));
        }
    }
}

QStringList FolderSnapshot::differencesFrom(const FolderSnapshot &before) const
{
    QStringList out;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const auto old = before.m_entries.constFind(it.key());
        if (old == before.m_entries.cend())
            out << QStringLiteral("+ ") + it.key();
        else if (old.value() != it.value())
            out << QStringLiteral("~ %1 (%2, was %3)").arg(it.key(), it.value(), old.value());
    }
    for (auto it = before.m_entries.cbegin(); it != before.m_entries.cend(); ++it)
        if (!m_entries.contains(it.key()))
            out << QStringLiteral("- ") + it.key();
    out.sort();
    return out;
}

// The scratch folder lives in memory where the system offers a folder for it: every save syncs
// its file to disk, and on a busy disk (a CI machine building beside the tests) the sync alone
// can outlast the answer time. That wait is the disk's, not the program's event handling.
static QString scratchParent()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

Scratch::Scratch()
{
    QByteArray pattern = QFile::encodeName(scratchParent() + QStringLiteral("/zanto-monkey-XXXXXX"));
    if (!mkdtemp(pattern.data()))
        return;
    m_path = QFileInfo(QFile::decodeName(pattern)).canonicalFilePath();
    QDir dir(m_path);
    for (const char *sub : {".config", ".cache", ".local/share", ".local/state", ".runtime", ".tmp"})
        dir.mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(m_path + QStringLiteral("/.runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    setEnv("HOME", m_path);
    setEnv("TMPDIR", m_path + QStringLiteral("/.tmp"));
    setEnv("XDG_CONFIG_HOME", m_path + QStringLiteral("/.config"));
    setEnv("XDG_CACHE_HOME", m_path + QStringLiteral("/.cache"));
    setEnv("XDG_DATA_HOME", m_path + QStringLiteral("/.local/share"));
    setEnv("XDG_STATE_HOME", m_path + QStringLiteral("/.local/state"));
    setEnv("XDG_RUNTIME_DIR", m_path + QStringLiteral("/.runtime"));
    if (chdir(QFile::encodeName(m_path).constData()) != 0)
        m_path.clear();
}

Scratch::~Scratch()
{
    if (m_path.isEmpty() || m_keep)
        return;
    // Folders the run made unreadable would stop the removal.
    chmod(QFile::encodeName(m_path + QStringLiteral("/locked")).constData(), 0700);
    QDirIterator it(m_path, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        chmod(QFile::encodeName(it.next()).constData(), 0700);
    QDir(m_path).removeRecursively();
}

bool Scratch::contains(const QString &path) const
{
    if (m_path.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QDir(m_path).absoluteFilePath(path));
    return under(absolute, m_path);
}

void Scratch::populate()
{
    QDir dir(m_path);
    for (const char *sub : {"lesson 2", "深い/フォルダ", "usb/backup", "IOparts", "Parts", "Assembler", "locked"})
        dir.mkpath(QString::fromUtf8(sub));

    const QFileInfoList examples = QDir(QStringLiteral(":/examples")).entryInfoList(QDir::Files);
    for (const QFileInfo &example : examples) {
        QFile source(example.absoluteFilePath());
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = source.readAll();
        write(dir.filePath(example.fileName()), bytes);
        write(dir.filePath(QStringLiteral("lesson 2/") + example.fileName().toUpper()), bytes);
        write(dir.filePath(QStringLiteral("usb/backup/") + example.fileName()), bytes);
    }

    // Files a room of students leaves behind: not quite machine code, not quite UTF-8.
    write(dir.filePath(QStringLiteral("empty.hex")), {});
    write(dir.filePath(QStringLiteral("broken.hex")), "garbage\r\n\xff\xfe 12 34\r\nFFF\r\n");
    write(dir.filePath(QStringLiteral("sjis.asm")),
          "; \x83\x65\x83\x58\x83\x67\r\n        LD   0FH\r\nloop:   JP   loop\r\n        HLT\r\n");
    write(dir.filePath(QStringLiteral("深い/フォルダ/名前.asm")),
          "ラベル: LD 1EH\r\n ST 1FH\r\n JP ラベル\r\n");
    write(dir.filePath(QStringLiteral("readonly.hex")), "00\r\n", QFile::ReadOwner);
    write(dir.filePath(QStringLiteral("readonly.asm")), " HLT\r\n", QFile::ReadOwner);

    // Device and trainer programs for the choosers to list. They are never run: the monkey's
    // simulator records what it would start instead of starting it.
    const QFile::Permissions program = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const char *name : {"IOparts/Lunip", "IOparts/Kesmo", "Parts/ALU", "Assembler/asm"})
        write(dir.filePath(QString::fromLatin1(name)), "#!/bin/sh\nexit 0\n", program);

    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), {});
}

} // namespace zanto::monkey
