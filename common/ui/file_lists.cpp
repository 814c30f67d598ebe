#include "common/ui/file_lists.h"

#include "common/text/file_errors.h"
#include "common/ui/lasting_icon.h"
#include "common/ui/message_sink.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace zanto {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 12;

QString cleanFolder(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Shifts each row right by its depth, so the folder list reads as a path from the root down.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(option.rect.left() + indent(index));
        // A row is as wide as the list, but a deep or long name reaches beyond it: drawn at its
        // own width, it is read whole by scrolling sideways instead of being cut.
        shifted.rect.setWidth(
            std::max(shifted.rect.width(), QStyledItemDelegate::sizeHint(option, index).width()));
        shifted.textElideMode = Qt::ElideNone;
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += indent(index);
        return size;
    }

private:
    static int indent(const QModelIndex &index) { return index.data(kDepthRole).toInt() * kIndentPixels; }
};

} // namespace

QString fullFileName(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString folderError(const QString &path)
{
#ifdef Q_OS_UNIX
    // QDir says only yes or no; opendir tells why.
    DIR *dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return errorText(errno);
    ::closedir(dir);
    return {};
#else
    const QFileInfo info(path);
    if (!info.exists())
        return errorText(ENOENT);
    if (!info.isDir())
        return errorText(ENOTDIR);
    if (!QDir(path).isReadable())
        return errorText(EACCES);
    return {};
#endif
}

// ---- DriveList

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &DriveList::onActivated);
}

QStringList DriveList::mountedDrives()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Bind mounts of single files show up as volumes too; only folders can be looked into.
        if (volume.isValid() && QFileInfo(volume.rootPath()).isDir())
            roots << volume.rootPath();
    }
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end(), [](const QString &a, const QString &b) {
        if ((a == QLatin1String("/")) != (b == QLatin1String("/")))
            return a == QLatin1String("/");
        return a < b;
    });
    if (!roots.contains(QLatin1String("/")))
        roots.prepend(QStringLiteral("/"));
    return roots;
}

void DriveList::setDrives(const QStringList &roots)
{
    const QSignalBlocker blocker(this);
    clear();
    for (const QString &root : roots) {
        const QStorageInfo volume(root);
        QString text = root;
        if (volume.isValid() && volume.rootPath() == root && !volume.name().isEmpty())
            text += QStringLiteral(" [%1]").arg(volume.name());
        addItem(text, root);
    }
}

QStringList DriveList::drives() const
{
    QStringList roots;
    for (int i = 0; i < count(); ++i)
        roots << itemData(i).toString();
    return roots;
}

QString DriveList::drive() const
{
    return currentData().toString();
}

QString DriveList::driveOf(const QString &path) const
{
    QString best;
    for (const QString &root : drives()) {
        const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        const bool holds = path == root || path.startsWith(prefix);
        if (holds && root.size() > best.size())
            best = root;
    }
    return best;
}

void DriveList::showDriveOf(const QString &path)
{
    const int index = findData(driveOf(path));
    if (index >= 0 && index != currentIndex()) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
}

bool DriveList::chooseDrive(const QString &root)
{
    const int index = findData(root);
    if (index < 0)
        return false;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    onActivated(index);
    return true;
}

void DriveList::onActivated(int index)
{
    if (index >= 0)
        emit driveChosen(itemData(index).toString());
}

// ---- FolderList

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    connect(this, &QListWidget::itemActivated, this, &FolderList::onActivated);
}

bool FolderList::setFolder(const QString &path, QString *error)
{
    const QString folder = cleanFolder(path);
    const QString why = folderError(folder);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    if (folder == m_folder) {
        reread();
        return true;
    }
    m_folder = folder;
    fill();
    emit folderChanged(m_folder);
    return true;
}

void FolderList::reread()
{
    fill();
}

QString FolderList::folderAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(kPathRole).toString() : QString();
}

void FolderList::fill()
{
    clear();
    if (m_folder.isEmpty())
        return;

    const QIcon open = lastingIcon(QStringLiteral("folder open"), [this] {
        return style()->standardIcon(QStyle::SP_DirOpenIcon);
    });
    const QIcon closed = lastingIcon(QStringLiteral("folder closed"), [this] {
        return style()->standardIcon(QStyle::SP_DirClosedIcon);
    });

    // The path from the root down to the current folder, one row per folder.
    QStringList chain;
    for (QDir dir(m_folder);; ) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    QListWidgetItem *current = nullptr;
    for (const QString &path : chain) {
        const QString name = depth == 0 ? path : QFileInfo(path).fileName();
        auto *entry = new QListWidgetItem(open, name, this);
        entry->setData(kPathRole, path);
        entry->setData(kDepthRole, depth++);
        entry->setToolTip(path);
        current = entry;
    }

    const QStringList subfolders = QDir(m_folder).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders) {
        auto *entry = new QListWidgetItem(closed, name, this);
        entry->setData(kPathRole, QDir(m_folder).filePath(name));
        entry->setData(kDepthRole, depth);
        entry->setToolTip(entry->data(kPathRole).toString());
    }
    setCurrentItem(current);
    m_showCurrent = true;
    showCurrent();
}

void FolderList::updateGeometries()
{
    QListWidget::updateGeometries();
    // The scroll ranges are known only once the rows are laid out.
    showCurrent();
}

