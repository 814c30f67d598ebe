#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zanto {

class MemoryMapWindow;
class LoadSaveWindow;
class RunController;
class MessageSink;
struct ProgramStore;

// Owns the memory map window and the load/save window, one of each per process, and serves the
// controls of a main window that open them: the button Command1 ("メインメモリ") and the File menu
// actions H_new and H_open, found by object name. The windows are top-level windows of their own;
// whatever of them is left when this object goes is deleted with it. A load and a new memory
// clear the history of every main window attached, since it no longer fits the memory; the
// memory map's breakpoint frames follow "ブレークポイント全解除" of any of them, and its word boxes
// what their phases store and their step backs put back.
class FileMenu : public QObject {
    Q_OBJECT
public:
    // Attaches to the main window at once; the main window is also the parent of this object.
    FileMenu(QWidget *mainWindow, ProgramStore &store, MessageSink &messages);
    ~FileMenu() override;

    // Connects the controls of another main window (the compact one) to the same windows.
    void attach(QWidget *mainWindow);

    // "メインメモリ": shows the memory map window, creating it when it does not exist.
    void showMemoryMap();
    // H_new: clears the comment and Mem[0..29], then shows the memory map window.
    void newProgram();
    // H_open and "ファイル": shows the load/save window, creating it when it does not exist.
    void showLoadSave();
    // Loads a file named at start exactly as "読込" would; a failure gives the same box. Nothing
    // happens for an empty path.
    bool loadAtStart(const QString &path);

    // The windows when they exist, else null.
    MemoryMapWindow *memoryMap() const;
    LoadSaveWindow *loadSave() const;
    // The memory map window, created without being shown when it does not exist.
    MemoryMapWindow &ensureMemoryMap();

private:
    static void bringToFront(QWidget *window);
    void clearHistories();
    // The memory map window's boxes show what memory holds now.
    void followMemory();

    QWidget *m_mainWindow;
    ProgramStore &m_store;
    MessageSink &m_messages;
    QPointer<MemoryMapWindow> m_memoryMap;
    QPointer<LoadSaveWindow> m_loadSave;
    QList<QPointer<RunController>> m_runs;
};

} // namespace zanto
