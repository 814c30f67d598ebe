// The Assembler and Parts menus with a recorder in place of the real process start: what each
// item starts, the source and device choosers, and the boxes when nothing can be started.

#include "common/text/file_errors.h"
#include "common/ui/file_lists.h"
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/windows/device_chooser.h"
#include "simulator/windows/launch_menu.h"
#include "simulator/windows/main_window.h"
#include "simulator/windows/source_chooser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace zanto;

namespace {

const char *const kActions[] = {"A_asm", "A_new", "A_edit", "P_alu", "P_reg",
                                "P_pc",  "P_mem", "P_con",  "P_port", "P_io"};

const QString kEditor = QStringLiteral("/opt/editor/bin/edit");
const QString kNoName = QStringLiteral("No file name !");

struct Started {
    QString program;
    QStringList arguments;
    bool operator==(const Started &) const = default;
};

// What a failed comparison prints (found by argument-dependent lookup).
char *toString(const std::vector<Started> &started)
{
    QStringList lines;
    for (const Started &one : started)
        lines << (QStringList{one.program} + one.arguments).join(QStringLiteral(" | "));
    const QString text = QLatin1Char('[') + lines.join(QStringLiteral("; ")) + QLatin1Char(']');
    return qstrdup(qPrintable(text));
}

// A main window as far as these menus go: the actions by name, nothing else.
std::unique_ptr<QWidget> standInMainWindow(const QString &name)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    for (const char *action : kActions) {
        auto *item = new QAction(window.get());
        item->setObjectName(QLatin1String(action));
        window->addAction(item);
    }
    return window;
}

void trigger(QWidget *window, const char *action)
{
    window->findChild<QAction *>(QLatin1String(action))->trigger();
}

template <typename T>
T *child(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

bool writeFile(const QString &path, QFileDevice::Permissions permissions,
               const QByteArray &bytes = "#!/bin/true\n")
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

constexpr auto kPlain = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kRunnable = kPlain | QFileDevice::ExeOwner;

} // namespace

class LaunchMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItemStartsItsProgramEveryTime_data();
    void menuItemStartsItsProgramEveryTime();
    void newSourceIsUntitledInTheCurrentFolder();
    void editOpensFolderSlashName_data();
    void editOpensFolderSlashName();
    void sourceChooserListsAssemblySources();
    void deviceChooserOpensOnIOpartsWithRunnableFilesOnly();
    void missingDevicesFolder();
    void arrangement_data();
    void arrangement();
    void emptyNameBox_data();
    void emptyNameBox();
    void enterInTheNameBoxDoesNothing_data();
    void enterInTheNameBoxDoesNothing();
    void hiddenKeepsItsPlaceClosedStartsAgain_data();
    void hiddenKeepsItsPlaceClosedStartsAgain();
    void unreadableDrive_data();
    void unreadableDrive();
    void failedStartGivesABoxAndGoesOn_data();
    void failedStartGivesABoxAndGoesOn();
    void realStartOfAMissingOrNotRunnableProgram_data();
    void realStartOfAMissingOrNotRunnableProgram();
    void noEditorAtAll();
    void desktopOpenerGetsAnExistingFile();
    void realMainWindowAndASecondOne();

private:
    // The chooser of the row: SourceChooser by A_edit, DeviceChooser by P_io.
    ChooserWindow *openChooser(const QString &which)
    {
        trigger(m_window.get(), which == "Form4" ? "A_edit" : "P_io");
        return which == "Form4" ? static_cast<ChooserWindow *>(m_menu->sourceChooser())
                                : m_menu->deviceChooser();
    }
    void typeName(ChooserWindow *form, const QString &name)
    {
        form->nameBox()->clear();
        QTest::keyClicks(form->nameBox(), name);
    }
    void press(ChooserWindow *form, const char *button)
    {
        QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton);
    }
    QString path(const QString &name) const { return m_tmp->filePath(name); }
    static void runDeferredDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_oldCurrent;
    RecordingMessageSink m_messages;
    std::vector<Started> m_started;
    QString m_failWith;   // what the recorder answers: empty, started
    QString m_editor;     // what the editor lookup answers
    std::unique_ptr<QWidget> m_window;
    LaunchMenu *m_menu = nullptr; // owned by m_window
};

