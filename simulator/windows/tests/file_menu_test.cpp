// The memory map and load/save windows on the real main window: a student types a program,
// saves it, quits, starts again, loads it and runs it.

#include "common/ui/file_lists.h"
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/load_save_window.h"
#include "simulator/windows/main_window.h"
#include "simulator/windows/memory_map_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zanto;

namespace {

// One run of the simulator: the store, the main window and the file menu on it, as main() makes.
struct Session {
    Session()
    {
        store.clearProgramArea();
        form = std::make_unique<MainWindow>(store, messages);
        menu = new FileMenu(form.get(), store, messages);
        form->show();
    }

    QLineEdit *box(QWidget *window, const QString &name) const
    {
        return window->findChild<QLineEdit *>(name);
    }
    QPushButton *button(QWidget *window, const char *name) const
    {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    void trigger(const char *action) const
    {
        form->findChild<QAction *>(QLatin1String(action))->trigger();
    }
    // Runs phase after phase until the forced stop.
    bool runToStop(int maxPhases = 200)
    {
        form->run().setCkperiod(0);
        for (int n = 0; n < maxPhases && !form->machine().halted; ++n) {
            form->run().runphase();
            if (!QTest::qWaitFor([this] { return !form->run().phaseRunning(); }, 2000))
                return false;
        }
        return form->machine().halted;
    }

    ProgramStore store;
    RecordingMessageSink messages;
    std::unique_ptr<MainWindow> form;
    FileMenu *menu = nullptr; // owned by the main window
};

} // namespace

class FileMenuTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowControlsOpenTheWindows();
    void quittingClosesEveryWindow();
    void typeSaveQuitStartLoadRun_data();
    void typeSaveQuitStartLoadRun();
};

void FileMenuTest::mainWindowControlsOpenTheWindows()
{
    Session s;
    QVERIFY(s.button(s.form.get(), "Command1"));
    QTest::mouseClick(s.button(s.form.get(), "Command1"), Qt::LeftButton);
    QVERIFY(s.menu->memoryMap() && s.menu->memoryMap()->isVisible());
    s.trigger("H_open");
    QVERIFY(s.menu->loadSave() && s.menu->loadSave()->isVisible());

    QAction *newProgram = s.form->findChild<QAction *>("H_new");
    QCOMPARE(newProgram->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QCOMPARE(s.form->findChild<QAction *>("H_open")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    s.store.Mem[0] = 0x42;
    s.store.Progcomment = "old comment";
    newProgram->trigger();
    QCOMPARE(s.store.Mem[0], 0);
    QCOMPARE(s.store.Progcomment, std::string());
}

void FileMenuTest::quittingClosesEveryWindow()
{
    Session s;
    QTest::mouseClick(s.button(s.form.get(), "Command1"), Qt::LeftButton);
    s.trigger("H_open");
    QPointer<MemoryMapWindow> map = s.menu->memoryMap();
    QPointer<LoadSaveWindow> loadSave = s.menu->loadSave();
    QTest::mouseClick(s.button(loadSave, "Command3"), Qt::LeftButton); // hidden, not destroyed
    QVERIFY(loadSave && loadSave->isHidden());

    s.trigger("M_quit");
    QVERIFY(!s.form->isVisible());
    QVERIFY(!map || !map->isVisible());
    s.form.reset();
    QVERIFY(map.isNull());
    QVERIFY(loadSave.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void FileMenuTest::typeSaveQuitStartLoadRun_data()
{
    QTest::addColumn<bool>("fromCommandLine");
    QTest::newRow("読込 in the load/save window") << false;
    QTest::newRow("file named at start") << true;
}

void FileMenuTest::typeSaveQuitStartLoadRun()
{
    QFETCH(bool, fromCommandLine);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    {
        Session first;
        QTest::mouseClick(first.button(first.form.get(), "Command1"), Qt::LeftButton);
        MemoryMapWindow *map = first.menu->memoryMap();
        // LD 1DH, ADD 1CH, ST 1FH, stop; data 1CH = 0FH, 1DH = 30H.
        const QList<QPair<int, QString>> words{{0, "9d"}, {1, "1C"}, {2, "BF"}, {3, "ff"},
                                               {28, "F"}, {29, "30"}};
        for (const auto &[address, text] : words) {
            QLineEdit *word = first.box(map, QStringLiteral("Text1_%1").arg(address));
            word->selectAll();
            QTest::keyClicks(word, text);
        }
        first.box(map, "Text2")->setText(QStringLiteral("足し算"));
        QTest::mouseClick(first.button(map, "Command2"), Qt::LeftButton);
        LoadSaveWindow *loadSave = first.menu->loadSave();
        QVERIFY(loadSave->lists()->setFolder(dir.path()));
        QTest::keyClicks(first.box(loadSave, "Text4"), "ADD.HEX");
        QTest::mouseClick(first.button(loadSave, "Command5"), Qt::LeftButton);
        QVERIFY(first.messages.records.empty());
        first.trigger("M_quit");
    }

    Session second;
    for (int i = 0; i < kProgramWords; ++i)
        QCOMPARE(second.store.Mem[i], 0);
    if (fromCommandLine) {
        QVERIFY(second.menu->loadAtStart(dir.filePath("ADD.HEX")));
    } else {
        second.trigger("H_open");
        LoadSaveWindow *loadSave = second.menu->loadSave();
        QVERIFY(loadSave->lists()->setFolder(dir.path()));
        QVERIFY(loadSave->lists()->fileList()->clickFile("ADD.HEX"));
        QTest::mouseClick(second.button(loadSave, "Command1"), Qt::LeftButton);
        QVERIFY(loadSave->isHidden());
    }
    QVERIFY(second.messages.records.empty());
    QCOMPARE(QString::fromStdString(second.store.Progcomment), QStringLiteral("足し算"));
    QCOMPARE(second.store.Mem[0], 0x9D);
    QVERIFY(second.menu->memoryMap() && !second.menu->memoryMap()->isVisible());

    QVERIFY(second.runToStop());
    QCOMPARE(second.form->machine().outport, 0x3F);
    QCOMPARE(second.form->machine().acc, 0x3F);
}

QTEST_MAIN(FileMenuTest)
#include "file_menu_test.moc"
