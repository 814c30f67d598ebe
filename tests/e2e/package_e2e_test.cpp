// End-to-end: the Debian package, built by cpack and unpacked into a scratch root as dpkg would
// lay it out. Debian's checkers pass on it; every desktop entry starts its window; the simulator
// started as its entry says, from an unrelated folder, works in the student's own folder and
// starts the assembler and every trainer of the package.
#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace zanto::e2e;

namespace {

struct Run {
    int status = -1; // -1: did not start or did not end
    QString output;  // standard output and error together
};

Run run(const QString &program, const QStringList &arguments, int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return {-1, program + QStringLiteral(": ") + process.errorString()};
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {-1, QString::fromUtf8(process.readAll()) + QStringLiteral("\n(timed out)")};
    }
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, QString::fromUtf8(process.readAll())};
}

// A key of a desktop entry's main group, as it is written.
QString entryValue(const QString &file, const QString &key)
{
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    bool inMain = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMain = line == QLatin1String("[Desktop Entry]");
        else if (inMain && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace

class PackageE2eTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void debianCheckersPass();
    void layout_data();
    void layout();
    void everyEntryStartsItsWindow_data();
    void everyEntryStartsItsWindow();
    void simulatorFromItsEntryWorksInTheStudentsFolder();

private:
    // Paths are compared with what /proc tells, which has every link resolved.
    QString root(const QString &path = {}) const
    {
        return QDir(m_work.path()).canonicalPath() + QStringLiteral("/root/") + path;
    }
    QString scratch(const QString &name) const
    {
        return QDir(m_work.path()).canonicalPath() + QLatin1Char('/') + name;
    }
    QString entry(const QString &id) const
    {
        return root(QStringLiteral("usr/share/applications/") + id + QStringLiteral(".desktop"));
    }
    // The command line of an entry's Exec, its program inside the scratch root.
    QStringList command(const QString &id) const
    {
        QStringList words = entryValue(entry(id), QStringLiteral("Exec")).split(QLatin1Char(' '));
        if (!words.isEmpty() && words.first().startsWith(QLatin1Char('/')))
            words.first() = root(words.first().mid(1));
        return words;
    }
    // Starts an entry's command from an empty folder of its own, with its own home folder.
    QProcess *startEntry(Desktop &desktop, const QString &id, const QString &home)
    {
        const QStringList words = command(id);
        const QString elsewhere = scratch(QStringLiteral("elsewhere"));
        QDir().mkpath(elsewhere);
        QDir().mkpath(home);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), home);
        return desktop.startProgram(words.value(0), words.mid(1), id, elsewhere, environment);
    }

    QTemporaryDir m_work;
    QString m_package;
};

void PackageE2eTest::initTestCase()
{
    QVERIFY(m_work.isValid());
    const QString out = scratch(QStringLiteral("out"));
    const Run packed = run(qEnvironmentVariable("ZANTO_CPACK"),
                           {QStringLiteral("--config"), qEnvironmentVariable("ZANTO_CPACK_CONFIG"),
                            QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out},
                           300000);
    QVERIFY2(packed.status == 0, qPrintable(packed.output));
    const QStringList debs = QDir(out).entryList({QStringLiteral("zanto_*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_package = QDir(out).filePath(debs.first());
    std::printf("package %s: %lld bytes\n", qPrintable(debs.first()), QFileInfo(m_package).size());
    const Run unpacked = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, root()});
    QVERIFY2(unpacked.status == 0, qPrintable(unpacked.output));
}

void PackageE2eTest::debianCheckersPass()
{
    const Run lintian = run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"),
                                                        QStringLiteral("error"), m_package});
    std::printf("lintian:\n%s\n", qPrintable(lintian.output));
    QVERIFY2(lintian.status == 0, qPrintable(lintian.output));

    const QStringList entries =
        QDir(root(QStringLiteral("usr/share/applications"))).entryList({QStringLiteral("*.desktop")});
    QCOMPARE(entries.size(), 8); // the simulator, the assembler, six trainers
    for (const QString &name : entries) {
        const Run valid = run(QStringLiteral("desktop-file-validate"),
                              {root(QStringLiteral("usr/share/applications/") + name)});
        QVERIFY2(valid.status == 0 && valid.output.trimmed().isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + valid.output));
    }

    const Run metainfo = run(QStringLiteral("appstreamcli"),
                             {QStringLiteral("validate"), QStringLiteral("--no-net"),
                              root(QStringLiteral("usr/share/metainfo/org.zanto.ZANTO.metainfo.xml"))});
    std::printf("appstreamcli:\n%s\n", qPrintable(metainfo.output));
    QVERIFY2(metainfo.status == 0, qPrintable(metainfo.output));
}