void LaunchMenuTest::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_oldCurrent = QDir::currentPath();
    // The simulator's own folder, with the device folder beside it.
    QVERIFY(QDir(m_tmp->path()).mkpath(QStringLiteral("sim/IOparts")));
    QVERIFY(QDir::setCurrent(path("sim")));

    m_messages = RecordingMessageSink();
    m_started.clear();
    m_failWith.clear();
    m_editor = kEditor;
    m_window = standInMainWindow(QStringLiteral("Form1"));
    m_menu = new LaunchMenu(
        m_window.get(), m_messages,
        [this](const QString &program, const QStringList &arguments) {
            m_started.push_back({program, arguments});
            return m_failWith;
        },
        [this] { return m_editor; });
}

void LaunchMenuTest::cleanup()
{
    m_window.reset();
    runDeferredDeletes();
    QDir::setCurrent(m_oldCurrent);
    m_tmp.reset();
}

void LaunchMenuTest::menuItemStartsItsProgramEveryTime_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("program");
    QTest::newRow("アセンブル") << "A_asm" << "./Assembler/asm";
    QTest::newRow("ALU") << "P_alu" << "./Parts/ALU";
    QTest::newRow("レジスタ") << "P_reg" << "./Parts/REG";
    QTest::newRow("プログラムカウンタ") << "P_pc" << "./Parts/TRAVI";
    QTest::newRow("メインメモリ") << "P_mem" << "./Parts/MEMORY";
    QTest::newRow("コントローラ") << "P_con" << "./Parts/CONTROL";
    QTest::newRow("I/O ポート") << "P_port" << "./Parts/GELBO";
}

void LaunchMenuTest::menuItemStartsItsProgramEveryTime()
{
    QFETCH(QString, action);
    QFETCH(QString, program);
    // Nothing is kept of a start, so a second one starts a second copy.
    trigger(m_window.get(), qPrintable(action));
    trigger(m_window.get(), qPrintable(action));
    const Started once{program, {}};
    QCOMPARE(m_started, (std::vector<Started>{once, once}));
    QVERIFY(m_messages.records.empty());
    QVERIFY(!m_menu->sourceChooser() && !m_menu->deviceChooser());
}

void LaunchMenuTest::newSourceIsUntitledInTheCurrentFolder()
{
    QVERIFY(QDir(m_tmp->path()).mkdir(QStringLiteral("elsewhere")));
    ChooserWindow *form = openChooser("Form4");
    QVERIFY(form->lists()->setFolder(path("elsewhere")));
    typeName(form, QStringLiteral("other.asm"));

    trigger(m_window.get(), "A_new");
    trigger(m_window.get(), "A_new");
    const Started untitled{kEditor, {path("sim/untitled.asm")}};
    QCOMPARE(m_started, (std::vector<Started>{untitled, untitled}));
    QVERIFY(form->isVisible());
    QVERIFY(m_messages.records.empty());
    // The editor makes the file; starting it does not.
    QVERIFY(!QFile::exists(path("sim/untitled.asm")));
}

void LaunchMenuTest::editOpensFolderSlashName_data()
{
    QTest::addColumn<QString>("folder"); // relative to the temporary folder, or "/"
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("click");     // chosen in the file list rather than typed
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed") << "src" << "a.asm" << false << "src/a.asm";
    QTest::newRow("clicked") << "src" << "PROG.ASM" << true << "src/PROG.ASM";
    QTest::newRow("blanks and quotes") << "my src" << "it's 1.asm" << true << "my src/it's 1.asm";
    QTest::newRow("root folder, doubled /") << "/" << "a.asm" << false << "//a.asm";
}

void LaunchMenuTest::editOpensFolderSlashName()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, click);
    QFETCH(QString, expected);

    const bool root = folder == "/";
    if (!root) {
        QVERIFY(QDir(m_tmp->path()).mkdir(folder));
        QVERIFY(writeFile(path(folder + '/' + name), kPlain, "START: LD 1EH\r\n"));
        folder = path(folder);
        expected = path(expected);
    }
    ChooserWindow *form = openChooser("Form4");
    QVERIFY(form->lists()->setFolder(folder));
    if (click)
        QVERIFY(form->lists()->fileList()->clickFile(name));
    else
        typeName(form, name);
    QCOMPARE(form->nameBox()->text(), name);
    press(form, "Command1");

    QCOMPARE(m_started, (std::vector<Started>{{kEditor, {expected}}}));
    QVERIFY(form->isHidden());
    QVERIFY(m_messages.records.empty());
}

