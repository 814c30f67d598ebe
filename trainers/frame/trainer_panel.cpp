#include "trainers/frame/trainer_panel.h"

#include "trainers/frame/trainer_rules.h"

#include "common/translate.h"

namespace zanto::trainer {

Scene::Scene(const Layout &layout) : m_layout(&layout)
{
    for (const PlacedControl &c : placedControls(layout)) {
        switch (c.kind) {
        case Kind::Lamp:
            lamps[c.name] = false;
            break;
        case Kind::HexBox:
        case Kind::TextBox:
            boxes[c.name] = c.text ? translate("Trainer", c.text) : "";
            break;
        case Kind::Button:
            selected[c.name] = false;
            break;
        case Kind::Switch:
        case Kind::CheckBox:
        case Kind::Option:
            ticked[c.name] = false;
            break;
        default:
            break;
        }
    }
    for (const Line &line : layout.lines)
        lines[line.name] = false;
}

void Scene::showBits(const char *prefix, int first, int bits, unsigned value)
{
    for (int i = 0; i < bits; ++i)
        lamps[elementName(prefix, first + i)] = bitLit(value, i);
}

void Scene::setGroupLit(const std::string &group, bool lit)
{
    for (const PathGroup &g : m_layout->groups)
        if (g.name == group)
            for (const std::string &line : g.lines)
                lines[line] = lit;
}

Step Scene::flashOn(const std::string &button, std::function<void()> action, int waitMs)
{
    return {[this, button, action = std::move(action)] {
                selected[button] = true;
                if (action)
                    action();
            },
            waitMs};
}

} // namespace zanto::trainer