void PackageE2eTest::layout_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("leadsTo"); // where the link leads, or empty for a plain file
    QTest::addColumn<QString>("kind");    // "program", "file", "folder", or an image size "48x48"

    const QString programs = QStringLiteral("usr/lib/zanto/");
    QTest::newRow("zanto") << "usr/bin/zanto" << programs + "ZANTO" << "program";
    QTest::newRow("zanto-cli") << "usr/bin/zanto-cli" << programs + "zanto-cli" << "program";
    QTest::newRow("zanto-cli's plot module") << programs + "zanto-plot.so" << QString() << "file";
    QTest::newRow("zanto-cli's grader") << programs + "zanto-grader" << QString() << "program";
    for (const char *program : {"Assembler/asm", "Parts/ALU", "Parts/REG", "Parts/TRAVI",
                                "Parts/MEMORY", "Parts/CONTROL", "Parts/GELBO", "IOparts/Lunip",
                                "IOparts/Kesmo"})
        QTest::newRow(program) << programs + program << QString() << "program";
    QTest::newRow("examples beside the programs")
        << programs + "examples" << "usr/share/zanto/examples" << "folder";
    QTest::newRow("an example") << "usr/share/zanto/examples/countdown.hex" << QString() << "file";
#ifdef ZANTO_PACKAGE_HAS_WEB_PAGE
    QTest::newRow("the web page") << "usr/share/zanto/web/zanto.html" << QString() << "file";
#endif
    QTest::newRow("icon 48") << "usr/share/icons/hicolor/48x48/apps/zanto.png" << QString()
                             << "48x48";
    QTest::newRow("icon 256") << "usr/share/icons/hicolor/256x256/apps/zanto.png" << QString()
                              << "256x256";
    QTest::newRow("icon drawn") << "usr/share/icons/hicolor/scalable/apps/zanto.svg" << QString()
                                << "file";
    QTest::newRow("manual zanto") << "usr/share/man/man1/zanto.1.gz" << QString() << "file";
    QTest::newRow("manual zanto-cli") << "usr/share/man/man1/zanto-cli.1.gz" << QString() << "file";
    QTest::newRow("manual of the exercise file")
        << "usr/share/man/man5/zanto-exercise.5.gz" << QString() << "file";
    QTest::newRow("autograder setup") << "usr/share/zanto/autograder/setup.sh" << QString()
                                      << "program";
    QTest::newRow("autograder run") << "usr/share/zanto/autograder/run_autograder" << QString()
                                    << "program";
    QTest::newRow("copyright") << "usr/share/doc/zanto/copyright" << QString() << "file";
}

void PackageE2eTest::layout()
{
    QFETCH(QString, path);
    QFETCH(QString, leadsTo);
    QFETCH(QString, kind);

    const QFileInfo info(root(path));
    QVERIFY2(info.exists(), qPrintable(path));
    if (!leadsTo.isEmpty()) {
        // Within the scratch root: only a relative link leads there, wherever it is unpacked.
        QVERIFY(info.isSymLink());
        QCOMPARE(info.canonicalFilePath(), QFileInfo(root(leadsTo)).canonicalFilePath());
    } else {
        QVERIFY(!info.isSymLink());
    }
    if (kind == QLatin1String("program")) {
        QVERIFY(info.isFile() && info.isExecutable());
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(info.isDir());
    } else if (kind == QLatin1String("file")) {
        QVERIFY(info.isFile() && info.size() > 0);
    } else {
        const QSize size = QImageReader(root(path)).size();
        QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), kind);
    }
}

void PackageE2eTest::everyEntryStartsItsWindow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title"); // of the window it opens
    QTest::addColumn<bool>("ownFolder"); // works in ~/ZANTO

    QTest::newRow("simulator") << "org.zanto.ZANTO" << "ZANTO" << true;
    QTest::newRow("assembler") << "org.zanto.ZANTO.Assembler" << "ZANTO アセンブラ" << true;
    QTest::newRow("ALU") << "org.zanto.ZANTO.ALU" << "算術論理演算ユニット(ALU)" << false;
    QTest::newRow("register") << "org.zanto.ZANTO.REG" << "レジスタ" << false;
    QTest::newRow("counter") << "org.zanto.ZANTO.TRAVI" << "プログラムカウンタ，命令レジスタ" << false;
    QTest::newRow("memory") << "org.zanto.ZANTO.MEMORY" << "メインメモリ" << false;
    QTest::newRow("controller") << "org.zanto.ZANTO.CONTROL" << "コントローラ" << false;
    QTest::newRow("ports") << "org.zanto.ZANTO.GELBO" << "I/O ポート" << false;
}

