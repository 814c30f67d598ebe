#pragma once

// A stand-in main window carrying the controls the file menu serves, with the store and a
// recording message sink; shared by the memory map and load/save window tests.

#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/load_save_window.h"
#include "simulator/windows/memory_map_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace zanto::test {

struct FileMenuFixture {
    FileMenuFixture()
    {
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setObjectName(QStringLiteral("Form1"));
        auto *memory = new QPushButton(QStringLiteral("メインメモリ"), mainWindow.get());
        memory->setObjectName(QStringLiteral("Command1"));
        for (const char *name : {"H_new", "H_open"}) {
            auto *action = new QAction(mainWindow.get());
            action->setObjectName(QLatin1String(name));
            mainWindow->addAction(action);
        }
        menu = new FileMenu(mainWindow.get(), store, messages);
    }

    QPushButton *memoryButton() const
    {
        return mainWindow->findChild<QPushButton *>(QStringLiteral("Command1"));
    }
    void trigger(const char *action) const
    {
        mainWindow->findChild<QAction *>(QLatin1String(action))->trigger();
    }

    // Windows closed with WA_DeleteOnClose go at the next pass of the event loop.
    static void runDeferredDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ProgramStore store;
    RecordingMessageSink messages;
    std::unique_ptr<QWidget> mainWindow;
    FileMenu *menu = nullptr; // owned by mainWindow
};

template <typename T>
T *child(QWidget *window, const QString &name)
{
    return window ? window->findChild<T *>(name) : nullptr;
}

inline QLineEdit *wordBox(QWidget *memoryMap, int i)
{
    return child<QLineEdit>(memoryMap, QStringLiteral("Text1_%1").arg(i));
}

} // namespace zanto::test
