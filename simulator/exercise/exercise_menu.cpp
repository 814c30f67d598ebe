#include "simulator/exercise/exercise_menu.h"

#include "common/text/textfile.h"
#include "common/ui/lasting_file_dialog.h"
#include "common/ui/lasting_icon.h"
#include "common/ui/launch.h"
#include "common/ui/message_sink.h"
#include "core/machine/instructions.h"
#include "core/machine/program_store.h"
#include "grading/exercise_file.h"
#include "grading/exercise_view.h"
#include "grading/recorded_test.h"
#include "grading/watch_view.h"
#include "simulator/exercise/exercise_session.h"
#include "simulator/exercise/exercise_window.h"
#include "simulator/exercise/run_recorder.h"
#include "simulator/exercise/test_watch.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/chooser_window.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/launch_menu.h"
#include "simulator/windows/memory_map_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

namespace zanto {

namespace {

QString devicePath(const QString &program)
{
    return QStringLiteral("./IOparts/") + program;
}

void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ExerciseMenu::ExerciseMenu(QWidget &mainWindow, const MainWindowHandle &main, ProgramStore &store,
                           MessageSink &messages, FileMenu &files, LaunchMenu &launch,
                           std::function<MainWindowHandle()> shownWindow)
    : QObject(&mainWindow), m_store(store), m_messages(messages), m_files(files), m_launch(launch),
      m_shownWindow(std::move(shownWindow))
{
    setObjectName(QStringLiteral("ExerciseMenu"));
    m_session = new ExerciseSession(this);
    m_window = new ExerciseWindow(*m_session, &ExerciseMenu::deviceFound);
    connect(m_window, &ExerciseWindow::gradeRequested, this, &ExerciseMenu::grade);
    connect(m_window, &ExerciseWindow::watchRequested, this, &ExerciseMenu::watch);
    connect(m_window, &ExerciseWindow::deviceRequested, this, &ExerciseMenu::startDevice);
    connect(m_window, &ExerciseWindow::recordRequested, this, &ExerciseMenu::recordRun);
    m_chooseSave = [](QWidget *parent, const QString &suggested,
                      std::function<void(const QString &)> chosen) {
        auto *dialog = new QFileDialog(
            parent, QCoreApplication::translate("Exercise", "課題ファイルの保存"), suggested,
            QCoreApplication::translate("Exercise", "課題ファイル (*.json)"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        useLastingIcons(*dialog);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [chosen](const QString &path) { chosen(path); });
        dialog->open();
    };
    m_ask = [](QWidget *parent, const QString &text, std::function<void(bool)> yes) {
        auto *box = new QMessageBox(QMessageBox::NoIcon, QString(), text,
                                    QMessageBox::Yes | QMessageBox::No, parent);
        box->setAttribute(Qt::WA_DeleteOnClose);
        setLastingIcon(*box, QMessageBox::Question);
        useLastingButtonIcons(*box);
        QObject::connect(box, &QMessageBox::finished, box, [box, yes](int) {
            yes(box->clickedButton() == box->button(QMessageBox::Yes));
        });
        box->open();
    };
    connect(m_session, &ExerciseSession::opened, this, [this] { delete m_watch.data(); });
    attach(main);
}

ExerciseMenu::~ExerciseMenu()
{
    delete m_watch.data();
    delete m_window.data();
    delete m_dialog.data();
}

void ExerciseMenu::attach(const MainWindowHandle &window)
{
    QMainWindow *form = window.window;
    for (const auto &[name, slot] : {std::pair{"X_open", &ExerciseMenu::showOpenDialog},
                                     std::pair{"X_grade", &ExerciseMenu::grade}}) {
        if (auto *action = form->findChild<QAction *>(QLatin1String(name)))
            connect(action, &QAction::triggered, this, slot);
        else
            qWarning("ExerciseMenu: no action %s in %s", name, qPrintable(form->objectName()));
    }
    m_recorders.emplace_back(form, new RunRecorder(window, this));
    // The words that runs store, in either window, are the program's doing, not an edit.
    MachineState *machine = window.machine;
    connect(window.run, &RunController::phaseStarted, this,
            [this, machine] { m_words.phaseStarting(*machine); });
}

ExerciseWindow &ExerciseMenu::window()
{
    return *m_window;
}

TestWatch *ExerciseMenu::watching() const
{
    return m_watch;
}

ChooserWindow *ExerciseMenu::openDialog() const
{
    return m_dialog;
}

bool ExerciseMenu::deviceFound(const QString &program)
{
    return QFileInfo(findOwn(devicePath(program))).isExecutable();
}

void ExerciseMenu::showWindow()
{
    bringToFront(m_window);
}

void ExerciseMenu::showOpenDialog()
{
    // Exercise files are named for their programs and more ("oil_control-exercise.json"): the
    // file list and the name box take them whole.
    constexpr int kWiderBy = 110;
    if (!m_dialog)
        m_dialog = new ChooserWindow(
            m_messages,
            {QStringLiteral("Form9"), QCoreApplication::translate("Exercise", "課題を開く"),
             QStringLiteral("*.json"),
             QCoreApplication::translate("Exercise", "ファイル名（.json）"),
             QCoreApplication::translate("Exercise", "開く"), kWiderBy},
            [this](const QString &path) { return openExercise(path); });
    bringToFront(m_dialog);
}

bool ExerciseMenu::openExercise(const QString &path)
{
    const QString error = m_session->open(path);
    if (!error.isEmpty()) {
        QWidget *over = m_dialog && m_dialog->isVisible() ? static_cast<QWidget *>(m_dialog)
                                                          : m_shownWindow().window.data();
        m_messages.message(over,
                           QCoreApplication::translate("Exercise", kExerciseNotOpened.data()) +
                               QLatin1Char('\n') + error);
        return false;
    }
    showWindow();
    return true;
}

void ExerciseMenu::grade()
{
    if (!m_session->exercise()) {
        m_messages.message(m_shownWindow().window,
                           QCoreApplication::translate("Exercise", kNoExerciseOpen.data()));
        return;
    }
    endWatch();
    m_words.remember(m_store.Mem, m_store.Progcomment);
    m_session->grade(m_store.Mem, m_store.Progcomment);
    showWindow();
}

// A grading is of the words now in memory; a watched run went on with the registers of the words
// graded before, so it ends: an automatic run stops, the input values are no longer fed, and its
// row no longer speaks of it.
void ExerciseMenu::endWatch()
{
    if (!m_watch)
        return;
    if (RunController *run = m_watch->target().run; run && m_watch->target().window)
        run->setStepmode(true);
    delete m_watch.data();
    m_window->setWatch(-1, nullptr);
}

void ExerciseMenu::watch(int test)
{
    const Exercise *exercise = m_session->exercise();
    if (!exercise || test < 0 || std::size_t(test) >= exercise->tests.size() ||
        m_session->grading())
        return;
    const MainWindowHandle target = m_shownWindow();
    if (m_words.editedSince(m_store.Mem)) {
        m_messages.message(m_window,
                           QCoreApplication::translate("Exercise", kWatchAfterEdit.data()));
        return;
    }
    if (!m_words.known())
        m_words.remember(m_store.Mem, m_store.Progcomment);

    // A failed test whose grading found where its run first went wrong is watched from there.
    std::optional<long long> firstDifference;
    if (const SubmissionResult *result = m_session->result();
        result && std::size_t(test) < result->tests.size())
        firstDifference = result->tests[test].firstDifferencePhase;

    delete m_watch.data();
    m_watch = new TestWatch(target, m_store, exercise->tests[test], exercise->maxPhases,
                            m_words.program(), firstDifference, this);
    // The memory map shows the words now in memory, as after a load.
    m_files.ensureMemoryMap().load(imageOfMemory(m_store.Mem, m_store.Progcomment));
    m_words.settled(m_store.Mem);
    m_window->setWatch(test, m_watch);
    QString status =
        QString::fromStdString(watchPreparedText(exercise->tests[test], m_watch->watched()));
    const QString program = deviceProgram(exercise->tests[test]);
    if (!program.isEmpty())
        status += QCoreApplication::translate(
                      "Exercise", "外部入出力は「許可する」です．%1 を起動してください．")
                      .arg(program);
    m_window->setStatus(status);
    bringToFront(target.window);
}

void ExerciseMenu::recordRun(const QString &name, double points)
{
    const Exercise *exercise = m_session->exercise();
    if (!exercise) {
        m_messages.message(m_window, QUtf8StringView(kNoExerciseOpen).toString());
        return;
    }
    if (name.isEmpty()) {
        m_messages.message(
            m_window, QCoreApplication::translate("Exercise", "テストの名前を入れてください．"));
        return;
    }
    const MainWindowHandle target = m_shownWindow();
    const RunRecorder *recorder = nullptr;
    for (const auto &[form, each] : m_recorders)
        if (form == target.window)
            recorder = each;
    if (!recorder)
        return;
    // What a test can hold: the values read and written and the end, without a device.
    if (externalIoOn(target)) {
        m_messages.message(
            m_window, QCoreApplication::translate("Exercise",
                                                  "外部入出力を使った実行はテストにできません．"));
        return;
    }
    if (!target.machine->halted || recorder->phases() == 0 || recorder->tooLong()) {
        m_messages.message(
            m_window, QCoreApplication::translate("Exercise", "テストにできる実行がありません．"
                                                              "リセットしてから実行し，"
                                                              "FFH で止まるまで進めてください．"));
        return;
    }
    const ExerciseTest test = recordedTest(recorder->run(), name.toStdString(), points);
    const QByteArray &bytes = m_session->openedBytes();
    const ExerciseWithTest added =
        exerciseWithTest(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                         m_session->fileName().toStdString(), test);
    if (!added.error.empty()) {
        m_messages.message(m_window,
                           QCoreApplication::translate("Exercise", "テストを加えられません．\n") +
                               QString::fromStdString(added.error));
        return;
    }
    const QFileInfo opened(m_session->path());
    const QString suggested =
        opened.dir().filePath(opened.completeBaseName() + QStringLiteral("-recorded.json"));
    // The answers come later: what was recorded now is what is saved.
    QPointer<ExerciseMenu> self(this);
    const QByteArray openedBytes = bytes;
    const std::string json = added.json;
    m_chooseSave(m_window, suggested, [self, opened, openedBytes, name, json](const QString &path) {
        if (!self || path.isEmpty())
            return;
        // The file open here may have been edited since: writing over it would lose that edit.
        if (QFileInfo(path) == opened && readExerciseBytes(path).bytes != openedBytes) {
            self->m_ask(self->m_window,
                        QCoreApplication::translate("Exercise",
                                                    "課題ファイルは開いたあとで変わっています．\n"
                                                    "上書きしますか？"),
                        [self, path, name, json](bool yes) {
                            if (self && yes)
                                self->saveRecorded(path, name, json);
                        });
            return;
        }
        self->saveRecorded(path, name, json);
    });
}

void ExerciseMenu::saveRecorded(const QString &path, const QString &name, const std::string &json)
{
    const WriteError error =
        writeBytesAtomically(path, QByteArray(json.data(), static_cast<qsizetype>(json.size())));
    if (error.failed()) {
        m_messages.message(m_window, error.message);
        return;
    }
    openExercise(path);
    m_window->setStatus(
        QCoreApplication::translate("Exercise", "「%1」を加えて %2 に保存しました．")
            .arg(name, QFileInfo(path).fileName()));
}

void ExerciseMenu::startDevice(const QString &program)
{
    m_launch.launchProgram(m_window, devicePath(program));
}

} // namespace zanto
