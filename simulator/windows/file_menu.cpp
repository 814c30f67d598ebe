#include "simulator/windows/file_menu.h"

#include "common/ui/message_sink.h"
#include "common/ui/paint_pacer.h"
#include "core/machine/program_store.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/hex_file.h"
#include "simulator/windows/load_save_window.h"
#include "simulator/windows/main_window_style.h"
#include "simulator/windows/memory_map_window.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QWidget>

namespace zanto {

FileMenu::FileMenu(QWidget *mainWindow, ProgramStore &store, MessageSink &messages)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_store(store), m_messages(messages)
{
    attach(mainWindow);
}

FileMenu::~FileMenu()
{
    delete m_memoryMap.data();
    delete m_loadSave.data();
}

void FileMenu::attach(QWidget *mainWindow)
{
    if (auto *memory = mainWindow->findChild<QPushButton *>(QStringLiteral("Command1")))
        connect(memory, &QPushButton::clicked, this, &FileMenu::showMemoryMap);
    else
        qWarning("FileMenu: no button Command1 in %s", qPrintable(mainWindow->objectName()));
    for (const auto &[name, slot] : {std::pair{"H_new", &FileMenu::newProgram},
                                     std::pair{"H_open", &FileMenu::showLoadSave}}) {
        if (auto *action = mainWindow->findChild<QAction *>(QLatin1String(name)))
            connect(action, &QAction::triggered, this, slot);
        else
            qWarning("FileMenu: no action %s in %s", name, qPrintable(mainWindow->objectName()));
    }
    if (auto *run = mainWindow->findChild<RunController *>()) {
        m_runs << run;
        connect(run, &RunController::breakpointsCleared, this, [this] {
            if (m_memoryMap)
                m_memoryMap->showBreakpoints();
        });
        // A running program's ST shows at the display step that stores it; a step back may
        // put an older word back.
        for (auto signal :
             {&RunController::clockPulse, &RunController::phaseEnded, &RunController::steppedBack})
            connect(run, signal, this, &FileMenu::followMemory);
    }
    followMemory(); // a compact window clears memory when it is made
}

void FileMenu::followMemory()
{
    if (m_memoryMap)
        m_memoryMap->showMemory();
}

void FileMenu::clearHistories()
{
    for (const QPointer<RunController> &run : m_runs)
        if (run)
            run->clearHistory();
}

MemoryMapWindow *FileMenu::memoryMap() const
{
    return m_memoryMap;
}

LoadSaveWindow *FileMenu::loadSave() const
{
    return m_loadSave;
}

void FileMenu::bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

MemoryMapWindow &FileMenu::ensureMemoryMap()
{
    if (!m_memoryMap) {
        m_memoryMap = new MemoryMapWindow(m_store);
        // Its boxes follow a running program's stores: at the fastest clock, like the main
        // windows, it paints them at most once per picture.
        new PaintPacer(*m_memoryMap, kFastestClockPaintMs, [this] {
            for (const QPointer<RunController> &run : m_runs)
                if (run && !run->stepsShown())
                    return true;
            return false;
        });
        connect(m_memoryMap, &MemoryMapWindow::fileRequested, this, &FileMenu::showLoadSave);
        connect(m_memoryMap, &MemoryMapWindow::loaded, this, &FileMenu::clearHistories);
    }
    return *m_memoryMap;
}

void FileMenu::showMemoryMap()
{
    followMemory();
    bringToFront(&ensureMemoryMap());
}

void FileMenu::newProgram()
{
    m_store.Progcomment.clear();
    m_store.clearProgramArea();
    clearHistories();
    // A window that exists, shown or created hidden by a load, shows the cleared program.
    if (m_memoryMap)
        m_memoryMap->Mapfill();
    showMemoryMap();
}

void FileMenu::showLoadSave()
{
    if (!m_loadSave)
        m_loadSave = new LoadSaveWindow(
            m_store, m_messages, [this]() -> MemoryMapWindow & { return ensureMemoryMap(); });
    bringToFront(m_loadSave);
}

bool FileMenu::loadAtStart(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The full name, as the load/save window would form it from its folder.
    const HexFileRead file = readHexFile(QFileInfo(path).absoluteFilePath());
    if (!file.image) {
        m_messages.message(m_mainWindow, file.error);
        return false;
    }
    ensureMemoryMap().load(*file.image);
    return true;
}

} // namespace zanto
