#include "simulator/simulator_app.h"

#include "simulator/editor/editor_menu.h"
#include "simulator/exercise/exercise_menu.h"
#include "simulator/ports/port_controller.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/language_switch.h"
#include "simulator/windows/launch_menu.h"
#include "simulator/windows/size_switch.h"

namespace zanto {

namespace {

ProgramStore &cleared(ProgramStore &store)
{
    store.clearProgramArea();
    return store;
}

} // namespace

SimulatorApp::SimulatorApp(MessageSink &messages, Launcher launch, std::function<QString()> editor,
                           EditorQuestions *questions)
    : m_form(cleared(m_store), messages)
{
    // Controllers: each attaches to the main window's controls by object name.

    attachPorts(m_form); // switches, external I/O and the clipboard port tick (Timer2)

    // Memory map and load/save windows (Command1, H_new, H_open); owned by the main window.
    m_files = new FileMenu(&m_form, m_store, messages);

    // Assembler and Parts menus
    m_launch = new LaunchMenu(&m_form, messages, std::move(launch), std::move(editor));

    // O_lang: the language of the next start and of the parts started from now on.
    attachLanguageSwitch(m_form, messages);
    // A_srcedit: the simulator's own source editor, also from the source chooser.
    m_sourceEditor = new EditorMenu(&m_form, m_store, *m_files, messages,
                                    questions ? *questions : m_boxQuestions);
    EditorMenu *sourceEditor = m_sourceEditor;
    m_launch->setSourceEditor([sourceEditor](const QString &path) { sourceEditor->editFile(path); });

    // R_size: the compact window, made at the first switch, gets the same controllers.
    FileMenu *files = m_files;
    LaunchMenu *launchMenu = m_launch;
    m_sizes = new SizeSwitch(m_form, m_store, messages,
                             [this, files, launchMenu, sourceEditor, &messages](CompactWindow &compact) {
                                 attachLanguageSwitch(compact, messages);
                                 attachPorts(compact); // empties the clipboard, as at start
                                 files->attach(&compact);
                                 launchMenu->attach(compact);
                                 sourceEditor->attach(compact);
                                 m_exercises->attach(MainWindowHandle::of(compact));
                             });

    // The menu "課題": a test is watched in whichever main window is on the screen.
    m_exercises = new ExerciseMenu(
        m_form, MainWindowHandle::of(m_form), m_store, messages, *m_files, *m_launch, [this] {
            CompactWindow *compact = m_sizes->compact();
            return compact && compact->isVisible() ? MainWindowHandle::of(*compact)
                                                   : MainWindowHandle::of(m_form);
        });
}

void SimulatorApp::start(const QString &file, const QString &exercise, const QString &source)
{
    m_form.show();
    m_files->loadAtStart(file); // ZANTO FILE: loads FILE as "読込" does
    if (!exercise.isEmpty())
        m_exercises->openExercise(exercise);
    if (!source.isEmpty())
        m_sourceEditor->editFile(source);
}

} // namespace zanto