void LaunchMenuTest::sourceChooserListsAssemblySources()
{
    for (const char *name : {"a.asm", "B.ASM", "c.Asm", "d.hex", "e.asm.txt", "asm"})
        QVERIFY(writeFile(path(QStringLiteral("sim/") + name), kPlain));
    QVERIFY(QDir().mkdir(path("sim/folder.asm")));
    ChooserWindow *form = openChooser("Form4");
    QCOMPARE(form->lists()->folder(), path("sim"));
    QCOMPARE(form->lists()->fileList()->names(), (QStringList{"a.asm", "B.ASM", "c.Asm"}));

    // A source saved meanwhile is listed when the window is looked at again.
    QVERIFY(writeFile(path("sim/new.asm"), kPlain));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form, &activate);
    QCOMPARE(form->lists()->fileList()->names(),
             (QStringList{"a.asm", "B.ASM", "c.Asm", "new.asm"}));
}

void LaunchMenuTest::deviceChooserOpensOnIOpartsWithRunnableFilesOnly()
{
    QVERIFY(writeFile(path("sim/IOparts/Lunip"), kRunnable));
    QVERIFY(writeFile(path("sim/IOparts/Kesmo"), QFileDevice::ExeOwner | QFileDevice::ReadOwner));
    QVERIFY(writeFile(path("sim/IOparts/README.txt"), kPlain));
    QVERIFY(writeFile(path("sim/IOparts/PAD.EXE"), kPlain));
    QVERIFY(QDir().mkdir(path("sim/IOparts/tools")));
    QVERIFY(QFile::link(path("sim/IOparts/Lunip"), path("sim/IOparts/pad-link")));
    QVERIFY(QFile::link(path("sim/IOparts/README.txt"), path("sim/IOparts/text-link")));

    ChooserWindow *form = openChooser("Form5");
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->lists()->folder(), path("sim/IOparts"));
    QCOMPARE(form->lists()->fileList()->names(), (QStringList{"Kesmo", "Lunip", "pad-link"}));
    QVERIFY(m_messages.records.empty());

    // Made runnable meanwhile: listed when the window is looked at again.
    QVERIFY(QFile::setPermissions(path("sim/IOparts/README.txt"), kRunnable));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form, &activate);
    QCOMPARE(form->lists()->fileList()->names(),
             (QStringList{"Kesmo", "Lunip", "pad-link", "README.txt", "text-link"}));

    QVERIFY(form->lists()->fileList()->clickFile(QStringLiteral("Lunip")));
    QCOMPARE(form->nameBox()->text(), QStringLiteral("Lunip"));
    press(form, "Command1");
    QCOMPARE(m_started, (std::vector<Started>{{path("sim/IOparts/Lunip"), {}}}));
    QVERIFY(form->isHidden());
}

void LaunchMenuTest::missingDevicesFolder()
{
    QVERIFY(QDir(path("sim")).rmdir(QStringLiteral("IOparts")));
    QVERIFY(writeFile(path("sim/tool"), kRunnable));
    ChooserWindow *form = openChooser("Form5");
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->lists()->folder(), path("sim"));
    QCOMPARE(form->lists()->fileList()->names(), QStringList{"tool"});
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QVERIFY(m_messages.records[0].text.contains(path("sim/IOparts")));
    QVERIFY(m_messages.records[0].text.contains(errorText(ENOENT)));

    // Told once per window: hiding and showing again says nothing more.
    press(form, "Command3");
    trigger(m_window.get(), "P_io");
    QCOMPARE(m_messages.records.size(), std::size_t(1));

    // A new window looks for the folder again, and finds it now.
    QVERIFY(QDir(path("sim")).mkdir(QStringLiteral("IOparts")));
    form->close();
    runDeferredDeletes();
    form = openChooser("Form5");
    QCOMPARE(form->lists()->folder(), path("sim/IOparts"));
    QCOMPARE(m_messages.records.size(), std::size_t(1));
}

void LaunchMenuTest::arrangement_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::newRow("source chooser") << "Form4" << "アセンブラの編集" << "ファイル名 （.ASM）" << "編集";
    QTest::newRow("device chooser") << "Form5" << "I/O パーツ呼出" << "ファイル名（.EXE）" << "呼出";
}

