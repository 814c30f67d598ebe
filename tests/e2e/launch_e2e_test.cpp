// End-to-end: the simulator of the build started from a folder that holds none of the workbench's
// programs finds them beside its own executable: F6 starts the assembler, and the device chooser
// lists and starts the devices of the build.
//
// Window positions below are where the test moves each window (there is no window manager);
// the control positions inside them are those of the windows' fixed layouts.
#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace zanto::e2e;

namespace {

constexpr QPoint kChooserAt{700, 0};
constexpr QPoint kFirstFile{150 + 30, 8 + 9}; // File1, its first row
constexpr QPoint kCall{56 + 43, 235 + 15};    // Command1 "呼出"

// The folder a process works in.
QString workingFolderOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget();
}

} // namespace

class LaunchE2eTest : public QObject {
    Q_OBJECT

private slots:
    void programsAreFoundBesideTheSimulator();
};

void LaunchE2eTest::programsAreFoundBesideTheSimulator()
{
    Desktop desktop;
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    desktop.start(QStringLiteral("ZANTO"), QStringLiteral("zanto"), empty.path());
    const QString zanto = desktop.waitForWindow(QStringLiteral("^ZANTO$"));
    QVERIFY(!zanto.isEmpty());
    desktop.moveWindow(zanto, 0, 0);

    desktop.focus(zanto);
    desktop.keys({QStringLiteral("F6")}); // アセンブル
    const QString assembler = desktop.waitForWindow(QStringLiteral("^ZANTO アセンブラ$"));
    QVERIFY2(!assembler.isEmpty(), "F6 started no assembler");
    // It is the build's, and it works where the simulator works.
    const qint64 pid = Desktop::windowPid(assembler);
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget(),
             QDir(Desktop::binDir()).canonicalPath() + QStringLiteral("/Assembler/asm"));
    QCOMPARE(workingFolderOf(pid), QDir(empty.path()).canonicalPath());
    QVERIFY(Desktop::endOwnerOf(assembler));

    // パーツ: the last item, I/O パーツ呼出.
    desktop.focus(zanto);
    desktop.keys({QStringLiteral("alt+p"), QStringLiteral("Up"), QStringLiteral("Return")});
    const QString chooser = desktop.waitForWindow(QStringLiteral("^I/O パーツ呼出$"));
    QVERIFY(!chooser.isEmpty());
    desktop.moveWindow(chooser, kChooserAt.x(), kChooserAt.y());
    // The build's devices are listed, Kesmo first: the first row starts the plant.
    desktop.click(kChooserAt.x() + kFirstFile.x(), kChooserAt.y() + kFirstFile.y());
    desktop.click(kChooserAt.x() + kCall.x(), kChooserAt.y() + kCall.y());
    const QString plant = desktop.waitForWindow(QStringLiteral("^油温コントロール$"));
    if (plant.isEmpty()) {
        const QString shot = QStringLiteral("/tmp/zanto-e2e-launch-%1.png")
                                 .arg(QCoreApplication::applicationPid());
        tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
        qWarning("screen: %s", qPrintable(shot));
    }
    QVERIFY2(!plant.isEmpty(), "the device chooser started no plant from its first row");
    QVERIFY(Desktop::endOwnerOf(plant));
    // Nothing of the workbench was made in the folder it was started in.
    QCOMPARE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

int main(int argc, char **argv)
{
    return runE2eTest<LaunchE2eTest>(argc, argv);
}

#include "launch_e2e_test.moc"
