#include "common/text/file_errors.h"
#include "common/ui/file_lists.h"
#include "common/ui/message_sink.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

#include <unistd.h>

using namespace zanto;

namespace {

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QStringList folderRows(const FolderList &list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

} // namespace

class FileListsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void fullFileName_data();
    void fullFileName();
    void mountedDrivesStartAtTheRoot();
    void patternIgnoresLetterCase_data();
    void patternIgnoresLetterCase();
    void executablesOnly();
    void rereadListsNewFiles();
    void rereadOnActivation();
    void clickingANameTellsIt();
    void focusPicksNoNameButArrowKeysDo();
    void folderListShowsThePathAndSubfolders();
    void aNarrowFolderListShowsWholeNamesAndTheCurrentFolder();
    void activatingASubfolderMovesTheFileList();
    void driveMovesTheFolderListAndRemembersItsFolder();
    void aDriveThatCannotBeReadKeepsTheFolder();
    void aFolderThatCannotBeListedIsRefused();

private:
    QString path(const QString &name) const { return m_tmp->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_tmp;
};

void FileListsTest::init()
{
    // A fresh folder for every test and every row.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

void FileListsTest::fullFileName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("full");
    QTest::newRow("folder") << "/home/k" << "PROG.HEX" << "/home/k/PROG.HEX";
    QTest::newRow("root: a single separator") << "/" << "PROG.HEX" << "/PROG.HEX";
    QTest::newRow("trailing separator kept single") << "/mnt/usb/" << "a" << "/mnt/usb/a";
    QTest::newRow("name used as typed") << "/k" << "prog" << "/k/prog";
}

void FileListsTest::fullFileName()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, full);
    QCOMPARE(zanto::fullFileName(folder, name), full);
}

void FileListsTest::mountedDrivesStartAtTheRoot()
{
    const QStringList drives = DriveList::mountedDrives();
    QVERIFY(!drives.isEmpty());
    QCOMPARE(drives.first(), QStringLiteral("/"));
    QCOMPARE(drives.count(QStringLiteral("/")), 1);
}

void FileListsTest::patternIgnoresLetterCase_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("*.HEX") << "*.HEX" << QStringList{"a.hex", "B.HEX", "c.Hex"};
    QTest::newRow("*.asm") << "*.asm" << QStringList{"Src.ASM"};
    QTest::newRow("two patterns") << "*.HEX;*.LOG" << QStringList{"a.hex", "B.HEX", "c.Hex", "x.log"};
}

void FileListsTest::patternIgnoresLetterCase()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, listed);
    for (const char *name : {"a.hex", "B.HEX", "c.Hex", "prog", "x.log", "hex", "Src.ASM"})
        touch(path(name));
    QDir(m_tmp->path()).mkdir("folder.hex"); // folders are not files

    FileList files;
    files.setPattern(pattern);
    files.setFolder(m_tmp->path());
    QCOMPARE(files.names(), listed);
}

void FileListsTest::executablesOnly()
{
    const auto plain = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto runnable = plain | QFileDevice::ExeOwner;
    for (const char *name : {"tool", "notes", "run.sh"})
        touch(path(name));
    QVERIFY(QFile::setPermissions(path("tool"), runnable));
    QVERIFY(QFile::setPermissions(path("run.sh"), runnable));
    QVERIFY(QFile::setPermissions(path("notes"), plain));
    QVERIFY(QDir(m_tmp->path()).mkdir("bin")); // a folder may be entered, not run
    QVERIFY(QFile::link(path("tool"), path("tool-link")));

    FileList files;
    files.setPattern("*");
    files.setFolder(m_tmp->path());
    QVERIFY(!files.executablesOnly());
    QCOMPARE(files.names(), (QStringList{"notes", "run.sh", "tool", "tool-link"}));
    files.setExecutablesOnly(true);
    QCOMPARE(files.names(), (QStringList{"run.sh", "tool", "tool-link"}));
    // The pattern still applies on top.
    files.setPattern("*.sh");
    QCOMPARE(files.names(), QStringList{"run.sh"});
    files.setPattern("*");
    files.setExecutablesOnly(false);
    QCOMPARE(files.names(), (QStringList{"notes", "run.sh", "tool", "tool-link"}));
}

void FileListsTest::rereadListsNewFiles()
{
    FileList files;
    files.setPattern("*.HEX");
    files.setFolder(m_tmp->path());
    QCOMPARE(files.names(), QStringList());
    touch(path("NEW.HEX"));
    QCOMPARE(files.names(), QStringList()); // only on demand
    files.reread();
    QCOMPARE(files.names(), QStringList{"NEW.HEX"});
}

void FileListsTest::rereadOnActivation()
{
    RecordingMessageSink messages;
    QWidget window;
    FileLists lists(&window, messages, "ドライブエラー !!", "*.HEX");
    QVERIFY(lists.setFolder(m_tmp->path()));
    lists.rereadOnActivation();
    touch(path("LATER.HEX"));
    QCOMPARE(lists.fileList()->names(), QStringList());
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QCOMPARE(lists.fileList()->names(), QStringList{"LATER.HEX"});
}