void LaunchMenuTest::arrangement()
{
    QFETCH(QString, which);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(QString, button);
    ChooserWindow *form = openChooser(which);
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->objectName(), which);
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(form->size(), QSize(294, 273));
    QCOMPARE(child<QLabel>(form, "Label7")->text(), label);
    QCOMPARE(child<QPushButton>(form, "Command1")->text(), button);
    QCOMPARE(child<QPushButton>(form, "Command3")->text(), QStringLiteral("キャンセル"));

    // Drive and folder lists on the left, file list and name box on the right, the label left of
    // the name box, the two buttons side by side along the bottom, inside the window.
    const QRect drive = child<QWidget>(form, "Drive1")->geometry();
    const QRect folders = child<QWidget>(form, "Dir1")->geometry();
    const QRect files = child<QWidget>(form, "File1")->geometry();
    const QRect name = child<QWidget>(form, "Text4")->geometry();
    const QRect caption = child<QWidget>(form, "Label7")->geometry();
    const QRect start = child<QWidget>(form, "Command1")->geometry();
    const QRect cancel = child<QWidget>(form, "Command3")->geometry();
    QVERIFY(folders.top() >= drive.bottom() && folders.left() == drive.left());
    QVERIFY(files.left() > folders.right() && files.top() == drive.top());
    QVERIFY(name.top() > files.bottom() && name.left() == files.left());
    QVERIFY(caption.right() < name.left() && caption.top() == name.top());
    QVERIFY(start.top() > name.bottom() && start.top() == cancel.top());
    QVERIFY(start.right() < cancel.left());
    for (const QRect &r : {drive, folders, files, name, caption, start, cancel})
        QVERIFY(QRect(QPoint(), form->size()).contains(r));
}

void LaunchMenuTest::emptyNameBox_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("編集") << "Form4";
    QTest::newRow("呼出") << "Form5";
}

void LaunchMenuTest::emptyNameBox()
{
    QFETCH(QString, which);
    ChooserWindow *form = openChooser(which);
    press(form, "Command1");
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QCOMPARE(m_messages.records[0].text, kNoName);
    QCOMPARE(m_messages.records[0].title, QString()); // the program's title
    QVERIFY(m_started.empty());
    QVERIFY(form->isVisible());
}

void LaunchMenuTest::enterInTheNameBoxDoesNothing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::newRow("source, empty") << "Form4" << "";
    QTest::newRow("source, typed") << "Form4" << "a.asm";
    QTest::newRow("device, empty") << "Form5" << "";
    QTest::newRow("device, typed") << "Form5" << "Lunip";
}

void LaunchMenuTest::enterInTheNameBoxDoesNothing()
{
    QFETCH(QString, which);
    QFETCH(QString, name);
    ChooserWindow *form = openChooser(which);
    typeName(form, name);
    QTest::keyClick(form->nameBox(), Qt::Key_Return);
    QTest::keyClick(form->nameBox(), Qt::Key_Enter);
    QVERIFY(m_started.empty());
    QVERIFY(m_messages.records.empty());
    QVERIFY(form->isVisible());
    QCOMPARE(form->nameBox()->text(), name);
}

void LaunchMenuTest::hiddenKeepsItsPlaceClosedStartsAgain_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("start"); // the folder a new window opens on, below the temporary one
    QTest::newRow("source chooser") << "Form4" << "sim";
    QTest::newRow("device chooser") << "Form5" << "sim/IOparts";
}

void LaunchMenuTest::hiddenKeepsItsPlaceClosedStartsAgain()
{
    QFETCH(QString, which);
    QFETCH(QString, start);
    QVERIFY(QDir(m_tmp->path()).mkdir(QStringLiteral("sub")));
    ChooserWindow *form = openChooser(which);
    QCOMPARE(form->lists()->folder(), path(start));
    QVERIFY(form->lists()->setFolder(path("sub")));
    typeName(form, QStringLiteral("KEEP"));
    press(form, "Command3");
    QVERIFY(form->isHidden());

    QCOMPARE(openChooser(which), form);
    QVERIFY(form->isVisible());
    QCOMPARE(form->lists()->folder(), path("sub"));
    QCOMPARE(form->nameBox()->text(), QStringLiteral("KEEP"));

    QPointer<ChooserWindow> watch(form);
    form->close();
    runDeferredDeletes();
    QVERIFY(watch.isNull());
    QVERIFY(!m_menu->sourceChooser() && !m_menu->deviceChooser());

    form = openChooser(which);
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->lists()->folder(), path(start));
    QCOMPARE(form->nameBox()->text(), QString());
    QVERIFY(m_started.empty());
}

