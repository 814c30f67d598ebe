// The student's own folder: made with copies of the examples at the first start, never changed by
// a later one, and the home folder instead where it cannot be made. Runs as an ordinary user, so
// that a read-only home is read-only.

#include "common/ui/student_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zanto;

namespace {

constexpr auto kReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
constexpr auto kFolder = kReadOnlyFolder | QFileDevice::WriteOwner;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList names(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class StudentFolderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void whereTheStudentWorks_data();
    void whereTheStudentWorks();
    void examplesAreCopiedToEdit();
    void aSecondStartReplacesNothing();
    void examplesAfreshWhenTheirFolderIsGone();

private:
    QString path(const QString &name) const { return m_tmp->filePath(name); }
    QString home() const { return path("home"); }
    QString own() const { return path("home/ZANTO"); }

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_oldCurrent;
};

void StudentFolderTest::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir().mkpath(path("installed/examples")));
    QVERIFY(writeFile(path("installed/examples/add.asm"), "; add\r\nLD A\r\n"));
    QVERIFY(writeFile(path("installed/examples/add.hex"), "add\r\n0\r\n"));
    // As the package installs them: nobody may write them.
    QVERIFY(QFile::setPermissions(path("installed/examples/add.asm"), QFileDevice::ReadOwner));
    QVERIFY(QDir().mkpath(path("installed/examples/not-copied")));
    QVERIFY(QDir().mkpath(home()));
    QVERIFY(QDir().mkpath(path("started-here")));
    QVERIFY(QDir::setCurrent(path("started-here")));
}

void StudentFolderTest::cleanup()
{
    QDir::setCurrent(m_oldCurrent);
    // Folders made read-only by a row must be writable again to be removed.
    QFile::setPermissions(home(), kFolder);
    QFile::setPermissions(own(), kFolder);
    m_tmp.reset();
}

void StudentFolderTest::whereTheStudentWorks_data()
{
    QTest::addColumn<QString>("before");     // how the home folder is found
    QTest::addColumn<QString>("works");      // the current folder afterwards, below the scratch folder
    QTest::addColumn<QStringList>("inOwn");  // what ~/ZANTO then holds
    QTest::addColumn<QStringList>("copies"); // what ~/ZANTO/examples then holds

    QTest::newRow("first start") << "empty" << "home/ZANTO" << QStringList{"examples"}
                                 << QStringList{"add.asm", "add.hex"};
    QTest::newRow("read-only home") << "read-only" << "home" << QStringList{} << QStringList{};
    QTest::newRow("ZANTO is a file") << "file" << "home" << QStringList{} << QStringList{};
    QTest::newRow("read-only ZANTO of the student's")
        << "read-only own" << "home/ZANTO" << QStringList{"mine.asm"} << QStringList{};
    QTest::newRow("no examples installed")
        << "no examples" << "home/ZANTO" << QStringList{} << QStringList{};
    QTest::newRow("no home at all") << "no home" << "started-here" << QStringList{}
                                    << QStringList{};
}

void StudentFolderTest::whereTheStudentWorks()
{
    QFETCH(QString, before);
    QFETCH(QString, works);
    QFETCH(QStringList, inOwn);
    QFETCH(QStringList, copies);

    QString examples = path("installed/examples");
    QString homeFolder = home();
    if (before == "read-only") {
        QVERIFY(QFile::setPermissions(home(), kReadOnlyFolder));
    } else if (before == "file") {
        QVERIFY(writeFile(own(), "a file of the student's"));
    } else if (before == "read-only own") {
        QVERIFY(QDir().mkdir(own()));
        QVERIFY(writeFile(own() + "/mine.asm", "mine"));
        QVERIFY(QFile::setPermissions(own(), kReadOnlyFolder));
    } else if (before == "no examples") {
        examples = path("installed/nothing-here");
    } else if (before == "no home") {
        // Below a read-only folder, so that the home folder cannot be made either.
        QVERIFY(QFile::setPermissions(home(), kReadOnlyFolder));
        homeFolder = path("home/gone");
    }

    const QString entered = enterStudentFolder(homeFolder, examples);
    QCOMPARE(QDir::currentPath(), path(works));
    QCOMPARE(entered, works == "started-here" ? QString() : path(works));
    if (QFileInfo(own()).isDir()) {
        QCOMPARE(names(own()), inOwn);
        QCOMPARE(names(own() + "/examples"), copies);
    } else {
        QVERIFY(inOwn.isEmpty());
    }
    if (before == "file")
        QCOMPARE(readFile(own()), QByteArray("a file of the student's"));
}

void StudentFolderTest::examplesAreCopiedToEdit()
{
    QCOMPARE(enterStudentFolder(home(), path("installed/examples")), own());
    for (const QString name : {"add.asm", "add.hex"}) {
        const QString copy = own() + "/examples/" + name;
        QCOMPARE(readFile(copy), readFile(path("installed/examples/") + name));
        // The installed original is read-only; the student's copy is theirs to change.
        QVERIFY(QFileInfo(copy).permission(QFileDevice::WriteOwner));
    }
}

void StudentFolderTest::aSecondStartReplacesNothing()
{
    QCOMPARE(enterStudentFolder(home(), path("installed/examples")), own());
    QVERIFY(writeFile(own() + "/examples/add.hex", "changed by the student"));
    QVERIFY(QFile::remove(own() + "/examples/add.asm"));
    QVERIFY(writeFile(own() + "/PROG.asm", "the student's own"));

    QVERIFY(QDir::setCurrent(path("started-here")));
    QCOMPARE(enterStudentFolder(home(), path("installed/examples")), own());
    QCOMPARE(QDir::currentPath(), own());
    QCOMPARE(readFile(own() + "/examples/add.hex"), QByteArray("changed by the student"));
    QCOMPARE(readFile(own() + "/PROG.asm"), QByteArray("the student's own"));
    // A deleted example stays deleted: the folder is the student's.
    QCOMPARE(names(own() + "/examples"), QStringList{"add.hex"});
}

void StudentFolderTest::examplesAfreshWhenTheirFolderIsGone()
{
    QCOMPARE(enterStudentFolder(home(), path("installed/examples")), own());
    QVERIFY(QDir().rename(own() + "/examples", own() + "/old examples"));
    QVERIFY(writeFile(own() + "/old examples/add.hex", "changed"));
    QCOMPARE(enterStudentFolder(home(), path("installed/examples")), own());
    QCOMPARE(names(own()), (QStringList{"examples", "old examples"}));
    QCOMPARE(readFile(own() + "/examples/add.hex"), readFile(path("installed/examples/add.hex")));
    QCOMPARE(readFile(own() + "/old examples/add.hex"), QByteArray("changed"));
}

QTEST_GUILESS_MAIN(StudentFolderTest)
#include "student_folder_test.moc"
