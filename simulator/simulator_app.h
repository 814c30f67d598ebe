#pragma once

#include "common/ui/launch.h"
#include "core/machine/program_store.h"
#include "simulator/windows/main_window.h"

#include <QString>

#include <functional>

namespace zanto {

class ExerciseMenu;
class FileMenu;
class LaunchMenu;
class MessageSink;
class SizeSwitch;

// The simulator as the program puts it together: the memory shared by every window, the main
// window with its ports, files and launch menus, and the size switch that makes the compact
// window with the same controllers. Tests build it with a recorder in place of Launch.
class SimulatorApp {
public:
    explicit SimulatorApp(MessageSink &messages, Launcher launch = Launch,
                          std::function<QString()> editor = textEditor);

    MainWindow &mainWindow() { return m_form; }
    FileMenu &files() { return *m_files; }
    LaunchMenu &launchMenu() { return *m_launch; }
    SizeSwitch &sizeSwitch() { return *m_sizes; }
    ExerciseMenu &exercises() { return *m_exercises; }

    // Shows the main window and loads a file named at start as "読込" does (nothing for an empty
    // path), then opens an exercise named at start as "課題を開く..." does.
    void start(const QString &file = {}, const QString &exercise = {});

private:
    ProgramStore m_store; // outlives every window
    MainWindow m_form;
    FileMenu *m_files; // children of the main window
    LaunchMenu *m_launch;
    SizeSwitch *m_sizes;
    ExerciseMenu *m_exercises;
};

} // namespace zanto