void PackageE2eTest::everyEntryStartsItsWindow()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(bool, ownFolder);

    QVERIFY2(QFileInfo(command(id).value(0)).isExecutable(), qPrintable(command(id).join(' ')));
    // The icon it names is in the package's icon set.
    const QString icon = entryValue(entry(id), QStringLiteral("Icon"));
    QVERIFY(QFileInfo::exists(root("usr/share/icons/hicolor/48x48/apps/" + icon + ".png")));

    Desktop desktop;
    const QString home = scratch(QStringLiteral("home-") + id);
    QProcess *process = startEntry(desktop, id, home);
    const QString window =
        desktop.waitForWindow(QLatin1Char('^') + QRegularExpression::escape(title) + '$');
    QVERIFY2(!window.isEmpty(), qPrintable(id));
    QCOMPARE(Desktop::windowPid(window), process->processId());
    const QString works =
        QFileInfo(QStringLiteral("/proc/%1/cwd").arg(process->processId())).symLinkTarget();
    if (ownFolder) {
        QCOMPARE(works, home + QStringLiteral("/ZANTO"));
        QVERIFY(QFileInfo(home + QStringLiteral("/ZANTO/examples/countdown.asm")).isFile());
    } else {
        // The trainers keep no files: the student's home is left as it was.
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    }
}

void PackageE2eTest::simulatorFromItsEntryWorksInTheStudentsFolder()
{
    Desktop desktop;
    const QString home = scratch(QStringLiteral("home"));
    startEntry(desktop, QStringLiteral("org.zanto.ZANTO"), home);
    const QString zanto = desktop.waitForWindow(QStringLiteral("^ZANTO$"));
    QVERIFY(!zanto.isEmpty());
    desktop.moveWindow(zanto, 0, 0);

    // The examples, copied into the student's folder.
    const QString examples = home + QStringLiteral("/ZANTO/examples");
    const QStringList installed =
        QDir(root(QStringLiteral("usr/share/zanto/examples"))).entryList(QDir::Files);
    QVERIFY(installed.contains(QStringLiteral("countdown.hex")));
    QCOMPARE(QDir(examples).entryList(QDir::Files), installed);

    // F6: the package's assembler, working in the student's folder too.
    desktop.focus(zanto);
    desktop.keys({QStringLiteral("F6")});
    const QString assembler = desktop.waitForWindow(QStringLiteral("^ZANTO アセンブラ$"));
    QVERIFY2(!assembler.isEmpty(), "F6 started no assembler");
    const qint64 asmPid = Desktop::windowPid(assembler);
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(asmPid)).symLinkTarget(),
             root(QStringLiteral("usr/lib/zanto/Assembler/asm")));
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(asmPid)).symLinkTarget(),
             home + QStringLiteral("/ZANTO"));
    QVERIFY(Desktop::endOwnerOf(assembler));

    // パーツ: the six trainers, in menu order.
    const std::pair<const char *, const char *> trainers[] = {
        {"算術論理演算ユニット(ALU)", "ALU"},   {"レジスタ", "REG"},
        {"プログラムカウンタ，命令レジスタ", "TRAVI"}, {"メインメモリ", "MEMORY"},
        {"コントローラ", "CONTROL"},                {"I/O ポート", "GELBO"}};
    int downs = 0;
    for (const auto &[title, program] : trainers) {
        desktop.focus(zanto);
        QStringList keys{QStringLiteral("alt+p")};
        for (int i = 0; i < downs; ++i)
            keys << QStringLiteral("Down");
        keys << QStringLiteral("Return");
        desktop.keys(keys);
        ++downs;
        const QString window = desktop.waitForWindow(
            QLatin1Char('^') + QRegularExpression::escape(QString::fromUtf8(title)) + '$');
        QVERIFY2(!window.isEmpty(), title);
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(Desktop::windowPid(window)))
                     .symLinkTarget(),
                 root(QStringLiteral("usr/lib/zanto/Parts/") + QLatin1String(program)));
        QVERIFY(Desktop::endOwnerOf(window));
    }
}

int main(int argc, char **argv)
{
    return runE2eTest<PackageE2eTest>(argc, argv);
}

#include "package_e2e_test.moc"
