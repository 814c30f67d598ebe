// Launch against real processes: programs started by absolute and relative path, arguments passed
// one by one, and the reasons given when nothing can be started. Where a relative path is found:
// the current folder first, then beside the executable. And the choice of text editor.

#include "common/text/file_errors.h"
#include "common/ui/launch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zanto;

namespace {

// A copy of touch under a name of our own: started, it creates the files named by its arguments,
// which shows both that it ran and what it was given.
bool installTouch(const QString &path)
{
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    return !touch.isEmpty() && QFile::copy(touch, path) &&
           QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}

bool writeFile(const QString &path, QFileDevice::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/true\n");
    file.close();
    return file.setPermissions(permissions);
}

constexpr auto kPlain = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kRunnable = kPlain | QFileDevice::ExeOwner;

} // namespace

class LaunchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAProgramByAbsolutePath();
    void relativePathIsTakenFromTheCurrentFolder();
    void argumentsArriveWhole_data();
    void argumentsArriveWhole();
    void startingTwiceStartsTwo();
    void failureGivesTheReason_data();
    void failureGivesTheReason();
    void currentFolderFirstThenBesideTheExecutable_data();
    void currentFolderFirstThenBesideTheExecutable();

    void editorChoice_data();
    void editorChoice();

private:
    QString path(const QString &name) const { return m_tmp->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_oldCurrent;
    QByteArray m_oldPath;
    QByteArray m_oldEditor;
};

void LaunchTest::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_oldCurrent = QDir::currentPath();
    m_oldPath = qgetenv("PATH");
    m_oldEditor = qgetenv("ZANTO_EDITOR");
}

void LaunchTest::cleanup()
{
    QDir::setCurrent(m_oldCurrent);
    qputenv("PATH", m_oldPath);
    if (m_oldEditor.isNull())
        qunsetenv("ZANTO_EDITOR");
    else
        qputenv("ZANTO_EDITOR", m_oldEditor);
    m_tmp.reset();
}

void LaunchTest::startsAProgramByAbsolutePath()
{
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    QVERIFY(QFileInfo(touch).isAbsolute());
    QCOMPARE(Launch(touch, {path("started")}), QString());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("started")), 5000);

    // The plainest program of all returns at once too.
    QCOMPARE(Launch(QStringLiteral("/bin/true")), QString());
}

void LaunchTest::relativePathIsTakenFromTheCurrentFolder()
{
    QVERIFY(installTouch(path("Assembler/asm")));
    QVERIFY(QDir::setCurrent(m_tmp->path()));
    QCOMPARE(Launch(QStringLiteral("./Assembler/asm"), {QStringLiteral("made-here")}), QString());
    // The child runs in our current folder, so its relative argument lands there too.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("made-here")), 5000);

    // Elsewhere the same command line names nothing.
    QVERIFY(QDir::setCurrent(m_oldCurrent));
    QVERIFY(!Launch(QStringLiteral("./Assembler/asm"), {path("not-made")}).isEmpty());
}

void LaunchTest::argumentsArriveWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << QStringLiteral("my prog.asm");
    QTest::newRow("quotes") << QStringLiteral("it's \"q\".asm");
    QTest::newRow("shell characters") << QStringLiteral("a;b&c|$(d)`e`*.asm");
    QTest::newRow("japanese") << QStringLiteral("プログラム １.asm");
    QTest::newRow("leading dash") << QStringLiteral("-x.asm");
}

void LaunchTest::argumentsArriveWhole()
{
    QFETCH(QString, name);
    QVERIFY(installTouch(path("bin/touch")));
    QVERIFY(QDir::setCurrent(m_tmp->path()));
    // touch takes "-x.asm" as an option, so the name is given as a path.
    QCOMPARE(Launch(path("bin/touch"), {QStringLiteral("./") + name}), QString());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path(name)), 5000);
    // Nothing but that one file: no word of it was taken apart.
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files), QStringList{name});
}

void LaunchTest::startingTwiceStartsTwo()
{
    // Each copy creates its own file: two starts, two processes.
    QVERIFY(installTouch(path("Parts/ALU")));
    QVERIFY(QDir::setCurrent(m_tmp->path()));
    QCOMPARE(Launch(QStringLiteral("./Parts/ALU"), {QStringLiteral("first")}), QString());
    QCOMPARE(Launch(QStringLiteral("./Parts/ALU"), {QStringLiteral("second")}), QString());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("first")) && QFileInfo::exists(path("second")),
                             5000);
}

void LaunchTest::failureGivesTheReason_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("./Assembler/asm") << errorText(ENOENT);
    QTest::newRow("missing on PATH") << QStringLiteral("no-such-program-here") << errorText(ENOENT);
    QTest::newRow("not executable") << QStringLiteral("./plain") << errorText(EACCES);
    QTest::newRow("a folder") << QStringLiteral("./Parts") << errorText(EACCES);
    QTest::newRow("empty") << QString() << QStringLiteral("起動するプログラムが決まっていません");
}

void LaunchTest::failureGivesTheReason()
{
    QFETCH(QString, program);
    QFETCH(QString, reason);
    QVERIFY(writeFile(path("plain"), kPlain));
    QVERIFY(QDir(m_tmp->path()).mkdir(QStringLiteral("Parts")));
    QVERIFY(QDir::setCurrent(m_tmp->path()));
    QCOMPARE(Launch(program), reason);
}

