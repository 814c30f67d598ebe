#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zanto::monkey {

// What a listing of some folders held: each entry by path, with its kind, size and modification
// time (directories by kind only, since their times move whenever anything inside them does;
// symbolic links by their own target text and time, never followed).
class FolderSnapshot {
public:
    // Lists each root down to depth levels (0: the root's own entries). Paths under any of
    // `skipped` and unreadable folders are left out.
    void add(const QString &root, int depth, const QStringList &skipped = {});

    int size() const { return static_cast<int>(m_entries.size()); }
    // Entries added, removed or changed since `before`, as "+ path", "- path", "~ path".
    QStringList differencesFrom(const FolderSnapshot &before) const;

private:
    void walk(const QString &folder, int depth, const QStringList &skipped);
    QHash<QString, QString> m_entries; // path -> kind, size and time
};

// The monkey's scratch folder: made fresh and empty, private to this user, and made the HOME,
// the temporary folder, the XDG folders and the current folder of the process, so that whatever
// the programs write on their own lands inside it. Removed with this object unless kept.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    // Empty when it could not be made.
    QString path() const { return m_path; }
    bool contains(const QString &path) const;
    // Leaves the folder in place for a look after a failure.
    void keep() { m_keep = true; }

    // Fills the folder with files a student would have: the example programs and sources, a few
    // of them broken or odd, subfolders, a folder of device programs and an unreadable folder.
    void populate();

private:
    QString m_path;
    bool m_keep = false;
};

} // namespace zanto::monkey