void FileListsTest::clickingANameTellsIt()
{
    touch(path("A.HEX"));
    touch(path("B.HEX"));
    FileList files;
    files.setPattern("*.HEX");
    files.setFolder(m_tmp->path());
    files.resize(200, 200);
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    QSignalSpy clicked(&files, &FileList::fileClicked);

    QVERIFY(files.clickFile("B.HEX"));
    QVERIFY(!files.clickFile("C.HEX"));
    // A real mouse click, on a new name and again on the same name: each click tells once.
    const QRect first = files.visualItemRect(files.item(0));
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("B.HEX"));
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("A.HEX"));
    QCOMPARE(clicked.at(2).at(0).toString(), QStringLiteral("A.HEX"));

    // Re-reading keeps the selection and tells nothing.
    files.reread();
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(files.currentItem()->text(), QStringLiteral("A.HEX"));
}

// Tabbing into the list must not pick a name for the student; moving in it with the keys does.
void FileListsTest::focusPicksNoNameButArrowKeysDo()
{
    touch(path("A.HEX"));
    touch(path("B.HEX"));
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *files = new FileList(&window);
    files->setGeometry(0, 30, 200, 150);
    files->setPattern("*.HEX");
    files->setFolder(m_tmp->path());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QSignalSpy clicked(files, &FileList::fileClicked);

    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason}) {
        before->setFocus();
        files->setFocus(reason);
        QVERIFY(files->hasFocus());
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(files->currentItem(), nullptr);
    }
    QTest::keyClick(files, Qt::Key_Down);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("A.HEX"));
    QTest::keyClick(files, Qt::Key_Down);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("B.HEX"));

    // With a name chosen, coming back to the list keeps it and tells nothing.
    before->setFocus();
    files->setFocus(Qt::TabFocusReason);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(files->currentItem()->text(), QStringLiteral("B.HEX"));
}

void FileListsTest::folderListShowsThePathAndSubfolders()
{
    QDir(m_tmp->path()).mkpath("top/Beta");
    QDir(m_tmp->path()).mkpath("top/alpha");
    touch(path("top/file.hex"));
    FolderList folders;
    QVERIFY(folders.setFolder(path("top/")));
    QCOMPARE(folders.folder(), path("top"));

    const QStringList parts = path("top").split('/', Qt::SkipEmptyParts);
    QStringList expected{"/"};
    expected << parts << "alpha" << "Beta";
    QCOMPARE(folderRows(folders), expected);
    QCOMPARE(folders.currentRow(), parts.size()); // the current folder is marked
    QCOMPARE(folders.folderAt(parts.size() + 1), path("top/alpha"));
    QCOMPARE(folders.folderAt(0), QStringLiteral("/"));

    QVERIFY(folders.setFolder("/"));
    QCOMPARE(folders.folder(), QStringLiteral("/"));
    QCOMPARE(folders.item(0)->text(), QStringLiteral("/"));
}

// As narrow as in the load/save window, a deep folder with long names: every name can be read
// whole by scrolling sideways, each row tells its full path, and the current folder is in view
// even where its depth puts it beyond the list's width.
void FileListsTest::aNarrowFolderListShowsWholeNamesAndTheCurrentFolder()
{
    const QString deep = path("a/b/c/d/e/f/g/h/Assembler/examples of the first week/Week1");
    QVERIFY(QDir().mkpath(deep));
    QVERIFY(QDir().mkpath(deep + "/AnotherLongSubfolderName"));
    QWidget window;
    FolderList list(&window);
    list.setGeometry(8, 38, 134, 150);
    window.resize(160, 200);
    QVERIFY(list.setFolder(deep));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (int row = 0; row < list.count(); ++row)
        QCOMPARE(list.item(row)->toolTip(), QDir(list.folderAt(row)).absolutePath());

    const QRect viewport = list.viewport()->rect();
    QListWidgetItem *current = list.currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(), QStringLiteral("Week1"));
    const QRect currentRow = list.visualItemRect(current);
    QVERIFY(viewport.contains(QPoint(viewport.center().x(), currentRow.center().y())));
    // The start of the current folder's name is in sight: some text is drawn in its row.
    auto inked = [&list](const QRect &row, int fromX, int toX) {
        const QImage image = list.viewport()->grab().toImage();
        const QColor background = image.pixelColor(image.width() - 2, row.center().y());
        int dark = 0;
        for (int x = std::max(0, fromX); x < std::min(image.width(), toX); ++x)
            for (int y = row.top(); y <= row.bottom(); ++y)
                dark += image.pixelColor(x, y) != background;
        return dark;
    };
    QVERIFY(inked(currentRow, 0, viewport.width()) > 20);

    // Scrolled to its far right, the end of the widest row is drawn, not cut at the list's
    // width.
    QListWidgetItem *longest = list.item(0);
    for (int row = 1; row < list.count(); ++row)
        if (list.sizeHintForIndex(list.model()->index(row, 0)).width() >
            list.sizeHintForIndex(list.indexFromItem(longest)).width())
            longest = list.item(row);
    QVERIFY(list.horizontalScrollBar()->maximum() > 0);
    list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
    const QRect longestRow = list.visualItemRect(longest);
    QVERIFY(inked(longestRow, viewport.width() - 40, viewport.width() - 4) > 10);
}

