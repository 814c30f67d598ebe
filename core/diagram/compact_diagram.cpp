#include "core/diagram/compact_diagram.h"

#include "common/translate.h"

namespace zanto::compact_diagram {

namespace {

constexpr Caption kCaptions[] = {
    {"Text11", QT_TRANSLATE_NOOP("Simulator", "プログラムカウンタ"), {4, 6, 114, 20}, false},
    {"Text10", QT_TRANSLATE_NOOP("Simulator", "命令レジスタ"), {4, 30, 114, 20}, false},
    {"Text4", QT_TRANSLATE_NOOP("Simulator", "アキュームレータ"), {4, 54, 114, 20}, false},
    {"Text7", QT_TRANSLATE_NOOP("Simulator", "入力ポート"), {4, 104, 114, 20}, false},
    {"Text6", QT_TRANSLATE_NOOP("Simulator", "出力ポート"), {4, 128, 114, 20}, false},
    {"Text26", QT_TRANSLATE_NOOP("Simulator", "フラグ"), {172, 6, 80, 20}, true},
    {"Text1", QT_TRANSLATE_NOOP("Simulator", "キャリー"), {172, 30, 54, 20}, false},
    {"Text27", QT_TRANSLATE_NOOP("Simulator", "ゼロ"), {172, 54, 54, 20}, false},
    {"Text15", QT_TRANSLATE_NOOP("Simulator", "クロック"), {260, 30, 56, 18}, true},
    {"Text12", QT_TRANSLATE_NOOP("Simulator", "停止"), {318, 30, 36, 18}, true},
    {"Text13", QT_TRANSLATE_NOOP("Simulator", "フェッチ/実行"), {356, 30, 83, 18}, true},
};

constexpr Box kHexBoxes[] = {
    {"Text20", {120, 6, 44, 20}},   // PC
    {"Text22", {120, 30, 20, 20}},  // IR_Opcode
    {"Text23", {142, 30, 22, 20}},  // IR_Address
    {"Text18", {120, 54, 44, 20}},  // ACC
    {"Text19", {120, 128, 44, 20}}, // Outport
    {"Text2", {228, 30, 24, 20}},   // CARRY
    {"Text5", {228, 54, 24, 20}},   // Z
};

constexpr Box kButtons[] = {
    {"Command6", {260, 74, 88, 34}},
    {"Command14", {351, 74, 88, 34}},
    {"Command7", {260, 112, 88, 34}},
    {"Command3", {351, 112, 88, 34}},
};

} // namespace

std::span<const Caption> captions()
{
    return kCaptions;
}

std::span<const Box> hexBoxes()
{
    return kHexBoxes;
}

std::span<const Box> runButtons()
{
    return kButtons;
}

} // namespace zanto::compact_diagram
