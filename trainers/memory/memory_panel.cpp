#include "trainers/memory/memory_panel.h"

#include "trainers/memory/memory_layout.h"

namespace zanto::memory {

using trainer::elementName;
using trainer::Steps;

MemoryPanel::MemoryPanel() : TrainerPanel(memoryLayout())
{
    Regrefresh();
}

const trainer::Layout &MemoryPanel::layout() const
{
    return memoryLayout();
}

Steps MemoryPanel::act(const std::function<void()> &change)
{
    change();
    Regrefresh();
    return {{}};
}

Steps MemoryPanel::click(const std::string &name)
{
    for (int r = 0; r < kRows; ++r)
        if (name == elementName("Command1", r)) {
            // Read mode reads when the address changes: the address shown already reads nothing
            // new.
            if (m_model.readmode() && m_model.addressText() == kRowTable[r].text)
                ++m_scene.ignored;
            return act([this, r] { m_model.pressAddress(r); });
        }
    if (name == "Command5")
        return act([this] { m_model.clock(); });
    if (name == "Command6_0")
        return act([this] { m_model.selectWrite(); });
    if (name == "Command6_1")
        return act([this] { m_model.selectRead(); });
    if (name == "Command3")
        return act([this] { m_model.reset(); });
    return {};
}

Steps MemoryPanel::type(const std::string &name, const std::string &text)
{
    for (int r = 0; r < kRows; ++r)
        if (name == elementName("Text1", r))
            return act([this, r, &text] { m_model.setCellText(r, text); });
    if (name == "Text2_1")
        return act([this, &text] { m_model.setAddressText(text); });
    if (name == "Text2_0")
        return act([this, &text] { m_model.setDataText(text); });
    return {};
}

void MemoryPanel::Regrefresh()
{
    for (int r = 0; r < kRows; ++r) {
        m_scene.boxes[elementName("Text1", r)] = m_model.cellText(r);
        m_scene.showBits("Shape3", r * 8, 8, m_model.lamps(r));
        m_scene.lines[elementName("Line2", r)] = m_model.decoderLit() && m_model.selrow() == r;
    }
    m_scene.boxes["Text2_1"] = m_model.addressText();
    m_scene.boxes["Text2_0"] = m_model.dataText();
    m_scene.disabled["Text2_0"] = m_model.readmode();

    // Line22 belongs to both paths: the dark one first, so that it ends lit.
    const LitPath lit = m_model.litPath();
    if (lit != LitPath::Write)
        m_scene.setGroupLit(kWritePath, false);
    if (lit != LitPath::Read)
        m_scene.setGroupLit(kReadPath, false);
    if (lit == LitPath::Write)
        m_scene.setGroupLit(kWritePath, true);
    if (lit == LitPath::Read)
        m_scene.setGroupLit(kReadPath, true);

    m_scene.selected["Command6_0"] = !m_model.readmode();
    m_scene.selected["Command6_1"] = m_model.readmode();
}

} // namespace zanto::memory
