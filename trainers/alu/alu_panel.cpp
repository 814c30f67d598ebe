#include "trainers/alu/alu_panel.h"

#include "common/hextext.h"
#include "trainers/alu/alu_layout.h"

namespace zanto::alu {

using trainer::elementName;
using trainer::Steps;

namespace {

// "Check6_3" -> 3 when name is an element of prefix.
int elementIndex(const std::string &name, const std::string &prefix)
{
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
        name[prefix.size()] != '_')
        return -1;
    return std::stoi(name.substr(prefix.size() + 1));
}

} // namespace

AluPanel::AluPanel() : TrainerPanel(aluLayout()) {}

const trainer::Layout &AluPanel::layout() const
{
    return aluLayout();
}

void AluPanel::Opshow()
{
    m_scene.boxes["Text2"] = hexText(m_model.Dataval());
    m_scene.boxes["Text18"] = hexText(m_model.Accval());
}

Steps AluPanel::tick(const std::string &name, bool ticked)
{
    m_scene.ticked[name] = ticked;
    if (const int i = elementIndex(name, "Check6"); i >= 0) {
        m_model.setAccBit(i, ticked);
        m_scene.lamps[elementName("Shape6", i)] = ticked;
    } else if (const int d = elementIndex(name, "Check3"); d >= 0) {
        m_model.setDataBit(d, ticked);
        m_scene.lamps[elementName("Shape3", d)] = ticked;
    } else if (const int o = elementIndex(name, "Check5"); o >= 0) {
        m_model.setOpBit(o, ticked);
        m_scene.lamps[elementName("Shape5", o)] = ticked;
    } else if (name == "Check1") {
        m_model.setShiftright(ticked);
        m_scene.lamps["Shape5_3"] = ticked;
        m_scene.lamps["Shape5_4"] = ticked;
    } else {
        return {};
    }
    Opshow();
    return {{}};
}

Steps AluPanel::click(const std::string &name)
{
    if (name == "Command6") {
        m_model.toggleFreerun();
        m_scene.selected["Command6"] = m_model.Freerun();
        return {{}};
    }
    if (name != "Command3")
        return {};
    // Reset: the values and switches cleared, one clock, then the zero lamp out.
    m_model.resetValues();
    for (auto &[box, on] : m_scene.ticked)
        on = false;
    for (const char *prefix : {"Shape6", "Shape3"})
        m_scene.showBits(prefix, 0, 8, 0);
    m_scene.showBits("Shape5", 0, 5, 0);
    Opshow();
    Steps steps = Aluclock();
    steps.push_back({[this] {
        m_model.putOutZeroLamp();
        m_scene.lamps["Shape8"] = m_model.zeroLamp();
    }});
    return steps;
}

Steps AluPanel::timerTick()
{
    if (!m_model.Freerun())
        return {};
    return Aluclock();
}

// The result and lamps shown and the paths lit with the clock lamp's first wait; Ckblink's lamp
// on and off, 0.1 s each; the paths dark again.
Steps AluPanel::Aluclock()
{
    return {
        {[this] {
             m_model.clock();
             m_scene.boxes["Text17"] = hexText(m_model.Resval());
             m_scene.showBits("Shape4", 0, 8, m_model.Resval());
             m_scene.lamps["Shape8"] = m_model.zeroLamp();
             m_scene.lamps["Shape2"] = m_model.carryLamp();
             if (setsFlags(m_model.Opsel()))
                 m_scene.setGroupLit(kFlagPath, true);
             m_scene.setGroupLit(kOperandPath, true);
             m_scene.lamps["Shape10"] = true;
         },
         100},
        {[this] { m_scene.lamps["Shape10"] = false; }, 100},
        {[this] {
            m_scene.setGroupLit(kOperandPath, false);
            m_scene.setGroupLit(kFlagPath, false);
        }},
    };
}

} // namespace zanto::alu
