#pragma once

#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace zanto {

class MessageSink;

// The file name a window forms from the folder of its file list and a typed name: one "/" between
// them, none added when the folder already ends with one (the root folder "/").
QString fullFileName(const QString &folder, const QString &name);

// The platform's description of why a folder cannot be listed; empty when it can.
QString folderError(const QString &path);

// The mounted volumes, root folder first, then the others by path. Each entry is a volume's root
// folder ("/", "/media/usb"). Choosing an entry emits driveChosen; nothing else is done here,
// so the window decides what a failure looks like.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    // The volumes of this machine (QStorageInfo), root first.
    static QStringList mountedDrives();

    // Replaces the listed drives (tests list folders of their own, including missing ones).
    void setDrives(const QStringList &roots);
    QStringList drives() const;

    // The root of the chosen drive.
    QString drive() const;
    // Shows the drive holding the path, without emitting driveChosen.
    void showDriveOf(const QString &path);
    // The listed drive that holds the path (longest matching root), empty if none.
    QString driveOf(const QString &path) const;

    // Chooses the drive as the student would; emits driveChosen. False if it is not listed.
    bool chooseDrive(const QString &root);

signals:
    void driveChosen(const QString &root);

private:
    void onActivated(int index);
};

// The folder being looked at, its parent folders above it and its subfolders below it, as a
// one-column list. Double-click (or Enter) on an entry moves there.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);

    // The current folder, cleaned: no trailing "/" except for the root folder itself.
    QString folder() const { return m_folder; }
    // Moves to the folder and emits folderChanged when it differs from the current one. A folder
    // that cannot be listed is refused: false, the description in *error, the list unchanged.
    bool setFolder(const QString &path, QString *error = nullptr);
    // Lists the subfolders again.
    void reread();

    // The folder shown in a row of the list.
    QString folderAt(int row) const;

signals:
    void folderChanged(const QString &folder);
    // A move chosen in the list failed; the description of the platform.
    void folderFailed(const QString &description);

protected:
    void updateGeometries() override;

private:
    void fill();
    void showCurrent();
    void onActivated(QListWidgetItem *item);

    QString m_folder;
    bool m_showCurrent = false; // the current folder is still to be scrolled into view
};

// The files of one folder whose names match a pattern ("*.HEX"; several separated by ";"),
// letter case ignored, sorted by name; optionally only those this process may execute. A click on
// a name emits fileClicked.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);

    QString folder() const { return m_folder; }
    void setFolder(const QString &path);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    // With it on, only regular files (or links to them) that may be executed are listed: programs
    // without an extension cannot be told apart by a pattern. Off by default; reads the folder again.
    bool executablesOnly() const { return m_executablesOnly; }
    void setExecutablesOnly(bool on);
    // Reads the folder again, so that files written meanwhile are listed.
    void reread();

    QStringList names() const;
    // Selects the name as a click would, and emits fileClicked. False if it is not listed.
    bool clickFile(const QString &name);

signals:
    void fileClicked(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void onCurrentChanged(QListWidgetItem *current);
    void onItemClicked(QListWidgetItem *item);

    QString m_folder;
    QString m_pattern;
    bool m_executablesOnly = false;
    bool m_filling = false;
    QListWidgetItem *m_currentAtPress = nullptr;
};

// The three lists of a chooser window, wired together: a drive moves the folder list to that
// drive (remembering the last folder seen on each drive), a folder moves the file list. A drive
// or folder that cannot be listed leaves the folder list where it was and shows the platform's
// description in a box with the given title; the drive list keeps showing the chosen drive.
//
// The widgets are children of the window, named Drive1, Dir1 and File1; the window lays them out.
// They start at the process's current folder and its drive (the root folder if that cannot be
// listed); a window that starts elsewhere calls setFolder and decides what a failure means.
class FileLists : public QObject {
    Q_OBJECT
public:
    FileLists(QWidget *window, MessageSink &messages, const QString &errorTitle,
              const QString &pattern);

    DriveList *driveList() const { return m_drives; }
    FolderList *folderList() const { return m_folders; }
    FileList *fileList() const { return m_files; }

    // The folder of the file list.
    QString folder() const { return m_files->folder(); }
    // Moves the folder list (and with it the file list and the drive shown).
    bool setFolder(const QString &path, QString *error = nullptr);
    void setPattern(const QString &pattern) { m_files->setPattern(pattern); }
    void reread() { m_files->reread(); }

    // Re-reads the file list each time the window becomes active.
    void rereadOnActivation();

signals:
    void folderChanged(const QString &folder);
    void fileClicked(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onDriveChosen(const QString &root);
    void onFolderChanged(const QString &folder);
    void report(const QString &description);

    QWidget *m_window;
    MessageSink &m_messages;
    QString m_errorTitle;
    DriveList *m_drives;
    FolderList *m_folders;
    FileList *m_files;
    QHash<QString, QString> m_lastFolderOnDrive;
    bool m_watchActivation = false;
};

} // namespace zanto
