#include "trainers/controller/controller_panel.h"

#include "common/translate.h"
#include "trainers/controller/controller_diagram.h"

#include <deque>

namespace zanto::controller {

namespace {

namespace d = controller_diagram;
using trainer::Kind;
using trainer::Steps;

trainer::Kind kindOf(d::Kind kind)
{
    switch (kind) {
    case d::Kind::Frame:
        return Kind::Group;
    case d::Kind::Box:
        return Kind::Block;
    case d::Kind::Caption:
    case d::Kind::Digit:
    case d::Kind::Signal:
        return Kind::Label;
    case d::Kind::Check:
        return Kind::Switch;
    case d::Kind::StateText:
        return Kind::TextBox;
    case d::Kind::Output:
    case d::Kind::RomRow:
    case d::Kind::Button:
        return Kind::Button;
    }
    return Kind::Label;
}

// Check1(i) is bit 7 - i of the instruction register, in the frames "オペコード" and
// "オペランド"; the flags and the two state boxes by the captions beside them.
std::vector<trainer::AccessibleName> accessibleNames()
{
    static std::deque<std::string> names;
    std::vector<trainer::AccessibleName> table;
    for (int i = 0; i < 8; ++i)
        table.push_back({names.emplace_back("Check1_" + std::to_string(i)).c_str(),
                         i < 3 ? QT_TRANSLATE_NOOP("Trainer", "オペコード")
                               : QT_TRANSLATE_NOOP("Trainer", "オペランド"),
                         7 - i});
    table.push_back({"Check2", QT_TRANSLATE_NOOP("Trainer", "キャリー")});
    table.push_back({"Check3", QT_TRANSLATE_NOOP("Trainer", "ゼロ")});
    table.push_back({"Text3", QT_TRANSLATE_NOOP("Trainer", "ステータス（状態）レジスタ")});
    table.push_back({"Text1", QT_TRANSLATE_NOOP("Trainer", "次の状態")});
    return table;
}

const trainer::Layout &controllerLayout()
{
    static const trainer::Layout layout = [] {
        // The tables' texts outlive them here, for the layout's C strings.
        static std::deque<std::string> texts;
        const auto keep = [](const std::string &text) { return texts.emplace_back(text).c_str(); };
        static std::vector<trainer::Control> controls;
        int unnamed = 0;
        for (const d::Control &c : d::controls())
            controls.push_back({keep(c.name.empty() ? "Fixed" + std::to_string(++unnamed) : c.name),
                                kindOf(c.kind), keep(c.text),
                                {c.rect.x, c.rect.y, c.rect.width, c.rect.height}});
        static std::vector<trainer::Line> lines;
        for (const d::Segment &s : d::segments())
            lines.push_back({keep(s.name), {s.line.x1, s.line.y1, s.line.x2, s.line.y2},
                             trainer::Head::None, s.width});
        const d::Rect rom = d::romFrame();
        static const std::vector<trainer::Outline> outlines{
            {"Rom", {rom.x, rom.y, rom.width, rom.height}}};
        static const std::vector<trainer::AccessibleName> names = accessibleNames();
        std::vector<trainer::PathGroup> groups;
        for (const auto &[wire, segments] : d::wireSegments())
            groups.push_back({wire, segments});
        return trainer::Layout{QT_TRANSLATE_NOOP("Trainer", "コントローラ"),
                               {d::kClientSize.width, d::kClientSize.height},
                               controls,
                               {},
                               lines,
                               outlines,
                               std::move(groups),
                               names};
    }();
    return layout;
}

} // namespace

ControllerPanel::ControllerPanel() : TrainerPanel(controllerLayout())
{
    m_scene.readOnly["Text1"] = true;
    m_scene.readOnly["Text3"] = true;
    showPicture();
}

const trainer::Layout &ControllerPanel::layout() const
{
    return controllerLayout();
}

Steps ControllerPanel::click(const std::string &name)
{
    if (name == "Command9")
        m_model.clock();
    else if (name == "Command13")
        m_model.reset();
    else
        return {};
    showPicture();
    return {{}};
}

Steps ControllerPanel::tick(const std::string &name, bool ticked)
{
    if (name == "Check2")
        m_model.setCarry(ticked);
    else if (name == "Check3")
        m_model.setZero(ticked);
    else if (name.starts_with("Check1_"))
        m_model.setInstructionBit(std::stoi(name.substr(7)), ticked);
    else
        return {};
    showPicture();
    return {{}};
}

void ControllerPanel::showPicture()
{
    const Picture &picture = m_model.picture();
    // The boxes follow the model, which clears its inputs itself on reset.
    for (int i = 0; i < 8; ++i)
        m_scene.ticked["Check1_" + std::to_string(i)] = m_model.instructionBit(i);
    m_scene.ticked["Check2"] = m_model.carry();
    m_scene.ticked["Check3"] = m_model.zero();
    for (const auto &[wire, segments] : controller_diagram::wireSegments())
        for (const std::string &segment : segments)
            m_scene.lines[segment] = picture.wires.count(wire) > 0;
    const std::string stop = "Command2_" + std::to_string(kStopOutput);
    for (const d::Control &c : d::controls()) {
        if (c.kind == d::Kind::Output || c.kind == d::Kind::RomRow) {
            m_scene.selected[c.name] = c.name != stop && picture.buttons.count(c.name) > 0;
            m_scene.alarm[c.name] = c.name == stop && picture.stopRed;
        } else if (c.kind == d::Kind::Signal) {
            m_scene.litLabels[c.name] = picture.labels.count(c.name) > 0;
        }
    }
    m_scene.boxes["Text1"] = picture.text1;
    m_scene.boxes["Text3"] = picture.text3;
}

} // namespace zanto::controller
