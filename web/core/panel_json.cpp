#include "web/core/panel_json.h"

#include "common/hextext.h"
#include "common/translate.h"
#include "core/diagram/compact_diagram.h"
#include "core/diagram/main_diagram.h"
#include "web/core/json_text.h"

namespace zanto::web {

namespace {

// Lamps i of a row, lit exactly when bit i of the value is set.
void appendLitRow(std::string &out, const char *prefix, unsigned value, int bits)
{
    for (int i = bits - 1; i >= 0; --i)
        if ((value >> i) & 1U) {
            out += '"';
            out += prefix;
            out += '_';
            out += std::to_string(i);
            out += "\",";
        }
}

void appendBox(std::string &out, const char *name, std::string_view text)
{
    appendJsonString(out, name);
    out += ':';
    appendJsonString(out, text);
    out += ',';
}

void closeList(std::string &out, char bracket)
{
    if (out.back() == ',')
        out.back() = bracket;
    else
        out += bracket;
}

} // namespace

std::string panelJson(const Panel &panel)
{
    const MachineState &s = panel.drawn();
    std::string out;
    out.reserve(1024);
    out += "{\"boxes\":{";
    appendBox(out, "Text19", hexText(s.outport));
    appendBox(out, "Text18", hexText(s.acc));
    appendBox(out, "Text17", hexText(s.alu));
    appendBox(out, "Text20", hexText(s.pc));
    appendBox(out, "Text23", hexText(s.irAddress));
    appendBox(out, "Text22", hexText(s.irOpcode));
    appendBox(out, "Text25", panel.accessAddressText());
    appendBox(out, "Text2", hexText(panel.accessWord()));
    appendBox(out, "Text16", hexText(panel.inport()));
    closeList(out, '}');

    out += ",\"lamps\":[";
    appendLitRow(out, "Shape5", s.outport, 8);
    appendLitRow(out, "Shape4", s.alu, 8);
    appendLitRow(out, "Shape3", s.acc, 8);
    appendLitRow(out, "Shape9", s.pc, 5);
    appendLitRow(out, "Shape8", s.ir, 8);
    appendLitRow(out, "Shape6", panel.inport(), 8);
    appendLitRow(out, "Shape7", panel.decoderLamps(), 8);
    appendLitRow(out, "Shape10", panel.statusLamps(), 4);
    // Single lamps carry the bare control name.
    if (s.carry)
        out += "\"Shape11\",";
    if (s.z)
        out += "\"Shape2\",";
    closeList(out, ']');

    out += ",\"lines\":[";
    for (int p = 0; p < kPathCount; ++p)
        if (panel.pathLit(static_cast<Path>(p)))
            for (const char *line : main_diagram::pathLineNames(static_cast<Path>(p))) {
                appendJsonString(out, line);
                out += ',';
            }
    closeList(out, ']');

    out += ",\"trace\":";
    appendJsonString(out, translateLines("Trace", panel.traceShown()));
    out += ",\"mnemonic\":";
    appendJsonString(out, panel.mnemonic());
    out += ",\"status\":";
    appendJsonString(out, panel.statusText());
    out += ",\"marked\":[";
    if (panel.breakpointStop() >= 0)
        out += "\"Text25\"";
    out += "]}";
    return out;
}

std::string compactPanelJson(const Panel &panel)
{
    const MachineState &s = panel.drawn();
    std::string out = "{\"boxes\":{";
    appendBox(out, "Text20", hexText(s.pc));
    appendBox(out, "Text22", hexText(s.irOpcode));
    appendBox(out, "Text23", hexText(s.irAddress));
    appendBox(out, "Text18", hexText(s.acc));
    appendBox(out, "Text19", hexText(s.outport));
    appendBox(out, "Text2", s.carry ? "1" : "0");
    appendBox(out, "Text5", s.z ? "1" : "0");
    appendBox(out, "Text16", hexText(panel.inport()));
    appendBox(out, "Text3", panel.stopText());
    appendBox(out, "Text8", panel.mnemonic());
    closeList(out, '}');
    out += ",\"lamps\":[";
    appendLitRow(out, "Shape10", panel.statusLamps(), 4);
    closeList(out, ']');
    out += ",\"status\":";
    appendJsonString(out, panel.statusText());
    // At a breakpoint stop the PC box shows the marked address, in a red frame.
    out += ",\"marked\":[";
    if (panel.breakpointStop() >= 0)
        out += "\"Text20\"";
    out += "]}";
    return out;
}

std::string compactDiagramJson()
{
    using namespace compact_diagram;
    const auto rect = [](const Rect &r) {
        return "[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
               std::to_string(r.width) + "," + std::to_string(r.height) + "]";
    };
    std::string out = "{\"size\":[" + std::to_string(kClientSize.width) + "," +
                      std::to_string(kClientSize.height) + "],\"captions\":[";
    for (const Caption &c : captions()) {
        out += "{\"name\":";
        appendJsonString(out, c.name);
        out += ",\"text\":";
        appendJsonString(out, translate("Simulator", c.text));
        out += ",\"rect\":" + rect(c.rect) + ",\"centred\":" + (c.centred ? "true" : "false") +
               "},";
    }
    closeList(out, ']');
    out += ",\"boxes\":[";
    for (const Box &b : hexBoxes())
        out += "{\"name\":\"" + std::string(b.name) + "\",\"rect\":" + rect(b.rect) + "},";
    for (const auto &[name, r] : {std::pair{"Text16", kInputBox}, {"Text3", kStopBox},
                                  {"Text8", kMnemonicBox}})
        out += "{\"name\":\"" + std::string(name) + "\",\"rect\":" + rect(r) + "},";
    closeList(out, ']');
    out += ",\"memory\":" + rect(kMemoryButton) + ",\"lamps\":[";
    for (const Point &p : kLamps)
        out += rect({p.x, p.y, kLampSize, kLampSize}) + ",";
    closeList(out, ']');
    out += ",\"runButtons\":[";
    for (const Box &b : runButtons())
        out += "{\"name\":\"" + std::string(b.name) + "\",\"rect\":" + rect(b.rect) + "},";
    closeList(out, ']');
    return out + "}";
}

} // namespace zanto::web
