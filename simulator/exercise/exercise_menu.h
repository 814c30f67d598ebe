#pragma once

#include "common/machinecode.h"
#include "core/machine/machine.h"
#include "simulator/exercise/main_window_handle.h"

#include <QObject>
#include <QPointer>

#include <bitset>
#include <functional>
#include <optional>

class QWidget;

namespace zanto {

class ChooserWindow;
class ExerciseSession;
class ExerciseWindow;
class FileMenu;
class LaunchMenu;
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

    ExerciseSession &session() { return *m_session; }
    ExerciseWindow &window();
    TestWatch *watching() const;
    ChooserWindow *openDialog() const;

    // Whether IOparts holds the device program.
    static bool deviceFound(const QString &program);

private:
    void showWindow();
    void endWatch();
    void rememberMemory();
    bool editedSinceRemembered() const;

    ProgramStore &m_store;
    MessageSink &m_messages;
    FileMenu &m_files;
    LaunchMenu &m_launch;
    std::function<MainWindowHandle()> m_shownWindow;
    ExerciseSession *m_session = nullptr;
    QPointer<ExerciseWindow> m_window;
    QPointer<TestWatch> m_watch;
    QPointer<ChooserWindow> m_dialog;
    // The words a watch loads: those of the last grading, or the memory at the first watch.
    std::optional<MachineCodeImage> m_programWords;
    // Memory as the last grading or watch left it, and the words runs have written since.
    Memory m_remembered{};
    std::bitset<kMemoryWords> m_written;
};

} // namespace zanto
