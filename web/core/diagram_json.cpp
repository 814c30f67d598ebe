#include "web/core/diagram_json.h"

#include "common/translate.h"
#include "core/diagram/main_diagram.h"
#include "web/core/json_text.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace zanto::web {

namespace {

using namespace main_diagram;

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Title:
        return "title";
    case Kind::Block:
        return "block";
    case Kind::Caption:
        return "caption";
    case Kind::Label:
        return "label";
    case Kind::BitNumbers:
        return "bits";
    case Kind::HexBox:
        return "hex";
    case Kind::Switch:
        return "switch";
    case Kind::Mnemonic:
        return "mnemonic";
    case Kind::Trace:
        return "trace";
    case Kind::RunButton:
        return "run";
    }
    return "";
}

void appendInts(std::string &out, std::initializer_list<int> values)
{
    out += '[';
    bool first = true;
    for (int v : values) {
        if (!first)
            out += ',';
        out += std::to_string(v);
        first = false;
    }
    out += ']';
}

void appendRect(std::string &out, const Rect &r)
{
    appendInts(out, {r.x, r.y, r.width, r.height});
}

// What a screen reader says for a control without a caption of its own: the caption box it
// stands by, or what it shows.
const char *accessibleName(std::string_view name)
{
    static constexpr std::pair<std::string_view, const char *> kNames[] = {
        {"Text25", QT_TRANSLATE_NOOP("Simulator", "メインメモリ アドレス")},
        {"Text2", QT_TRANSLATE_NOOP("Simulator", "メインメモリ データ")},
        {"Text20", QT_TRANSLATE_NOOP("Simulator", "プログラムカウンタ")},
        {"Text22", QT_TRANSLATE_NOOP("Simulator", "命令レジスタ オペコード")},
        {"Text23", QT_TRANSLATE_NOOP("Simulator", "命令レジスタ アドレス")},
        {"Text18", QT_TRANSLATE_NOOP("Simulator", "アキュームレータ")},
        {"Text17", QT_TRANSLATE_NOOP("Simulator", "算術論理演算装置（ALU）")},
        {"Text16", QT_TRANSLATE_NOOP("Simulator", "入力ポート")},
        {"Text19", QT_TRANSLATE_NOOP("Simulator", "出力ポート")},
        {"Text8", QT_TRANSLATE_NOOP("Simulator", "命令")},
        {"Text3", QT_TRANSLATE_NOOP("Simulator", "実行の記録")},
    };
    for (const auto &[control, label] : kNames)
        if (control == name)
            return label;
    return nullptr;
}

// The register or signal a lamp row shows.
std::string lampName(std::string_view lamp)
{
    static constexpr std::pair<std::string_view, const char *> kRows[] = {
        {"Shape5", QT_TRANSLATE_NOOP("Simulator", "出力ポート")},
        {"Shape4", QT_TRANSLATE_NOOP("Simulator", "算術論理演算装置（ALU）")},
        {"Shape3", QT_TRANSLATE_NOOP("Simulator", "アキュームレータ")},
        {"Shape9", QT_TRANSLATE_NOOP("Simulator", "プログラムカウンタ")},
        {"Shape8", QT_TRANSLATE_NOOP("Simulator", "命令レジスタ")},
        {"Shape6", QT_TRANSLATE_NOOP("Simulator", "入力ポート")},
        {"Shape11", QT_TRANSLATE_NOOP("Simulator", "キャリー")},
        {"Shape2", QT_TRANSLATE_NOOP("Simulator", "ゼロ")},
    };
    static constexpr const char *kDecoder[] = {"ADD", "SUB", "NAND", "SHIFT",
                                               "LD",  "ST",  "JPC",  "JPNZ"};
    static constexpr const char *kStatus[] = {
        QT_TRANSLATE_NOOP("Simulator", "強制停止"), QT_TRANSLATE_NOOP("Simulator", "フェッチ"),
        QT_TRANSLATE_NOOP("Simulator", "実行"), QT_TRANSLATE_NOOP("Simulator", "クロック")};
    const std::size_t underscore = lamp.find('_');
    const std::string_view prefix = lamp.substr(0, underscore);
    const int bit = underscore == std::string_view::npos
                        ? -1
                        : std::atoi(std::string(lamp.substr(underscore + 1)).c_str());
    if (prefix == "Shape7" && bit >= 0 && bit < 8)
        return fill(translate("Simulator", "命令判別 %1"), {kDecoder[bit]});
    if (prefix == "Shape10" && bit >= 0 && bit < 4)
        return translate("Simulator", kStatus[bit]);
    for (const auto &[row, label] : kRows)
        if (row == prefix)
            return bit < 0 ? translate("Simulator", label)
                           : fill(translate("Simulator", "%1 ビット%2"),
                                  {translate("Simulator", label), std::to_string(bit)});
    return std::string(lamp);
}

