#include "web/core/trainer_json.h"

#include "common/translate.h"
#include "common/arrowhead.h"
#include "trainers/alu/alu_panel.h"
#include "trainers/counter/counter_panel.h"
#include "trainers/memory/memory_panel.h"
#include "trainers/port/port_panel.h"
#include "trainers/register/register_panel.h"
#include "trainers/controller/controller_panel.h"
#include "web/core/json_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace zanto::web {

namespace {

using trainer::Kind;

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Button:
        return "button";
    case Kind::Block:
        return "block";
    case Kind::Caption:
        return "caption";
    case Kind::Label:
        return "label";
    case Kind::Title:
        return "title";
    case Kind::TextBox:
        return "textbox";
    case Kind::HexBox:
        return "hexbox";
    case Kind::Switch:
        return "switch";
    case Kind::CheckBox:
        return "checkbox";
    case Kind::Lamp:
        return "lamp";
    case Kind::Group:
        return "group";
    case Kind::Option:
        return "option";
    }
    return "label";
}

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, v == std::floor(v) ? "%.0f" : "%.3f", v);
    return text;
}

std::string numbers(std::initializer_list<double> values)
{
    std::string out = "[";
    for (double v : values)
        out += (out.size() > 1 ? "," : "") + number(v);
    return out + "]";
}

std::string rectJson(const trainer::Rect &r)
{
    return numbers({double(r.x), double(r.y), double(r.width), double(r.height)});
}

// The names of the map's entries that are true.
std::string trueNames(const std::map<std::string, bool> &entries)
{
    std::string out = "[";
    for (const auto &[name, on] : entries)
        if (on) {
            if (out.size() > 1)
                out += ',';
            appendJsonString(out, name);
        }
    return out + "]";
}

} // namespace

std::unique_ptr<trainer::TrainerPanel> makeTrainer(std::string_view program)
{
    if (program == "ALU")
        return std::make_unique<alu::AluPanel>();
    if (program == "TRAVI")
        return std::make_unique<CounterPanel>();
    if (program == "MEMORY")
        return std::make_unique<memory::MemoryPanel>();
    if (program == "GELBO")
        return std::make_unique<PortPanel>();
    if (program == "REG")
        return std::make_unique<RegisterPanel>();
    if (program == "CONTROL")
        return std::make_unique<controller::ControllerPanel>();
    return nullptr;
}

std::string trainerLayoutJson(std::string_view program, const trainer::TrainerPanel &panel)
{
    const trainer::Layout &layout = panel.layout();
    std::string out = "{\"program\":";
    appendJsonString(out, program);
    out += ",\"caption\":";
    appendJsonString(out, translate("Trainer", layout.caption));
    out += ",\"size\":" + numbers({double(layout.size.width), double(layout.size.height)});
    out += ",\"close\":";
    appendJsonString(out, panel.closeButton());
    out += ",\"controls\":[";
    bool first = true;
    const std::vector<trainer::PlacedControl> placed = trainer::placedControls(layout);
    for (const trainer::PlacedControl &c : placed) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        appendJsonString(out, c.name);
        out += ",\"kind\":\"" + std::string(kindName(c.kind)) + "\",\"text\":";
        appendJsonString(out, c.text ? translate("Trainer", c.text) : "");
        out += ",\"rect\":" + rectJson(c.rect) + ",\"label\":";
        appendJsonString(out, trainer::accessibleName(c));
        out += '}';
    }
    out += "],\"tabOrder\":[";
    first = true;
    for (const std::string &name : trainer::readingOrder(placed)) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, name);
    }
    out += "],\"lines\":[";
    first = true;
    for (const trainer::Line &l : layout.lines) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        appendJsonString(out, l.name);
        const trainer::Segment &s = l.line;
        out += ",\"line\":" + numbers({s.x1, s.y1, s.x2, s.y2});
        out += ",\"width\":" + number(l.width);
        out += ",\"heads\":[";
        if (l.head != trainer::Head::None) {
            const auto strokes = arrowheadStrokes(
                LineF{s.x1, s.y1, s.x2, s.y2},
                l.head == trainer::Head::AtEnd);
            out += numbers({strokes[0].x1, strokes[0].y1, strokes[0].x2, strokes[0].y2}) + ',' +
                   numbers({strokes[1].x1, strokes[1].y1, strokes[1].x2, strokes[1].y2});
        }
        out += "]}";
    }
    out += "],\"outlines\":[";
    first = true;
    for (const trainer::Outline &o : layout.outlines) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        appendJsonString(out, o.name);
        out += ",\"rect\":" + rectJson(o.rect) + '}';
    }
    return out + "]}";
}

std::string trainerSceneJson(const trainer::Scene &scene)
{
    std::string out = "{\"lamps\":" + trueNames(scene.lamps) + ",\"boxes\":{";
    bool first = true;
    for (const auto &[name, text] : scene.boxes) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, name);
        out += ':';
        appendJsonString(out, text);
    }
    out += "},\"lines\":" + trueNames(scene.lines);
    out += ",\"selected\":" + trueNames(scene.selected);
    out += ",\"ticked\":" + trueNames(scene.ticked);
    out += ",\"disabled\":" + trueNames(scene.disabled);
    out += ",\"litLabels\":" + trueNames(scene.litLabels);
    out += ",\"alarm\":" + trueNames(scene.alarm);
    out += ",\"readOnly\":" + trueNames(scene.readOnly) + ",\"refused\":{";
    first = true;
    for (const auto &[name, why] : scene.refused) {
        if (why.empty())
            continue;
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, name);
        out += ':';
        appendJsonString(out, why);
    }
    out += "},\"message\":";
    appendJsonString(out, scene.message);
    out += ",\"ignored\":" + std::to_string(scene.ignored) + '}';
    return out;
}

std::string trainerStateJson(const trainer::TrainerState &state)
{
    nlohmann::json out = {{"numbers", nlohmann::json::object()},
                          {"texts", nlohmann::json::object()}};
    for (const auto &[name, value] : state.numbers)
        out["numbers"][name] = value;
    for (const auto &[name, text] : state.texts)
        out["texts"][name] = text;
    // Texts typed by the student may hold anything: bytes that are no UTF-8 are replaced.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<trainer::TrainerState> readTrainerState(std::string_view json)
{
    const nlohmann::json in = nlohmann::json::parse(json, nullptr, false);
    if (!in.is_object())
        return std::nullopt;
    trainer::TrainerState state;
    if (const auto numbers = in.find("numbers"); numbers != in.end() && numbers->is_object())
        for (const auto &[name, value] : numbers->items())
            if (value.is_number_integer())
                state.numbers[name] = value.get<long long>();
    if (const auto texts = in.find("texts"); texts != in.end() && texts->is_object())
        for (const auto &[name, value] : texts->items())
            if (value.is_string())
                state.texts[name] = value.get<std::string>();
    return state;
}

} // namespace zanto::web