void FolderList::showCurrent()
{
    QListWidgetItem *current = currentItem();
    if (!m_showCurrent || !current)
        return;
    scrollToItem(current);
    // Deep folders are indented beyond a narrow list: scroll sideways so that the current
    // folder's icon and name start near the left edge, as far as the widest row allows.
    const int indent = current->data(kDepthRole).toInt() * kIndentPixels;
    const bool beyond = sizeHintForIndex(indexFromItem(current)).width() > viewport()->width();
    QScrollBar *sideways = horizontalScrollBar();
    if (beyond && sideways->maximum() == 0)
        return; // not laid out yet: again once the rows are
    sideways->setValue(beyond ? std::min(std::max(0, indent - 2), sideways->maximum()) : 0);
    m_showCurrent = false;
}

void FolderList::onActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    QString why;
    if (!setFolder(item->data(kPathRole).toString(), &why))
        emit folderFailed(why);
}

// ---- FileList

FileList::FileList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::currentItemChanged, this, &FileList::onCurrentChanged);
    connect(this, &QListWidget::itemClicked, this, &FileList::onItemClicked);
}

void FileList::setFolder(const QString &path)
{
    m_folder = path.isEmpty() ? QString() : cleanFolder(path);
    reread();
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    reread();
}

void FileList::setExecutablesOnly(bool on)
{
    m_executablesOnly = on;
    reread();
}

void FileList::reread()
{
    const QString selected = currentItem() ? currentItem()->text() : QString();
    m_filling = true;
    clear();
    if (!m_folder.isEmpty()) {
        QDir dir(m_folder);
        // Without QDir::CaseSensitive the name filters ignore letter case.
        dir.setNameFilters(m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        // QDir::Executable asks the platform (access()), so it answers for this process.
        dir.setFilter(m_executablesOnly ? QDir::Files | QDir::Executable : QDir::Files);
        dir.setSorting(QDir::Name | QDir::IgnoreCase);
        addItems(dir.entryList());
    }
    const QList<QListWidgetItem *> again = findItems(selected, Qt::MatchExactly);
    if (!selected.isEmpty() && !again.isEmpty())
        setCurrentItem(again.first());
    else
        setCurrentRow(-1);
    m_filling = false;
}

QStringList FileList::names() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << item(i)->text();
    return list;
}

bool FileList::clickFile(const QString &name)
{
    const QList<QListWidgetItem *> found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    if (currentItem() == found.first())
        emit fileClicked(name);
    else
        setCurrentItem(found.first());
    return true;
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    m_currentAtPress = currentItem();
    QListWidget::mousePressEvent(event);
}

void FileList::focusInEvent(QFocusEvent *event)
{
    // Taking the focus makes the first name current when none is; nobody chose it, so it is
    // neither told nor kept, and the name box keeps what the student typed.
    const bool hadCurrent = currentItem() != nullptr;
    m_filling = true;
    QListWidget::focusInEvent(event);
    if (!hadCurrent && currentItem())
        setCurrentRow(-1);
    m_filling = false;
}

void FileList::onCurrentChanged(QListWidgetItem *current)
{
    // A new selection by mouse or keyboard is the click; re-reading the list is not.
    if (!m_filling && current)
        emit fileClicked(current->text());
}

void FileList::onItemClicked(QListWidgetItem *item)
{
    // A click on the name already selected tells again; one on a new name was told above.
    if (item && item == m_currentAtPress)
        emit fileClicked(item->text());
    m_currentAtPress = nullptr;
}

// ---- FileLists

FileLists::FileLists(QWidget *window, MessageSink &messages, const QString &errorTitle,
                     const QString &pattern)
    : QObject(window), m_window(window), m_messages(messages), m_errorTitle(errorTitle),
      m_drives(new DriveList(window)), m_folders(new FolderList(window)),
      m_files(new FileList(window))
{
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_files->setObjectName(QStringLiteral("File1"));

    m_drives->setDrives(DriveList::mountedDrives());
    m_files->setPattern(pattern);

    connect(m_drives, &DriveList::driveChosen, this, &FileLists::onDriveChosen);
    connect(m_folders, &FolderList::folderChanged, this, &FileLists::onFolderChanged);
    connect(m_folders, &FolderList::folderFailed, this, &FileLists::report);
    connect(m_files, &FileList::fileClicked, this, &FileLists::fileClicked);

    if (!m_folders->setFolder(QDir::currentPath()))
        m_folders->setFolder(QDir::rootPath());
}

bool FileLists::setFolder(const QString &path, QString *error)
{
    return m_folders->setFolder(path, error);
}

void FileLists::rereadOnActivation()
{
    if (!m_watchActivation) {
        m_window->installEventFilter(this);
        m_watchActivation = true;
    }
}

bool FileLists::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowActivate)
        m_files->reread();
    return QObject::eventFilter(watched, event);
}

void FileLists::onDriveChosen(const QString &root)
{
    // Like a drive letter, each drive keeps the folder last looked at on it.
    QString target = m_lastFolderOnDrive.value(root);
    if (target.isEmpty() || !folderError(target).isEmpty())
        target = root;
    QString why;
    if (!m_folders->setFolder(target, &why))
        report(why);
}

void FileLists::onFolderChanged(const QString &folder)
{
    m_files->setFolder(folder);
    m_drives->showDriveOf(folder);
    const QString drive = m_drives->driveOf(folder);
    if (!drive.isEmpty())
        m_lastFolderOnDrive.insert(drive, folder);
    emit folderChanged(folder);
}

void FileLists::report(const QString &description)
{
    m_messages.message(m_window, description, m_errorTitle);
}

} // namespace zanto