bool singleRow(const LampRow &row)
{
    if (row.first != row.last)
        return false;
    int rows = 0;
    for (const LampRow &other : lampRows())
        rows += std::strcmp(other.prefix, row.prefix) == 0;
    return rows == 1;
}

} // namespace

std::string diagramJson()
{
    std::string out = "{\"size\":";
    appendInts(out, {kClientSize.width, kClientSize.height});
    out += ",\"lampSize\":" + std::to_string(kLampSize);
    out += ",\"lampPitch\":" + std::to_string(kLampPitch);

    out += ",\"controls\":[";
    bool first = true;
    for (const Control &c : controls()) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        appendJsonString(out, c.name);
        out += ",\"kind\":";
        appendJsonString(out, kindName(c.kind));
        out += ",\"text\":";
        if (c.text)
            appendJsonString(out, translate("Simulator", c.text));
        else
            out += "null";
        out += ",\"rect\":";
        appendRect(out, c.rect);
        out += ",\"label\":";
        const std::string_view control = c.name;
        if (const char *label = accessibleName(control))
            appendJsonString(out, translate("Simulator", label));
        else if (control.starts_with("Check1_"))
            appendJsonString(out, fill(translate("Simulator", "入力スイッチ ビット%1"),
                                       {std::string(control.substr(7))}));
        else
            out += "null";
        out += '}';
    }

    out += "],\"frames\":[";
    first = true;
    for (const Frame &f : frames()) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        appendJsonString(out, f.name);
        out += ",\"rect\":";
        appendRect(out, f.rect);
        out += '}';
    }

    out += "],\"lamps\":[";
    first = true;
    for (const LampRow &row : lampRows()) {
        const int direction = row.last >= row.first ? 1 : -1;
        Point at = row.origin;
        for (int i = row.first;; i += direction) {
            const std::string name = singleRow(row)
                                         ? std::string(row.prefix)
                                         : std::string(row.prefix) + "_" + std::to_string(i);
            out += first ? "{\"name\":" : ",{\"name\":";
            first = false;
            appendJsonString(out, name);
            out += ",\"rect\":";
            appendRect(out, {at.x, at.y, kLampSize, kLampSize});
            out += ",\"label\":";
            appendJsonString(out, lampName(name));
            out += '}';
            if (i == row.last)
                break;
            at.x += row.step.x;
            at.y += row.step.y;
        }
    }

    out += "],\"segments\":[";
    first = true;
    for (const Segment &s : segments()) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        appendJsonString(out, s.name);
        out += ",\"line\":";
        appendInts(out, {s.line.x1, s.line.y1, s.line.x2, s.line.y2});
        out += ",\"width\":" + std::to_string(s.width) + "}";
    }

    out += "],\"arrows\":[";
    first = true;
    for (const Arrow &a : arrows()) {
        out += first ? "{\"shaft\":" : ",{\"shaft\":";
        first = false;
        appendJsonString(out, a.shaft);
        out += a.atEnd ? ",\"atEnd\":true" : ",\"atEnd\":false";
        out += ",\"left\":";
        appendJsonString(out, a.left);
        out += ",\"right\":";
        appendJsonString(out, a.right);
        out += ",\"strokes\":[";
        const auto strokes = arrowStrokes(a);
        for (int k = 0; k < 2; ++k) {
            out += k ? "," : "";
            appendInts(out, {int(strokes[k].x1), int(strokes[k].y1), int(strokes[k].x2),
                             int(strokes[k].y2)});
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

} // namespace zanto::web
