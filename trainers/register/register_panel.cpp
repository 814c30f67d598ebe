#include "trainers/register/register_panel.h"

#include "common/translate.h"
#include "common/hextext.h"
#include "trainers/register/register_layout.h"

#include <utility>

namespace zanto {

using trainer::elementName;
using trainer::Steps;

namespace {

constexpr struct {
    const char *name;
    RegisterBox box;
} kBoxes[] = {{"Check1", RegisterBox::Read},
              {"Check4", RegisterBox::InputSwitch},
              {"Check2", RegisterBox::Led}};

const char *boxName(RegisterBox box)
{
    for (const auto &b : kBoxes)
        if (b.box == box)
            return b.name;
    return "";
}

} // namespace

RegisterPanel::RegisterPanel() : TrainerPanel(registerLayout())
{
    for (const auto &b : kBoxes)
        m_scene.ticked[b.name] = m_model.isTicked(b.box);
    showRegister();
}

const trainer::Layout &RegisterPanel::layout() const
{
    return registerLayout();
}

Steps RegisterPanel::tick(const std::string &name, bool ticked)
{
    for (int bit = 0; bit < RegisterTrainer::kBits; ++bit)
        if (name == elementName("Check3", bit)) {
            m_scene.ticked[name] = ticked;
            m_model.setSwitch(bit, ticked);
            showRegister();
            return {{}};
        }
    for (const auto &b : kBoxes)
        if (name == b.name) {
            m_scene.ticked[name] = ticked;
            if (const auto conflict = m_model.setBox(b.box, ticked)) {
                m_scene.message = translate("Trainer", std::string(conflict->message).c_str());
                m_clearAfterMessage = boxName(conflict->clear);
            }
            // A tick already due shows this change too.
            m_regshowDue = true;
            return {{}};
        }
    return {};
}

Steps RegisterPanel::messageClosed()
{
    m_scene.message.clear();
    const std::string clear = std::exchange(m_clearAfterMessage, {});
    if (clear.empty() || !m_scene.ticked[clear])
        return {{}};
    // Clearing the box is a tick of its own, as the student's would be.
    return tick(clear, false);
}

Steps RegisterPanel::click(const std::string &name)
{
    if (name == "Command6")
        // The lamps follow at the next tick of Timer2.
        return {m_scene.flashOn(name,
                                [this] {
                                    m_model.clock();
                                    m_regshowDue = true;
                                },
                                100),
                {[this] { m_scene.selected["Command6"] = false; }}};
    if (name == "Command3")
        return {m_scene.flashOn(name,
                                [this] {
                                    m_model.reset();
                                    showRegister();
                                },
                                100),
                {[this] { m_scene.selected["Command3"] = false; }}};
    return {};
}

Steps RegisterPanel::timerTick()
{
    m_regshowDue = false;
    m_model.Regshow();
    showRegister();
    return {{}};
}

void RegisterPanel::showRegister()
{
    m_scene.boxes["Text18"] = hexText(m_model.Regval());
    m_scene.showBits("Shape6", 0, RegisterTrainer::kBits, m_model.Regval());
    m_scene.showBits("Shape3", 0, RegisterTrainer::kBits, m_model.Ledval());
}

void RegisterPanel::saveModel(trainer::TrainerState &state) const
{
    m_model.save(state);
    state.put("regshowDue", m_regshowDue);
    state.put("clearAfterMessage", m_clearAfterMessage);
}

void RegisterPanel::restoreModel(const trainer::TrainerState &state)
{
    m_model.restore(state);
    state.take("regshowDue", m_regshowDue);
    state.take("clearAfterMessage", m_clearAfterMessage);
}

} // namespace zanto
