#include "trainers/frame/trainer_panel.h"

#include "trainers/frame/trainer_rules.h"

#include "common/translate.h"

#include <array>
#include <set>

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

namespace {

using Flags = std::map<std::string, bool>;
using Texts = std::map<std::string, std::string>;

// The scene's maps by the names they are kept under.
template <typename SceneT> auto flagMaps(SceneT &scene)
{
    return std::array{
        std::pair{"lamp", &scene.lamps},        std::pair{"line", &scene.lines},
        std::pair{"selected", &scene.selected}, std::pair{"ticked", &scene.ticked},
        std::pair{"disabled", &scene.disabled}, std::pair{"litLabel", &scene.litLabels},
        std::pair{"alarm", &scene.alarm},       std::pair{"readOnly", &scene.readOnly}};
}
template <typename SceneT> auto textMaps(SceneT &scene)
{
    return std::array{std::pair{"box", &scene.boxes}, std::pair{"refused", &scene.refused}};
}

std::string key(const char *map, const std::string &name)
{
    return std::string("scene.") + map + '.' + name;
}

} // namespace

void Scene::saveTo(TrainerState &state) const
{
    for (const auto &[map, entries] : flagMaps(*this))
        for (const auto &[name, on] : *entries)
            state.put(key(map, name), on ? 1LL : 0LL);
    for (const auto &[map, entries] : textMaps(*this))
        for (const auto &[name, text] : *entries)
            state.put(key(map, name), text);
    state.put("scene.message", message);
}

void Scene::restoreFrom(const TrainerState &state)
{
    std::set<std::string> names;
    for (const PlacedControl &c : placedControls(*m_layout))
        names.insert(c.name);
    for (const Line &line : m_layout->lines)
        names.insert(line.name);
    for (const auto &[map, entries] : flagMaps(*this))
        for (const std::string &name : names)
            if (const auto found = state.numbers.find(key(map, name));
                found != state.numbers.end() && (found->second == 0 || found->second == 1))
                (*entries)[name] = found->second == 1;
    for (const auto &[map, entries] : textMaps(*this))
        for (const std::string &name : names)
            if (const auto found = state.texts.find(key(map, name)); found != state.texts.end())
                (*entries)[name] = found->second;
    state.take("scene.message", message);
}

TrainerState TrainerPanel::save() const
{
    TrainerState state;
    m_scene.saveTo(state);
    saveModel(state);
    return state;
}

void TrainerPanel::restore(const TrainerState &state)
{
    restoreModel(state);
    m_scene.restoreFrom(state);
}

} // namespace zanto::trainer
