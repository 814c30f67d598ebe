#include "trainers/port/port_panel.h"

#include "common/translate.h"
#include "trainers/port/port_layout.h"

namespace zanto {

using trainer::elementName;
using trainer::Steps;

namespace {

constexpr const char *kAboveByte = QT_TRANSLATE_NOOP(
    "Trainer",
    "値が FF を越えています．データバスは8ビット（00～FF）なので，出力ポートに取り込めません．");

constexpr struct {
    const char *name;
    PortAddress address;
} kOptions[] = {{"Option1", PortAddress::Memory},
                {"Option2", PortAddress::Input},
                {"Option3", PortAddress::Output}};

} // namespace

PortPanel::PortPanel() : TrainerPanel(portLayout())
{
    m_scene.readOnly["Text1"] = true;
    Portshow();
    // As the window opens: the input port selected, its data box still enabled.
    showSelection();
}

const trainer::Layout &PortPanel::layout() const
{
    return portLayout();
}

Steps PortPanel::tick(const std::string &name, bool ticked)
{
    for (int bit = 0; bit < PortTrainer::kBits; ++bit)
        if (name == elementName("Check3", bit)) {
            m_scene.ticked[name] = ticked;
            m_model.setSwitch(bit, ticked);
            showBus();
            return {{}};
        }
    return {};
}

Steps PortPanel::type(const std::string &name, const std::string &text)
{
    if (name != "Text4")
        return {};
    // With the input port selected the switches win: the box shows them again.
    m_model.setDataText(text);
    showBus();
    return {{}};
}

Steps PortPanel::click(const std::string &name)
{
    for (const auto &option : kOptions)
        if (name == option.name) {
            select(option.address);
            return {{}};
        }
    if (name == "Command6") {
        if (m_model.clock())
            return {m_scene.flashOn(name, [this] { Portshow(); }, 100),
                    {[this] { m_scene.selected["Command6"] = false; }}};
        if (m_model.selected() == PortAddress::Output)
            ++m_scene.ignored; // the latch holds no value above FFH
        return {{}};
    }
    if (name == "Command3")
        return {m_scene.flashOn(name,
                                [this] {
                                    m_model.reset();
                                    Portshow();
                                    for (int bit = 0; bit < PortTrainer::kBits; ++bit)
                                        m_scene.ticked[elementName("Check3", bit)] = false;
                                    showBus();
                                },
                                100),
                {[this] { m_scene.selected["Command3"] = false; }}};
    return {};
}

void PortPanel::select(PortAddress address)
{
    m_model.select(address);
    showSelection();
}

void PortPanel::showSelection()
{
    for (const auto &option : kOptions)
        m_scene.ticked[option.name] = option.address == m_model.selected();
    m_scene.setGroupLit(kInputPath, m_model.isInputPathLit());
    m_scene.setGroupLit(kOutputPath, m_model.isOutputPathLit());
    showBus();
}

void PortPanel::showBus()
{
    m_scene.boxes["Text1"] = translate("Trainer", std::string(deviceName(m_model.selected())).c_str());
    m_scene.boxes["Text4"] = m_model.dataText();
    m_scene.disabled["Text4"] = !m_model.isDataEnabled();
    m_scene.refused["Text4"] = m_model.isDataAboveByte() ? translate("Trainer", kAboveByte) : "";
}

void PortPanel::Portshow()
{
    m_scene.showBits("Shape6", 0, PortTrainer::kBits, m_model.Outlatch());
}

} // namespace zanto
