#pragma once

#include "common/machinecode.h"
#include "core/machine/machine.h"
#include "grading/watched_test.h"
#include "simulator/exercise/main_window_handle.h"

#include <QMainWindow>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace zanto {

class ChooserWindow;
class ExerciseSession;
class ExerciseWindow;
class FileMenu;
class LaunchMenu;
class RunRecorder;
class MessageSink;
class TestWatch;
struct ProgramStore;

// Serves the menu "課題" of both main windows (X_open "課題を開く...", X_grade "採点", F8, found
// by object name) and owns the open exercise, its window and the test being watched.
//
// A watch puts the program's words (those of the last "採点") back into memory with the test's
// changes, as a load would, so it must not throw away words typed or loaded since then: it
// refuses with a box when a word of 00H to 1DH differs from what the last grading or watch left
// there and no ST of a run wrote it.
class ExerciseMenu : public QObject {
    Q_OBJECT
public:
    // Attaches to the main window, which is also the parent. shownWindow gives the main window
    // now on the screen, in which a test is watched.
    ExerciseMenu(QWidget &mainWindow, const MainWindowHandle &main, ProgramStore &store,
                 MessageSink &messages, FileMenu &files, LaunchMenu &launch,
                 std::function<MainWindowHandle()> shownWindow);
    ~ExerciseMenu() override;

    // Connects the menu of another main window (the compact one).
    void attach(const MainWindowHandle &window);

    // "課題を開く...": the file window of the simulator's other choosers, for *.json, on the
    // folder the simulator works in at its first showing.
    void showOpenDialog();
    // Opens an exercise file and shows its window; a file that cannot be read or holds a mistake
    // gives a box with the reason, and the exercise open before stays.
    bool openExercise(const QString &path);
    // "採点": grades the words now in memory against every test and shows the window. A watch
    // ends with it.
    void grade();
    // Double click or Enter on a row.
    void watch(int test);
    // A device test's row: starts the device program from IOparts.
    void startDevice(const QString &program);
    // "この実行をテストにする": the run made by hand in the main window on the screen, since its
    // reset and stopped at FFH, becomes a test named and pointed so; the exercise with it is
    // saved as a new file (whole or not at all) and opened. Over the open exercise's own file,
    // changed on disk since it was opened, it asks first.
    void recordRun(const QString &name, double points);

    // How a file name for the new exercise is chosen, and how a question is asked: a file window
    // and a question box by default, shown window-modal without a loop of their own, each
    // calling back once with the answer (a name, or nothing when cancelled; yes or no).
    // Replaced in tests.
    using SaveChooser = std::function<void(QWidget *parent, const QString &suggested,
                                           std::function<void(const QString &)> chosen)>;
    using Question =
        std::function<void(QWidget *parent, const QString &text, std::function<void(bool)> yes)>;
    void setSaveChooser(SaveChooser choose) { m_chooseSave = std::move(choose); }
    void setQuestion(Question ask) { m_ask = std::move(ask); }

    ExerciseSession &session() { return *m_session; }
    ExerciseWindow &window();
    TestWatch *watching() const;
    ChooserWindow *openDialog() const;

    // Whether IOparts holds the device program.
    static bool deviceFound(const QString &program);

private:
    void showWindow();
    void endWatch();
    void saveRecorded(const QString &path, const QString &name, const std::string &json);

    ProgramStore &m_store;
    MessageSink &m_messages;
    FileMenu &m_files;
    LaunchMenu &m_launch;
    std::function<MainWindowHandle()> m_shownWindow;
    ExerciseSession *m_session = nullptr;
    QPointer<ExerciseWindow> m_window;
    QPointer<TestWatch> m_watch;
    QPointer<ChooserWindow> m_dialog;
    // The words a watch loads, and whether memory was edited since.
    WatchedWords m_words;
    std::vector<std::pair<QPointer<QMainWindow>, RunRecorder *>> m_recorders;
    SaveChooser m_chooseSave;
    Question m_ask;
};

} // namespace zanto
