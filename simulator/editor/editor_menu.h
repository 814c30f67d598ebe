#pragma once

#include "core/machine/running_word.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace zanto {

class EditorQuestions;
class FileMenu;
class MessageSink;
class RunController;
class SourceEditor;
struct ProgramStore;

// Serves "ソースエディタ" (A_srcedit, F9) of the main windows and owns the one source editor of the
// process: it loads what the editor assembled as "読込" does and resets the machine, keeps the
// editor's breakpoints and the memory map's frames the same marks, and tells the editor which
// address runs, from the run control of whichever main window runs.
class EditorMenu : public QObject {
    Q_OBJECT
public:
    // Attaches to the main window at once; the main window is also the parent of this object.
    EditorMenu(QWidget *mainWindow, ProgramStore &store, FileMenu &files, MessageSink &messages,
               EditorQuestions &questions);
    ~EditorMenu() override;

    // The compact window's item and run control, for the same editor.
    void attach(QWidget &mainWindow);

    // F9: shows the editor, opening it on untitled.asm in the current folder when there is none.
    SourceEditor &showEditor();
    // The chooser's "エディタで開く" and ZANTO --edit: the editor on that file, after the question
    // about unsaved changes of the file it holds.
    void editFile(const QString &path);

    SourceEditor *editor() const;

private:
    SourceEditor &ensureEditor();
    QString load(const QString &hexPath);
    void followRun(RunController *run, bool phaseStarting);

    ProgramStore &m_store;
    FileMenu &m_files;
    MessageSink &m_messages;
    EditorQuestions &m_questions;
    QPointer<SourceEditor> m_editor;
    QList<QPointer<RunController>> m_runs;
    RunningWord m_running;
};

} // namespace zanto