void LaunchTest::currentFolderFirstThenBesideTheExecutable_data()
{
    QTest::addColumn<QStringList>("here");   // files made in the current folder
    QTest::addColumn<QStringList>("beside"); // files made in the executable's folder
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("found");      // "here/..." or "beside/..."

    QTest::newRow("only beside") << QStringList{} << QStringList{"Assembler/asm"}
                                 << "./Assembler/asm" << "beside/Assembler/asm";
    QTest::newRow("both: the current folder wins")
        << QStringList{"Parts/ALU"} << QStringList{"Parts/ALU"} << "Parts/ALU" << "here/Parts/ALU";
    QTest::newRow("neither: the current folder is named")
        << QStringList{} << QStringList{} << "./Parts/REG" << "here/Parts/REG";
    QTest::newRow("a folder, as the devices' one")
        << QStringList{} << QStringList{"IOparts/Lunip"} << "IOparts" << "beside/IOparts";
    QTest::newRow("something else of that name here is still taken")
        << QStringList{"Parts/GELBO/"} << QStringList{"Parts/GELBO"} << "./Parts/GELBO"
        << "here/Parts/GELBO";
    QTest::newRow("another program beside is not taken")
        << QStringList{} << QStringList{"Parts/ALU"} << "./Parts/TRAVI" << "here/Parts/TRAVI";
    // Written "/" + a path below the scratch folder: an absolute path, taken as it is.
    QTest::newRow("absolute") << QStringList{"Parts/ALU"} << QStringList{"Parts/ALU"}
                              << "/beside/x/../Parts/ALU" << "beside/Parts/ALU";
}

void LaunchTest::currentFolderFirstThenBesideTheExecutable()
{
    QFETCH(QStringList, here);
    QFETCH(QStringList, beside);
    QFETCH(QString, relative);
    QFETCH(QString, found);

    // A name ending in "/" is made as a folder.
    auto make = [this](const QString &folder, const QStringList &names) {
        for (const QString &name : names) {
            const QString full = path(folder + '/' + name);
            if (name.endsWith('/'))
                QVERIFY(QDir().mkpath(full));
            else
                QVERIFY(QDir().mkpath(QFileInfo(full).absolutePath()) &&
                        writeFile(full, kRunnable));
        }
    };
    QVERIFY(QDir().mkpath(path("here")));
    QVERIFY(QDir().mkpath(path("beside")));
    make(QStringLiteral("here"), here);
    make(QStringLiteral("beside"), beside);
    QVERIFY(QDir::setCurrent(path("here")));
    if (relative.startsWith('/'))
        relative = m_tmp->path() + relative;
    QCOMPARE(findBeside(relative, path("beside")), path(found));
}

void LaunchTest::editorChoice_data()
{
    QTest::addColumn<QString>("variable");    // ZANTO_EDITOR; null: unset
    QTest::addColumn<QStringList>("onPath");  // runnable files in the only PATH folder
    QTest::addColumn<QStringList>("notRunnable");
    QTest::addColumn<QString>("expected");    // a name in the PATH folder, or the variable

    QTest::newRow("variable wins") << QStringLiteral("/opt/my editor/edit") << QStringList{"gedit"}
                                   << QStringList{} << QStringLiteral("/opt/my editor/edit");
    QTest::newRow("first of the list") << QString() << QStringList{"kate", "mousepad", "xdg-open"}
                                       << QStringList{} << QStringLiteral("mousepad");
    QTest::newRow("last of the list") << QString() << QStringList{"leafpad", "xdg-open"}
                                      << QStringList{} << QStringLiteral("leafpad");
    QTest::newRow("desktop's choice") << QString() << QStringList{"xdg-open", "vi"}
                                      << QStringList{} << QStringLiteral("xdg-open");
    QTest::newRow("not runnable is not there")
        << QString() << QStringList{"xdg-open"} << QStringList{"gedit"} << QStringLiteral("xdg-open");
    QTest::newRow("none") << QString() << QStringList{"vi"} << QStringList{"gedit"} << QString();
}

void LaunchTest::editorChoice()
{
    QFETCH(QString, variable);
    QFETCH(QStringList, onPath);
    QFETCH(QStringList, notRunnable);
    QFETCH(QString, expected);

    const QString bin = path("bin");
    QVERIFY(QDir().mkpath(bin));
    for (const QString &name : onPath)
        QVERIFY(writeFile(bin + '/' + name, kRunnable));
    for (const QString &name : notRunnable)
        QVERIFY(writeFile(bin + '/' + name, kPlain));
    qputenv("PATH", QFile::encodeName(bin));
    if (variable.isNull())
        qunsetenv("ZANTO_EDITOR");
    else
        qputenv("ZANTO_EDITOR", variable.toUtf8());

    if (!variable.isNull() || expected.isEmpty())
        QCOMPARE(textEditor(), expected);
    else
        QCOMPARE(textEditor(), bin + '/' + expected);
}

QTEST_GUILESS_MAIN(LaunchTest)
#include "launch_test.moc"