void LaunchMenuTest::unreadableDrive_data()
{
    emptyNameBox_data();
}

void LaunchMenuTest::unreadableDrive()
{
    QFETCH(QString, which);
    ChooserWindow *form = openChooser(which);
    const QString before = form->lists()->folder();
    const QString gone = path("gone");
    form->lists()->driveList()->setDrives({"/", gone});
    form->lists()->driveList()->showDriveOf(before);
    QVERIFY(form->lists()->driveList()->chooseDrive(gone));
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    QCOMPARE(m_messages.records[0].title, QStringLiteral("Drive Error !!"));
    QCOMPARE(m_messages.records[0].text, errorText(ENOENT));
    QCOMPARE(form->lists()->folder(), before);
    QVERIFY(form->isVisible());
}

void LaunchMenuTest::failedStartGivesABoxAndGoesOn_data()
{
    QTest::addColumn<QString>("how");     // a menu item, or a chooser's Command1
    QTest::addColumn<QString>("program"); // as the box names it; "sim/..." below the temporary one
    QTest::newRow("assembler") << "A_asm" << "./Assembler/asm";
    QTest::newRow("trainer") << "P_mem" << "./Parts/MEMORY";
    QTest::newRow("editor, new source") << "A_new" << kEditor;
    QTest::newRow("editor, chosen source") << "Form4" << kEditor;
    QTest::newRow("device") << "Form5" << "sim/IOparts/Lunip";
}

void LaunchMenuTest::failedStartGivesABoxAndGoesOn()
{
    QFETCH(QString, how);
    QFETCH(QString, program);
    if (program.startsWith("sim/"))
        program = path(program);
    const bool chooser = how.startsWith("Form");
    auto attempt = [&] {
        if (!chooser) {
            trigger(m_window.get(), qPrintable(how));
            return static_cast<ChooserWindow *>(nullptr);
        }
        ChooserWindow *form = openChooser(how);
        typeName(form, how == "Form4" ? QStringLiteral("a.asm") : QStringLiteral("Lunip"));
        press(form, "Command1");
        return form;
    };

    m_failWith = qt_error_string(ENOENT);
    ChooserWindow *form = attempt();
    QCOMPARE(m_started.size(), std::size_t(1));
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    const QString text = m_messages.records[0].text;
    QVERIFY2(text.contains(program) && text.contains(m_failWith) &&
                 text.contains(QStringLiteral("起動できませんでした")),
             qPrintable(text));
    // The chooser stays, so that another name can be tried.
    if (form)
        QVERIFY(form->isVisible());

    // The simulator goes on, and the next start is tried afresh.
    m_failWith.clear();
    form = attempt();
    QCOMPARE(m_started.size(), std::size_t(2));
    QCOMPARE(m_started[0], m_started[1]);
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    if (form)
        QVERIFY(form->isHidden());
}

void LaunchMenuTest::realStartOfAMissingOrNotRunnableProgram_data()
{
    QTest::addColumn<QString>("how");     // a menu item, or the device chooser's Command1
    QTest::addColumn<QString>("file");    // below the simulator's folder; written unless empty
    QTest::addColumn<QString>("program"); // as the box names it
    QTest::addColumn<int>("error");
    QTest::newRow("trainer missing") << "P_mem" << QString() << "./Parts/MEMORY" << ENOENT;
    QTest::newRow("trainer not runnable") << "P_mem"
                                          << "Parts/MEMORY"
                                          << "./Parts/MEMORY" << EACCES;
    QTest::newRow("device missing") << "Form5" << QString() << "sim/IOparts/Lunip" << ENOENT;
    QTest::newRow("device not runnable") << "Form5"
                                         << "IOparts/Lunip"
                                         << "sim/IOparts/Lunip" << EACCES;
}

