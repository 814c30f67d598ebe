#pragma once

#include "common/ui/launch.h"
#include "core/machine/program_store.h"
#include "simulator/editor/editor_questions.h"
#include "simulator/windows/main_window.h"

#include <QString>

#include <functional>

namespace zanto {

class EditorMenu;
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
                          std::function<QString()> editor = textEditor,
                          EditorQuestions *questions = nullptr);

    MainWindow &mainWindow() { return m_form; }
    FileMenu &files() { return *m_files; }
    LaunchMenu &launchMenu() { return *m_launch; }
    SizeSwitch &sizeSwitch() { return *m_sizes; }
    ExerciseMenu &exercises() { return *m_exercises; }
    EditorMenu &sourceEditor() { return *m_sourceEditor; }

    // Shows the main window and loads a file named at start as "読込" does (nothing for an empty
    // path), then opens an exercise named at start as "課題を開く..." does, then a source named
    // with --edit in the source editor.
    void start(const QString &file = {}, const QString &exercise = {},
               const QString &source = {});

private:
    ProgramStore m_store; // outlives every window
    BoxQuestions m_boxQuestions;
    MainWindow m_form;
    FileMenu *m_files; // children of the main window
    LaunchMenu *m_launch;
    SizeSwitch *m_sizes;
    ExerciseMenu *m_exercises;
    EditorMenu *m_sourceEditor;
};

} // namespace zanto
