#include "simulator/monkey/programs.h"

#include "assembler/assembler_window.h"
#include "devices/pad/pad_window.h"
#include "devices/plant/plant_window.h"
#include "simulator/run/run_controller.h"
#include "simulator/simulator_app.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/size_switch.h"
#include "trainers/alu/alu_window.h"
#include "trainers/controller/controller_window.h"
#include "trainers/counter/counter_window.h"
#include "trainers/memory/memory_window.h"
#include "trainers/port/port_window.h"
#include "trainers/register/register_window.h"

#include <QDir>

namespace zanto::monkey {

namespace {

// A program of one window, alive while that window is shown.
template <class Window>
class OneWindow : public Program {
public:
    explicit OneWindow(std::unique_ptr<Window> window) : m_window(std::move(window)) { m_window->show(); }
    bool alive() override { return m_window->isVisible(); }

private:
    std::unique_ptr<Window> m_window;
};

template <class Window>
std::unique_ptr<Program> oneWindow(std::unique_ptr<Window> window)
{
    return std::make_unique<OneWindow<Window>>(std::move(window));
}

// The simulator, alive while one of its two main windows is shown. What it would start is
// recorded, never started. The editor asked for is in turn a stand-in of its own, xdg-open
// (which makes a new source file before it is handed over) and none at all, so that every way
// of the editor's menu items is taken.
class Simulator : public Program {
public:
    explicit Simulator(ProgramEnvironment &environment)
        : m_app(
              environment.messages,
              [&launched = environment.launched](const QString &program, const QStringList &arguments) {
                  launched.push_back({program, arguments});
                  // Now and then a program cannot be started, as when it is missing.
                  return launched.size() % 5 == 0 ? QStringLiteral("monkey: not started") : QString();
              },
              [this] {
                  static const QString editors[] = {QStringLiteral("monkey-editor"),
                                                    QStringLiteral("xdg-open"), QString()};
                  return editors[m_editorAsks++ % 3];
              })
    {
        countPhases(m_app.mainWindow().run());
        m_app.start();
    }

    bool alive() override
    {
        CompactWindow *compact = m_app.sizeSwitch().compact();
        if (compact && !m_compactCounted) {
            countPhases(compact->run());
            m_compactCounted = true;
        }
        return m_app.mainWindow().isVisible() || (compact && compact->isVisible());
    }

    long phases() const override { return m_phases; }

private:
    void countPhases(RunController &run)
    {
        QObject::connect(&run, &RunController::phaseStarted, &run, [this] { ++m_phases; });
    }

    int m_editorAsks = 0;
    long m_phases = 0;
    bool m_compactCounted = false;
    SimulatorApp m_app;
};

} // namespace

const std::vector<ProgramKind> &programKinds()
{
    static const std::vector<ProgramKind> kinds{
        {QStringLiteral("ZANTO"),
         [](ProgramEnvironment &env) { return std::unique_ptr<Program>(new Simulator(env)); }},
        {QStringLiteral("asm"),
         [](ProgramEnvironment &env) {
             return oneWindow(std::make_unique<AssemblerWindow>(env.messages, QDir::currentPath()));
         }},
        {QStringLiteral("CONTROL"),
         [](ProgramEnvironment &) { return oneWindow(std::make_unique<ControllerWindow>()); }},
        {QStringLiteral("MEMORY"),
         [](ProgramEnvironment &) { return oneWindow(std::make_unique<memory::MemoryWindow>()); }},
        {QStringLiteral("ALU"),
         [](ProgramEnvironment &env) { return oneWindow(std::make_unique<alu::AluWindow>(env.waitScale)); }},
        {QStringLiteral("REG"),
         [](ProgramEnvironment &env) {
             return oneWindow(std::make_unique<RegisterWindow>(env.messages, env.waitScale));
         }},
        {QStringLiteral("TRAVI"),
         [](ProgramEnvironment &env) { return oneWindow(std::make_unique<CounterWindow>(env.waitScale)); }},
        {QStringLiteral("GELBO"),
         [](ProgramEnvironment &env) { return oneWindow(std::make_unique<PortWindow>(env.waitScale)); }},
        {QStringLiteral("Lunip"),
         [](ProgramEnvironment &) { return oneWindow(std::make_unique<PadWindow>()); }},
        {QStringLiteral("Kesmo"),
         [](ProgramEnvironment &) { return oneWindow(std::make_unique<PlantWindow>()); }},
    };
    return kinds;
}

const ProgramKind *programKind(const QString &name)
{
    for (const ProgramKind &kind : programKinds())
        if (kind.name == name)
            return &kind;
    return nullptr;
}

} // namespace zanto::monkey