// The same boxes with the real start of a process: a file that is not there, and one that is
// there without permission to run it (which stops root too).
void LaunchMenuTest::realStartOfAMissingOrNotRunnableProgram()
{
    QFETCH(QString, how);
    QFETCH(QString, file);
    QFETCH(QString, program);
    QFETCH(int, error);
    if (program.startsWith("sim/"))
        program = path(program);
    if (!file.isEmpty()) {
        QVERIFY(QDir(path("sim")).mkpath(QFileInfo(file).path()));
        QVERIFY(writeFile(path("sim/" + file), kPlain));
    }
    auto window = standInMainWindow(QStringLiteral("Form1"));
    auto *menu = new LaunchMenu(window.get(), m_messages);
    if (how == "Form5") {
        window->findChild<QAction *>(QStringLiteral("P_io"))->trigger();
        ChooserWindow *form = menu->deviceChooser();
        QVERIFY(form);
        typeName(form, QStringLiteral("Lunip"));
        press(form, "Command1");
        QVERIFY(form->isVisible());
    } else {
        trigger(window.get(), qPrintable(how));
    }
    QCOMPARE(m_messages.records.size(), std::size_t(1));
    const QString text = m_messages.records[0].text;
    QVERIFY2(text.contains(program) && text.contains(errorText(error)) &&
                 text.contains(QStringLiteral("起動できませんでした")),
             qPrintable(text));
    window.reset();
    runDeferredDeletes();
}

void LaunchMenuTest::noEditorAtAll()
{
    m_editor.clear();
    trigger(m_window.get(), "A_new");
    ChooserWindow *form = openChooser("Form4");
    typeName(form, QStringLiteral("a.asm"));
    press(form, "Command1");
    QVERIFY(m_started.empty());
    QCOMPARE(m_messages.records.size(), std::size_t(2));
    for (const auto &record : m_messages.records)
        QVERIFY(record.text.startsWith(QStringLiteral("テキストエディタが見つかりません．")));
    QVERIFY(form->isVisible());
}

void LaunchMenuTest::desktopOpenerGetsAnExistingFile()
{
    // xdg-open opens only files that exist; a new source is made empty for it, an old one is left.
    m_editor = QStringLiteral("/usr/bin/xdg-open");
    trigger(m_window.get(), "A_new");
    QCOMPARE(m_started, (std::vector<Started>{{m_editor, {path("sim/untitled.asm")}}}));
    QFile made(path("sim/untitled.asm"));
    QVERIFY(made.open(QIODevice::ReadOnly));
    QCOMPARE(made.size(), 0);
    made.close();

    QVERIFY(writeFile(path("sim/untitled.asm"), kPlain, "KEEP: LD 1EH\r\n"));
    trigger(m_window.get(), "A_new");
    QVERIFY(made.open(QIODevice::ReadOnly));
    QCOMPARE(made.readAll(), QByteArray("KEEP: LD 1EH\r\n"));
}

void LaunchMenuTest::realMainWindowAndASecondOne()
{
    ProgramStore store;
    auto form = std::make_unique<MainWindow>(store, m_messages);
    auto *menu = new LaunchMenu(
        form.get(), m_messages,
        [this](const QString &program, const QStringList &arguments) {
            m_started.push_back({program, arguments});
            return QString();
        },
        [] { return kEditor; });
    auto compact = standInMainWindow(QStringLiteral("Form7"));
    menu->attach(*compact);
    form->show();

    // Every item of the real menu bar is served.
    for (const char *action : {"A_asm", "A_new", "P_alu", "P_reg", "P_pc", "P_mem", "P_con",
                               "P_port"})
        trigger(form.get(), action);
    QCOMPARE(m_started.size(), std::size_t(8));
    QCOMPARE(m_started.front().program, QStringLiteral("./Assembler/asm"));
    QCOMPARE(m_started.back().program, QStringLiteral("./Parts/GELBO"));

    // The second window starts the same programs and shares the choosers.
    trigger(compact.get(), "P_con");
    QCOMPARE(m_started.back().program, QStringLiteral("./Parts/CONTROL"));
    trigger(form.get(), "A_edit");
    trigger(form.get(), "P_io");
    QPointer<SourceChooser> source = menu->sourceChooser();
    QPointer<DeviceChooser> device = menu->deviceChooser();
    QVERIFY(source && source->isVisible() && device && device->isVisible());
    trigger(compact.get(), "A_edit");
    trigger(compact.get(), "P_io");
    QCOMPARE(menu->sourceChooser(), source.data());
    QCOMPARE(menu->deviceChooser(), device.data());

    // Quitting the simulator closes its choosers with it.
    form->close();
    runDeferredDeletes();
    QVERIFY(source.isNull() && device.isNull());
    QVERIFY(m_messages.records.empty());
}

QTEST_MAIN(LaunchMenuTest)
#include "launch_menu_test.moc"
