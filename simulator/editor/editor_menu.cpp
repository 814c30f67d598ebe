#include "simulator/editor/editor_menu.h"

#include "core/machine/program_store.h"
#include "simulator/editor/source_editor.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/hex_file.h"
#include "simulator/windows/memory_map_window.h"

#include <QAction>
#include <QDir>
#include <QWidget>

namespace zanto {

EditorMenu::EditorMenu(QWidget *mainWindow, ProgramStore &store, FileMenu &files,
                       MessageSink &messages, EditorQuestions &questions)
    : QObject(mainWindow), m_store(store), m_files(files), m_messages(messages),
      m_questions(questions)
{
    attach(*mainWindow);
}

EditorMenu::~EditorMenu()
{
    delete m_editor.data();
}

SourceEditor *EditorMenu::editor() const
{
    return m_editor;
}

void EditorMenu::attach(QWidget &mainWindow)
{
    if (auto *action = mainWindow.findChild<QAction *>(QStringLiteral("A_srcedit")))
        connect(action, &QAction::triggered, this, [this] { showEditor(); });
    else
        qWarning("EditorMenu: no action A_srcedit in %s", qPrintable(mainWindow.objectName()));

    RunController *run = mainWindow.findChild<RunController *>();
    if (!run)
        return;
    m_runs << run;
    connect(run, &RunController::phaseStarted, this, [this, run] { followRun(run, true); });
    for (auto signal : {&RunController::phaseEnded, &RunController::advanced,
                        &RunController::steppedBack, &RunController::machineWasReset})
        connect(run, signal, this, [this, run] { followRun(run, false); });
}

void EditorMenu::followRun(RunController *run, bool phaseStarting)
{
    const MachineState &state = run->workbench().machine();
    if (phaseStarting)
        m_running.phaseStarting(state);
    else if (!run->phaseRunning())
        m_running.rest(state);
    // At the fastest clock a phase is never on the screen: the line follows the pictures.
    if (!m_editor || (phaseStarting && !run->stepsShown()))
        return;
    m_editor->setRunningAddress(m_running.address(), run->workbench().store().Mem.data());
}

SourceEditor &EditorMenu::ensureEditor()
{
    if (!m_editor) {
        SourceEditor::Hooks hooks;
        hooks.load = [this](const QString &hexPath) { return load(hexPath); };
        hooks.store = &m_store;
        hooks.breakpointsChanged = [this] {
            if (MemoryMapWindow *map = m_files.memoryMap())
                map->showBreakpoints();
        };
        m_editor = new SourceEditor(m_messages, m_questions, std::move(hooks));
        if (MemoryMapWindow *map = m_files.memoryMap())
            connect(map, &MemoryMapWindow::breakpointToggled, m_editor,
                    &SourceEditor::showBreakpoints);
    }
    return *m_editor;
}

SourceEditor &EditorMenu::showEditor()
{
    const bool made = !m_editor;
    SourceEditor &editor = ensureEditor();
    if (made)
        editor.openFile(QDir::current().filePath(QStringLiteral("untitled.asm")));
    editor.show();
    editor.raise();
    editor.activateWindow();
    return editor;
}

void EditorMenu::editFile(const QString &path)
{
    SourceEditor &editor = ensureEditor();
    editor.show();
    editor.raise();
    editor.activateWindow();
    const QString absolute = QDir::current().absoluteFilePath(path);
    editor.whenChangesSettled([editor = QPointer<SourceEditor>(&editor), absolute] {
        if (editor)
            editor->openFile(absolute);
    });
}

QString EditorMenu::load(const QString &hexPath)
{
    const HexFileRead file = readHexFile(hexPath);
    if (!file.image)
        return file.error;
    MemoryMapWindow &map = m_files.ensureMemoryMap();
    if (m_editor)
        connect(&map, &MemoryMapWindow::breakpointToggled, m_editor,
                &SourceEditor::showBreakpoints, Qt::UniqueConnection);
    map.load(*file.image);
    for (const QPointer<RunController> &run : m_runs)
        if (run)
            run->Machreset();
    return {};
}

} // namespace zanto