void FileListsTest::activatingASubfolderMovesTheFileList()
{
    QDir(m_tmp->path()).mkpath("sub");
    touch(path("sub/IN.HEX"));
    RecordingMessageSink messages;
    QWidget window;
    FileLists lists(&window, messages, "ドライブエラー !!", "*.HEX");
    QVERIFY(lists.setFolder(m_tmp->path()));
    QSignalSpy changed(&lists, &FileLists::folderChanged);

    FolderList *folders = lists.folderList();
    const QList<QListWidgetItem *> sub = folders->findItems("sub", Qt::MatchExactly);
    QCOMPARE(sub.size(), 1);
    emit folders->itemActivated(sub.first());
    QCOMPARE(lists.folder(), path("sub"));
    QCOMPARE(lists.fileList()->names(), QStringList{"IN.HEX"});
    QCOMPARE(changed.count(), 1);
    QVERIFY(messages.records.empty());
}

void FileListsTest::driveMovesTheFolderListAndRemembersItsFolder()
{
    QDir(m_tmp->path()).mkpath("drive/deep");
    touch(path("drive/ROOT.HEX"));
    touch(path("drive/deep/DEEP.HEX"));
    const QString drive = path("drive");

    RecordingMessageSink messages;
    QWidget window;
    FileLists lists(&window, messages, "ドライブエラー !!", "*.HEX");
    DriveList *drives = lists.driveList();
    drives->setDrives({"/", drive});
    QVERIFY(lists.setFolder("/"));
    QCOMPARE(drives->drive(), QStringLiteral("/"));

    QVERIFY(drives->chooseDrive(drive));
    QCOMPARE(lists.folder(), drive);
    QCOMPARE(lists.fileList()->names(), QStringList{"ROOT.HEX"});

    QVERIFY(lists.setFolder(drive + "/deep"));
    QVERIFY(drives->chooseDrive("/"));
    QCOMPARE(lists.folder(), QStringLiteral("/"));
    QVERIFY(drives->chooseDrive(drive));
    QCOMPARE(lists.folder(), drive + "/deep");
    QCOMPARE(lists.fileList()->names(), QStringList{"DEEP.HEX"});

    // Moving the folder list onto another drive shows that drive.
    QVERIFY(lists.setFolder(m_tmp->path()));
    QCOMPARE(drives->drive(), QStringLiteral("/"));
    QVERIFY(messages.records.empty());
}

void FileListsTest::aDriveThatCannotBeReadKeepsTheFolder()
{
    const QString missing = path("gone");
    RecordingMessageSink messages;
    QWidget window;
    FileLists lists(&window, messages, "ドライブエラー !!", "*.HEX");
    lists.driveList()->setDrives({"/", missing});
    QVERIFY(lists.setFolder(m_tmp->path()));
    QSignalSpy changed(&lists, &FileLists::folderChanged);

    QVERIFY(lists.driveList()->chooseDrive(missing));
    QCOMPARE(messages.records.size(), std::size_t(1));
    QCOMPARE(messages.records[0].title, QStringLiteral("ドライブエラー !!"));
    QCOMPARE(messages.records[0].text, errorText(ENOENT));
    QCOMPARE(lists.folder(), m_tmp->path());
    QCOMPARE(lists.folderList()->folder(), m_tmp->path());
    QCOMPARE(lists.driveList()->drive(), missing); // the drive list shows the chosen drive
    QCOMPARE(changed.count(), 0);
}

void FileListsTest::aFolderThatCannotBeListedIsRefused()
{
    QDir(m_tmp->path()).mkpath("locked");
    const QString locked = path("locked");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    const bool rootIgnoresPermissions = ::geteuid() == 0;

    RecordingMessageSink messages;
    QWidget window;
    FileLists lists(&window, messages, "Drive Error !!", "*.ASM");
    QVERIFY(lists.setFolder(m_tmp->path()));

    QString why;
    QVERIFY(!lists.setFolder(path("no such folder"), &why));
    QCOMPARE(why, errorText(ENOENT));
    QCOMPARE(lists.folder(), m_tmp->path());

    const QList<QListWidgetItem *> entry = lists.folderList()->findItems("locked", Qt::MatchExactly);
    QCOMPARE(entry.size(), 1);
    emit lists.folderList()->itemActivated(entry.first());
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (rootIgnoresPermissions)
        QSKIP("running as root: permissions do not keep a folder from being listed");
    QCOMPARE(messages.records.size(), std::size_t(1));
    QCOMPARE(messages.records[0].title, QStringLiteral("Drive Error !!"));
    QCOMPARE(messages.records[0].text, errorText(EACCES));
    QCOMPARE(lists.folder(), m_tmp->path());
}

QTEST_MAIN(FileListsTest)
#include "file_lists_test.moc"
