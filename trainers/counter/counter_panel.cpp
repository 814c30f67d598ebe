#include "trainers/counter/counter_panel.h"

#include "common/hextext.h"
#include "trainers/counter/counter_layout.h"

namespace zanto {

using trainer::elementName;
using trainer::Steps;

CounterPanel::CounterPanel() : TrainerPanel(counterLayout())
{
    // The operation-code bits go to the controller; the student cannot set them here.
    for (int bit = CounterTrainer::kPcBits; bit < CounterTrainer::kIrBits; ++bit)
        m_scene.disabled[elementName("Check1", bit)] = true;
    start();
}

const trainer::Layout &CounterPanel::layout() const
{
    return counterLayout();
}

Steps CounterPanel::tick(const std::string &name, bool ticked)
{
    for (int bit = 0; bit < CounterTrainer::kPcBits; ++bit)
        if (name == elementName("Check1", bit)) {
            m_scene.ticked[name] = ticked;
            m_model.setSwitch(bit, ticked);
            Showregs();
            return {{}};
        }
    return {};
}

Steps CounterPanel::click(const std::string &name)
{
    if (name == "Command3")
        return step(name, kCountUpPath, &CounterTrainer::countUp);
    if (name == "Command4")
        return step(name, kJumpPath, &CounterTrainer::jump);
    if (name == "Command1")
        return {m_scene.flashOn(name, [this] { start(); }, 100),
                {[this] { m_scene.selected["Command1"] = false; }}};
    return {};
}

Steps CounterPanel::step(const std::string &button, const char *path,
                         void (CounterTrainer::*change)())
{
    return {m_scene.flashOn(button,
                            [this, path, change] {
                                m_scene.setGroupLit(path, true);
                                (m_model.*change)();
                                Showregs();
                            },
                            200),
            {[this, button, path] {
                m_scene.selected[button] = false;
                m_scene.setGroupLit(path, false);
            }}};
}

void CounterPanel::start()
{
    m_model.reset();
    for (int bit = 0; bit < CounterTrainer::kPcBits; ++bit)
        m_scene.ticked[elementName("Check1", bit)] = false;
    Showregs();
}

void CounterPanel::Showregs()
{
    m_scene.showBits("Shape9", 0, CounterTrainer::kPcBits, m_model.Pcval());
    // Lamps 5..7 belong to the operation code, which never reaches this register.
    m_scene.showBits("Shape8", 0, CounterTrainer::kPcBits, static_cast<unsigned>(m_model.Irval()));
    m_scene.boxes["Text20"] = hexText(m_model.Pcval());
    m_scene.boxes["Text23"] = hexText(static_cast<unsigned>(m_model.Irval()));
}

} // namespace zanto
